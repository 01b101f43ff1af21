// Pixel runs.
#include "spans.h"

#include <algorithm>
#include <climits>

namespace qd::gdi {

void Spans::Add(int y, int x0, int x1) {
    if (x0 >= x1)
        return;
    // Empty or reversed runs are dropped, so a row is created only with a run in it; overlaps are
    // kept until a read merges them.
    rows_[y].emplace_back(x0, x1);
    normalized_ = false;
}

void Spans::AddRect(const RECT& rect, const RECT& limit) {
    // Where rect and limit don't meet, either left >= right and Add drops each run, or the row
    // loop doesn't run.
    int left = std::max(rect.left, limit.left), right = std::min(rect.right, limit.right);
    for (int y = std::max(rect.top, limit.top); y < std::min(rect.bottom, limit.bottom); ++y)
        Add(y, left, right);
}

void Spans::AddAll(const Spans& other) {
    other.ForEach([&](int y, int x0, int x1) { Add(y, x0, x1); });
}

bool Spans::Contains(int x, int y) const {
    // Reading merges runs first, which is why rows_ and normalized_ are mutable.
    Normalize();
    auto row = rows_.find(y);
    if (row == rows_.end())
        return false;
    for (auto& [x0, x1] : row->second)
        if (x >= x0 && x < x1)
            return true;
    return false;
}

RECT Spans::Bounds() const {
    if (rows_.empty())
        return RECT{0, 0, 0, 0};
    // The map keeps rows sorted, so its first and last keys give top and bottom; bottom is
    // exclusive, hence + 1.
    RECT box{INT_MAX, rows_.begin()->first, INT_MIN, rows_.rbegin()->first + 1};
    ForEach([&](int, int x0, int x1) {
        box.left = std::min<LONG>(box.left, x0);
        box.right = std::max<LONG>(box.right, x1);
    });
    return box;
}

Spans Spans::Clipped(const RECT& rect) const {
    Spans clipped;
    ForEach([&](int y, int x0, int x1) {
        if (y >= rect.top && y < rect.bottom)
            clipped.Add(y, std::max<int>(x0, rect.left), std::min<int>(x1, rect.right));
    });
    return clipped;
}

Spans Spans::Without(const Spans& other) const {
    other.Normalize();
    Spans rest;
    // The runs of other are sorted and merged, so a left-to-right walk cuts out each overlap:
    // [0,10) less [2,4) and [6,8) adds [0,2), then [4,6), then [8,10); a piece left empty is
    // dropped by Add.
    ForEach([&](int y, int x0, int x1) {
        auto row = other.rows_.find(y);
        if (row != other.rows_.end())
            for (auto& [c0, c1] : row->second) {
                if (c1 <= x0 || c0 >= x1)
                    continue;
                rest.Add(y, x0, c0);
                x0 = std::max(x0, c1);
            }
        rest.Add(y, x0, x1);
    });
    return rest;
}

void Spans::Normalize() const {
    if (normalized_)
        return;
    for (auto& [y, runs] : rows_) {
        std::sort(runs.begin(), runs.end());
        std::vector<std::pair<int, int>> merged;
        for (auto& run : runs) {
            // Touching runs merge too: [5,8), [0,3), [3,4) sort and become [0,4), [5,8).
            if (!merged.empty() && run.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, run.second);
            else
                merged.push_back(run);
        }
        runs = std::move(merged);
    }
    normalized_ = true;
}

} // namespace qd::gdi
