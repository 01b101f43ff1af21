// Palettes, the system palette and the exported palette calls.
#include "palette.h"

#include "device_context.h"
#include "screen.h"

#include <array>
#include <cstring>

namespace qd::gdi {
namespace {

// The twenty static colours: FillStatic puts the first ten at system entries 0 to 9 and the last
// ten at 246 to 255.
constexpr PALETTEENTRY kStaticColors[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
    {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
    {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
    {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};
constexpr int kFirstFree = 10;
// Entries 10 to 245 inclusive are the 236 that realisation may hand out.
constexpr int kLastFree = 245;

struct SystemState {
    std::array<PALETTEENTRY, 256> entries{};
    // The next free entry to hand out; entries from here to kLastFree hold no realised colour.
    int nextFree = kFirstFree;
};

void FillStatic(SystemState& system) {
    // Clearing first drops every colour that earlier realisations took.
    system.entries.fill(PALETTEENTRY{0, 0, 0, 0});
    for (int i = 0; i < 10; ++i) {
        system.entries[i] = kStaticColors[i];
        system.entries[246 + i] = kStaticColors[10 + i];
    }
    system.nextFree = kFirstFree;
}

SystemState& System() {
    // Built on first use and never freed.
    static SystemState* state = [] {
        auto* s = new SystemState;
        FillStatic(*s);
        return s;
    }();
    return *state;
}

bool IsStatic(int index) {
    return index < kFirstFree || index > kLastFree;
}

int Distance(const PALETTEENTRY& e, COLORREF rgb) {
    int dr = e.peRed - GetRValue(rgb), dg = e.peGreen - GetGValue(rgb),
        db = e.peBlue - GetBValue(rgb);
    // A squared RGB distance; at most 3 * 255 * 255 = 195075, well within int.
    return dr * dr + dg * dg + db * db;
}

bool Same(const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

} // namespace

const PALETTEENTRY* SystemPalette() {
    return System().entries.data();
}

void ResetSystemPalette() {
    FillStatic(System());
}

UINT RealizeInto(Palette& palette) {
    auto& system = System();
    UINT changed = 0;
    // One system index per entry, rebuilt on every realisation.
    palette.systemIndex.assign(palette.entries.size(), 0);
    for (size_t i = 0; i < palette.entries.size(); ++i) {
        const PALETTEENTRY& wanted = palette.entries[i];
        int found = -1;
        for (int s = 0; s < 256 && found < 0; ++s)
            if ((IsStatic(s) || s < system.nextFree) && Same(system.entries[s], wanted))
                found = s;
        // With no match, the next free entry is taken while any remain, and each one taken counts
        // as a change.
        if (found < 0 && system.nextFree <= kLastFree) {
            found = system.nextFree++;
            system.entries[found] = PALETTEENTRY{wanted.peRed, wanted.peGreen, wanted.peBlue, 0};
            ++changed;
        }
        // Once the free entries run out, the closest static colour is used, because a null palette
        // restricts the search to static entries.
        if (found < 0)
            found = NearestSystemIndex(RGB(wanted.peRed, wanted.peGreen, wanted.peBlue), nullptr);
        palette.systemIndex[i] = BYTE(found);
    }
    return changed;
}

BYTE NearestSystemIndex(COLORREF rgb, const Palette* palette) {
    const PALETTEENTRY* entries = SystemPalette();
    // The comparison is strict, so among equal distances the first one considered wins.
    int best = 0, bestDistance = INT32_MAX;
    auto consider = [&](int index) {
        int d = Distance(entries[index], rgb);
        if (d < bestDistance) {
            best = index;
            bestDistance = d;
        }
    };
    for (int i = 0; i < 256; ++i)
        if (IsStatic(i))
            consider(i);
    // Before realisation systemIndex is empty, so only the static colours are considered.
    if (palette)
        for (BYTE index : palette->systemIndex)
            consider(index);
    return BYTE(best);
}

std::shared_ptr<Palette> DefaultPalette() {
    // Marked stock so that DeleteObject leaves it, and registered only once, on first use.
    static std::shared_ptr<Palette> palette = [] {
        auto p = std::make_shared<Palette>();
        p->stock = true;
        p->entries.assign(std::begin(kStaticColors), std::end(kStaticColors));
        Register(p);
        return p;
    }();
    return palette;
}

size_t NearestEntry(const std::vector<RGBQUAD>& table, COLORREF rgb) {
    size_t best = 0;
    int bestDistance = INT32_MAX;
    // The search stops early on an exact match; an empty table gives 0.
    for (size_t i = 0; i < table.size() && bestDistance > 0; ++i) {
        int dr = table[i].rgbRed - GetRValue(rgb), dg = table[i].rgbGreen - GetGValue(rgb),
            db = table[i].rgbBlue - GetBValue(rgb);
        int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace qd::gdi
