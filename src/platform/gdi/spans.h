// A set of device pixels as horizontal runs per row: what a shape, a line or a glyph covers
// before it is painted. Runs may overlap when added; they are merged before use, so every
// pixel is painted once (which matters for XOR raster operations).
#pragma once

#include <windows.h>

#include <map>
#include <utility>
#include <vector>

namespace qd::gdi {

class Spans {
public:
    // Adds the pixels x0 <= x < x1 of row y.
    void Add(int y, int x0, int x1);
    // Adds the pixels of rect that lie within limit.
    void AddRect(const RECT& rect, const RECT& limit);
    void AddAll(const Spans& other);
    // Calls fn(y, x0, x1) for each merged run, rows top to bottom.
    template <class Fn> void ForEach(Fn fn) const {
        Normalize();
        for (auto& [y, runs] : rows_)
            for (auto& [x0, x1] : runs)
                fn(y, x0, x1);
    }
    bool Empty() const { return rows_.empty(); }
    bool Contains(int x, int y) const;
    // The smallest rectangle holding every pixel (empty when there is none).
    RECT Bounds() const;
    Spans Clipped(const RECT& rect) const;
    // These pixels less those of other.
    Spans Without(const Spans& other) const;

private:
    void Normalize() const;
    mutable std::map<int, std::vector<std::pair<int, int>>> rows_;
    mutable bool normalized_ = true;
};

} // namespace qd::gdi
