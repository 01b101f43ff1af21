// Engine palettes: indexed (a colour table), bit fields (three masks) or one of the fixed
// orders of RGB, BGR and CMYK colours. The engine keeps what the palette says; nothing is
// drawn with it here.
#include <qd/engine_control.h>
#include <winddi.h>

#include <mutex>
#include <set>
#include <vector>

namespace {

struct Palette {
    ULONG mode;
    std::vector<ULONG> colors;
    FLONG masks[3];
};

struct Palettes {
    std::mutex lock;
    std::set<Palette*> live;
};

Palettes& ThePalettes() {
    static Palettes* palettes = new Palettes;
    return *palettes;
}

bool IsKnownMode(ULONG mode) {
    return mode == PAL_INDEXED || mode == PAL_BITFIELDS || mode == PAL_RGB || mode == PAL_BGR ||
           mode == PAL_CMYK;
}

} // namespace

namespace qd {

size_t EnginePalettes() {
    Palettes& palettes = ThePalettes();
    std::lock_guard guard(palettes.lock);
    return palettes.live.size();
}

} // namespace qd

extern "C" {

HPALETTE APIENTRY EngCreatePalette(ULONG iMode, ULONG cColors, ULONG* pulColors, FLONG flRed,
                                   FLONG flGreen, FLONG flBlue) {
    if (!IsKnownMode(iMode) || (iMode == PAL_INDEXED && cColors == 0))
        return nullptr;
    auto* palette = new Palette{iMode, {}, {flRed, flGreen, flBlue}};
    if (iMode == PAL_INDEXED)
        palette->colors.assign(cColors, 0);
    if (iMode == PAL_INDEXED && pulColors)
        palette->colors.assign(pulColors, pulColors + cColors);
    Palettes& palettes = ThePalettes();
    std::lock_guard guard(palettes.lock);
    palettes.live.insert(palette);
    return reinterpret_cast<HPALETTE>(palette);
}

BOOL APIENTRY EngDeletePalette(HPALETTE hpal) {
    auto* palette = reinterpret_cast<Palette*>(hpal);
    Palettes& palettes = ThePalettes();
    {
        std::lock_guard guard(palettes.lock);
        if (palettes.live.erase(palette) == 0)
            return FALSE;
    }
    delete palette;
    return TRUE;
}

} // extern "C"
