// The graphics-engine functions the plug-in hooks, in the order of its hook table: five have
// logic of their own (brush realisation, page start, escape answers, document start and end),
// the others pass straight to the driver's own function at the same position.
#pragma once

#include <winddi.h>

enum DdiHookPosition {
    kHookRealizeBrush,
    kHookCopyBits,
    kHookBitBlt,
    kHookStretchBlt,
    kHookStretchBltROP,
    kHookPlgBlt,
    kHookTransparentBlt,
    kHookAlphaBlend,
    kHookGradientFill,
    kHookTextOut,
    kHookStrokePath,
    kHookFillPath,
    kHookStrokeAndFillPath,
    kHookStartPage,
    kHookSendPage,
    kHookEscape,
    kHookStartDoc,
    kHookEndDoc,
    kHookQueryFont,
    kHookQueryFontTree,
    kHookQueryFontData,
    kHookQueryAdvanceWidths,
    kHookFontManagement,
    kHookGetGlyphMode,
    kHookIcmCreateColorTransform,
    kHookIcmDeleteColorTransform,
    kHookQueryDeviceSupport,
    kHookCount
};

extern const DRVFN DdiHookTable[kHookCount];

// Hands the driver the hook table (interface version 0x10000, 27 entries). FALSE for a null
// block.
BOOL FillDriverEnableData(PDRVENABLEDATA data);
