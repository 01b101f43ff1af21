// The rendering plug-in's state of one enabled device: the driver's own graphics functions
// that the hooks forward to, the physical page, the document's N-up settings and the page
// counters that the job stream reads at the injection points.
#pragma once

#include <winddi.h>

#include <cstdint>

inline constexpr int kDdiHookCount = 27;
inline constexpr int kDocumentNameChars = 33;

struct RenderPluginPdev {
    PFN DriverFunctions[kDdiHookCount]; // at the positions of DdiHookTable; null when absent
    WCHAR DocumentName[kDocumentNameChars + 1];
    HPALETTE Palette;             // the RGB palette of the 24-bpp mode, else null
    int32_t ContinuedDocument;    // 1: made by ResetPDEV inside a document
    int32_t FeatureReemit;        // -1: the feature block again at the next sheet's page setup
    uint32_t DocumentPageCount;   // pages started since the document started
    int32_t InsideDocument;       // between StartDoc and EndDoc
    int32_t PageWidth;            // device pixels
    int32_t PageHeight;           // device pixels
    int32_t PrintableOffsetX;     // device pixels
    int32_t PrintableOffsetY;     // device pixels
    uint32_t SpoolerJobId;        // from the document's first StartDoc
    uint32_t NupPageCounter;      // pages started since the N-up counting (re)started
    int32_t NupCode;              // 0 one page per side, 1..5 2/4/6/9/16 pages, 6 booklet
    int32_t FirstPageOrientation; // dmOrientation when the N-up counting (re)started
    int32_t NupOrder;
    int32_t NupBorder;
};

// The state behind a device object (its pdevOEM), or null.
RenderPluginPdev* PdevOf(PDEVOBJ device);

// Makes the state of a device the driver enables, takes the driver's functions for the hook
// table, and sets the colour mode of the surface: the private record's 24-bpp RGB mode, or
// the driver's mode without CMYK colour and JPEG pass-through. Null when there is no memory
// (or no palette for the 24-bpp mode) or an argument is missing.
RenderPluginPdev* CreateRenderPdev(PDEVOBJ device, GDIINFO* gdiInfo, DEVINFO* devInfo,
                                   const DRVENABLEDATA* driverFunctions);
// Frees the device's state and its palette.
void DestroyRenderPdev(PDEVOBJ device);
// Carries a document's state into the device that replaces another inside the document, and
// decides whether the feature block must be written again at the next sheet. TRUE.
BOOL ResetRenderPdev(PDEVOBJ oldDevice, PDEVOBJ newDevice);

// The N-up pages per side of codes 1..5; 0 for the others.
uint32_t NupPagesPerSide(int32_t nupCode);
