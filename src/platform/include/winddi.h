// Kernel-mode graphics: the device and surface types, the driver function table and the device
// capability blocks that a printer driver and its rendering plug-ins exchange. Layouts follow
// the documented 64-bit ones.
#pragma once

#include "windef.h"
#include "wingdi.h"

// ---- handles and basic types --------------------------------------------------------------
DECLARE_HANDLE(HSURF);
// DECLARE_HANDLE makes each of these a pointer to its own undefined struct. An HSURF therefore
// cannot be passed where a DHSURF or DHPDEV is expected without a cast.
DECLARE_HANDLE(DHSURF);
DECLARE_HANDLE(DHPDEV);
DECLARE_HANDLE(HDEV);
DECLARE_HANDLE(HSEMAPHORE);
typedef ULONG FLONG;
typedef LONG LDECI4; // a fixed-point number with four decimal places
// With four fraction bits, a FIX of 24 (0x18) is 1.5. The integer part is the value shifted right
// by 4, and the fraction is the low four bits over 16.
typedef LONG FIX;    // 28.4 fixed point
typedef ULONG ROP4;
typedef ULONG MIX;
typedef ULONG HGLYPH;
// PFN is the one pointer type a DRVFN can hold; an entry is cast to the PFN_Drv type that matches
// its index before it is called.
typedef LONG_PTR(APIENTRY* PFN)();

typedef struct _POINTFIX {
    FIX x;
    FIX y;
} POINTFIX, *PPOINTFIX;

// ---- driver function table ------------------------------------------------------------------
// One driver function and the index of the graphics function it implements.
typedef struct _DRVFN {
    // iFunc is one of the INDEX_Drv numbers and says which PFN_Drv type pfn really has. The 4-byte
    // index is padded to 8, so pfn sits at offset 8 and each entry takes 16 bytes.
    ULONG iFunc;
    PFN pfn;
} DRVFN, *PDRVFN;

// The two ULONGs fill the first 8 bytes, so pdrvfn needs no padding and the block is 16 bytes.
// pdrvfn points at c entries of 16 bytes each; 26 entries, for example, take 416 bytes.
typedef struct tagDRVENABLEDATA {
    ULONG iDriverVersion;
    ULONG c; // number of entries of pdrvfn
    DRVFN* pdrvfn;
} DRVENABLEDATA, *PDRVENABLEDATA;

// ---- device capabilities -------------------------------------------------------------------
typedef struct _CIECHROMA {
    LDECI4 x;
    LDECI4 y;
    LDECI4 Y;
} CIECHROMA;

// Each CIECHROMA is three LDECI4 (12 bytes), so a chromaticity of 0.6400 is stored as 6400. Seven
// of them make 84 bytes, and the nine LDECI4 after them add 36, giving the 120 bytes checked
// below.
typedef struct _COLORINFO {
    CIECHROMA Red;
    CIECHROMA Green;
    CIECHROMA Blue;
    CIECHROMA Cyan;
    CIECHROMA Magenta;
    CIECHROMA Yellow;
    CIECHROMA AlignmentWhite;
    LDECI4 RedGamma;
    LDECI4 GreenGamma;
    LDECI4 BlueGamma;
    LDECI4 MagentaInCyanDye;
    LDECI4 YellowInCyanDye;
    LDECI4 CyanInMagentaDye;
    LDECI4 YellowInMagentaDye;
    LDECI4 CyanInYellowDye;
    LDECI4 MagentaInYellowDye;
} COLORINFO, *PCOLORINFO;

// The checks below fix this layout. The 22 four-byte fields up to denStyleStep end at 88, where
// ptlPhysOffset begins, and szlPhysSize and ulNumPalReg follow at 96 and 104. The 120-byte
// ciDevice then runs from 108 to 228, which puts ulHTOutputFormat at 240 and pHTPatA at 280.
typedef struct _GDIINFO {
    ULONG ulVersion;
    ULONG ulTechnology;
    ULONG ulHorzSize;
    ULONG ulVertSize;
    ULONG ulHorzRes;
    ULONG ulVertRes;
    ULONG cBitsPixel;
    ULONG cPlanes;
    ULONG ulNumColors;
    FLONG flRaster;
    ULONG ulLogPixelsX;
    ULONG ulLogPixelsY;
    FLONG flTextCaps;
    ULONG ulDACRed;
    ULONG ulDACGreen;
    ULONG ulDACBlue;
    ULONG ulAspectX;
    ULONG ulAspectY;
    ULONG ulAspectXY;
    LONG xStyleStep;
    LONG yStyleStep;
    LONG denStyleStep;
    POINTL ptlPhysOffset;
    SIZEL szlPhysSize;
    ULONG ulNumPalReg;
    COLORINFO ciDevice;
    ULONG ulDevicePelsDPI;
    ULONG ulPrimaryOrder;
    ULONG ulHTPatternSize;
    ULONG ulHTOutputFormat;
    FLONG flHTFlags;
    ULONG ulVRefresh;
    ULONG ulBltAlignment;
    ULONG ulPanningHorzRes;
    ULONG ulPanningVertRes;
    ULONG xPanningAlignment;
    ULONG yPanningAlignment;
    ULONG cxHTPat;
    ULONG cyHTPat;
    LPBYTE pHTPatA;
    LPBYTE pHTPatB;
    LPBYTE pHTPatC;
    ULONG flShadeBlend;
    ULONG ulPhysicalPixelCharacteristics;
    // The last ULONG ends at 316, and the struct is padded to 320, a multiple of the 8-byte
    // alignment of its pointers.
    ULONG ulPhysicalPixelGamma;
} GDIINFO, *PGDIINFO;

// The checks below put cFonts at 280, so the caps word plus the three LOGFONTW take 280 bytes, 92
// per font. cxDither and cyDither end at 292, hpalDefault is padded to 296, and flGraphicsCaps2 at
// 304 pads the struct to 312.
typedef struct _DEVINFO {
    // flGraphicsCaps takes GCAPS_ bits and flGraphicsCaps2 takes GCAPS2_ bits. The two sets reuse
    // the same values (GCAPS_BEZIERS and GCAPS2_JPEGSRC are both 0x1), so each flag must go into
    // its own field.
    FLONG flGraphicsCaps;
    LOGFONTW lfDefaultFont;
    LOGFONTW lfAnsiVarFont;
    LOGFONTW lfAnsiFixFont;
    ULONG cFonts;
    ULONG iDitherFormat;
    USHORT cxDither;
    USHORT cyDither;
    HPALETTE hpalDefault;
    FLONG flGraphicsCaps2;
} DEVINFO, *PDEVINFO;

// ---- the printer driver's device object --------------------------------------------------------
// What the driver tells a rendering plug-in about one enabled device: the plug-in's own
// per-device state (pdevOEM), the graphics engine's and the spooler's handles, and the public
// and private settings of the job.
typedef struct _DRVPROCS* PDRVPROCS;

// dwSize is padded to 8, and seven 8-byte members follow at 8, 16 and so on. That puts pPublicDM
// at 40 and pOEMDM at 48, for 64 bytes in all.
typedef struct _DEVOBJ {
    DWORD dwSize;
    PVOID pdevOEM;
    HANDLE hEngine;
    HANDLE hPrinter;
    HANDLE hOEM;
    PDEVMODEW pPublicDM;
    PVOID pOEMDM;
    PDRVPROCS pDrvProcs;
} DEVOBJ, *PDEVOBJ;
typedef PVOID PDEVOEM;

// ---- graphics objects the engine hands to a driver's functions --------------------------------
// A drawing surface; dhpdev names the device that owns it.
typedef struct _SURFOBJ {
    // The four 8-byte handles fill offsets 0 to 32. sizlBitmap and cjBits follow, with 4 bytes of
    // padding before pvBits at 48. lDelta, iUniq, iBitmapFormat, iType and fjBitmap end exactly at
    // 80, leaving no tail padding.
    DHSURF dhsurf;
    HSURF hsurf;
    DHPDEV dhpdev;
    HDEV hdev;
    SIZEL sizlBitmap;
    ULONG cjBits;
    PVOID pvBits;
    // Row y starts at (BYTE*)pvScan0 + y * lDelta. A 100-pixel row at 24 bits per pixel has lDelta
    // 300, so row 2 starts 600 bytes in; a negative lDelta walks rows backwards through memory.
    PVOID pvScan0;
    LONG lDelta;
    ULONG iUniq;
    ULONG iBitmapFormat;
    USHORT iType;
    USHORT fjBitmap;
} SURFOBJ;

typedef struct _BRUSHOBJ {
    ULONG iSolidColor;
    PVOID pvRbrush;
    FLONG flColorType;
} BRUSHOBJ;

typedef struct _CLIPOBJ {
    ULONG iUniq;
    RECTL rclBounds;
    BYTE iDComplexity;
    BYTE iFComplexity;
    BYTE iMode;
    BYTE fjOptions;
} CLIPOBJ;

typedef struct _XLATEOBJ {
    ULONG iUniq;
    FLONG flXlate;
    USHORT iSrcType;
    USHORT iDstType;
    ULONG cEntries;
    ULONG* pulXlate;
} XLATEOBJ;

typedef struct _PATHOBJ {
    FLONG fl;
    ULONG cCurves;
} PATHOBJ;

// iTTUniq and iFile are pointer-sized at 16 and 24, followed by sizLogResPpi at 32 and ulStyleSize
// at 40 with padding to 48. pvConsumer and pvProducer then take 48 and 56, making 64 bytes.
typedef struct _FONTOBJ {
    ULONG iUniq;
    ULONG iFace;
    ULONG cxMax;
    FLONG flFontType;
    ULONG_PTR iTTUniq;
    ULONG_PTR iFile;
    SIZE sizLogResPpi;
    ULONG ulStyleSize;
    PVOID pvConsumer;
    PVOID pvProducer;
} FONTOBJ;

typedef struct _XFORMOBJ {
    ULONG ulReserved;
} XFORMOBJ;

// Objects a printer driver's hooks pass along without looking inside.
typedef struct _STROBJ STROBJ;
// These are incomplete types, so only pointers to them can exist here; sizeof or member access on
// them does not compile.
typedef struct _BLENDOBJ BLENDOBJ;
typedef struct _LINEATTRS LINEATTRS;
typedef struct _GLYPHDATA GLYPHDATA;
typedef struct _IFIMETRICS IFIMETRICS, *PIFIMETRICS;
typedef struct tagCOLORADJUSTMENT COLORADJUSTMENT;
typedef struct _TRIVERTEX TRIVERTEX;
typedef struct tagLOGCOLORSPACEW LOGCOLORSPACEW, *LPLOGCOLORSPACEW;

// ---- the graphics functions a driver implements ----------------------------------------------
// Index of each function in a DRVFN table.
#define INDEX_DrvRealizeBrush 12L
// The indexes are not contiguous (13, 17 and 21 are absent, for instance), so an index cannot
// double as a position in a DRVFN array; each entry carries its own.
#define INDEX_DrvStrokePath 14L
#define INDEX_DrvFillPath 15L
#define INDEX_DrvStrokeAndFillPath 16L
#define INDEX_DrvBitBlt 18L
#define INDEX_DrvCopyBits 19L
#define INDEX_DrvStretchBlt 20L
#define INDEX_DrvTextOut 23L
#define INDEX_DrvEscape 24L
#define INDEX_DrvQueryFont 26L
#define INDEX_DrvQueryFontTree 27L
#define INDEX_DrvQueryFontData 28L
#define INDEX_DrvSendPage 32L
#define INDEX_DrvStartPage 33L
#define INDEX_DrvEndDoc 34L
#define INDEX_DrvStartDoc 35L
#define INDEX_DrvGetGlyphMode 37L
#define INDEX_DrvFontManagement 47L
#define INDEX_DrvQueryAdvanceWidths 53L
#define INDEX_DrvIcmCreateColorTransform 64L
#define INDEX_DrvIcmDeleteColorTransform 65L
#define INDEX_DrvGradientFill 68L
#define INDEX_DrvStretchBltROP 69L
#define INDEX_DrvPlgBlt 70L
#define INDEX_DrvAlphaBlend 71L
#define INDEX_DrvTransparentBlt 74L
#define INDEX_DrvQueryDeviceSupport 76L

// Each PFN_Drv type is the real signature behind the matching index, so a DRVFN whose iFunc is 18
// (INDEX_DrvBitBlt) holds a PFN_DrvBitBlt.
typedef BOOL(APIENTRY* PFN_DrvRealizeBrush)(BRUSHOBJ* pbo, SURFOBJ* psoTarget, SURFOBJ* psoPattern,
                                            SURFOBJ* psoMask, XLATEOBJ* pxlo, ULONG iHatch);
typedef BOOL(APIENTRY* PFN_DrvCopyBits)(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ* pco,
                                        XLATEOBJ* pxlo, RECTL* prclDest, POINTL* pptlSrc);
typedef BOOL(APIENTRY* PFN_DrvBitBlt)(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMask,
                                      CLIPOBJ* pco, XLATEOBJ* pxlo, RECTL* prclTrg,
                                      POINTL* pptlSrc, POINTL* pptlMask, BRUSHOBJ* pbo,
                                      POINTL* pptlBrush, ROP4 rop4);
typedef BOOL(APIENTRY* PFN_DrvStretchBlt)(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask,
                                          CLIPOBJ* pco, XLATEOBJ* pxlo, COLORADJUSTMENT* pca,
                                          POINTL* pptlHTOrg, RECTL* prclDest, RECTL* prclSrc,
                                          POINTL* pptlMask, ULONG iMode);
typedef BOOL(APIENTRY* PFN_DrvStretchBltROP)(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask,
                                             CLIPOBJ* pco, XLATEOBJ* pxlo, COLORADJUSTMENT* pca,
                                             POINTL* pptlHTOrg, RECTL* prclDest, RECTL* prclSrc,
                                             POINTL* pptlMask, ULONG iMode, BRUSHOBJ* pbo,
                                             DWORD rop4);
typedef BOOL(APIENTRY* PFN_DrvPlgBlt)(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMsk,
                                      CLIPOBJ* pco, XLATEOBJ* pxlo, COLORADJUSTMENT* pca,
                                      POINTL* pptlBrushOrg, POINTFIX* pptfx, RECTL* prcl,
                                      POINTL* pptl, ULONG iMode);
typedef BOOL(APIENTRY* PFN_DrvTransparentBlt)(SURFOBJ* psoDst, SURFOBJ* psoSrc, CLIPOBJ* pco,
                                              XLATEOBJ* pxlo, RECTL* prclDst, RECTL* prclSrc,
                                              ULONG iTransColor, ULONG ulReserved);
typedef BOOL(APIENTRY* PFN_DrvAlphaBlend)(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ* pco,
                                          XLATEOBJ* pxlo, RECTL* prclDest, RECTL* prclSrc,
                                          BLENDOBJ* pBlendObj);
typedef BOOL(APIENTRY* PFN_DrvGradientFill)(SURFOBJ* psoDest, CLIPOBJ* pco, XLATEOBJ* pxlo,
                                            TRIVERTEX* pVertex, ULONG nVertex, PVOID pMesh,
                                            ULONG nMesh, RECTL* prclExtents, POINTL* pptlDitherOrg,
                                            ULONG ulMode);
typedef BOOL(APIENTRY* PFN_DrvTextOut)(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco,
                                       RECTL* prclExtra, RECTL* prclOpaque, BRUSHOBJ* pboFore,
                                       BRUSHOBJ* pboOpaque, POINTL* pptlOrg, MIX mix);
typedef BOOL(APIENTRY* PFN_DrvStrokePath)(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo,
                                          BRUSHOBJ* pbo, POINTL* pptlBrushOrg,
                                          LINEATTRS* plineattrs, MIX mix);
typedef BOOL(APIENTRY* PFN_DrvFillPath)(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo,
                                        POINTL* pptlBrushOrg, MIX mix, FLONG flOptions);
typedef BOOL(APIENTRY* PFN_DrvStrokeAndFillPath)(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco,
                                                 XFORMOBJ* pxo, BRUSHOBJ* pboStroke,
                                                 LINEATTRS* plineattrs, BRUSHOBJ* pboFill,
                                                 POINTL* pptlBrushOrg, MIX mixFill,
                                                 FLONG flOptions);
typedef BOOL(APIENTRY* PFN_DrvStartPage)(SURFOBJ* pso);
typedef BOOL(APIENTRY* PFN_DrvSendPage)(SURFOBJ* pso);
// DrvEscape and DrvFontManagement return ULONG rather than BOOL, and the font queries below take
// the DHPDEV instead of a surface.
typedef ULONG(APIENTRY* PFN_DrvEscape)(SURFOBJ* pso, ULONG iEsc, ULONG cjIn, PVOID pvIn,
                                       ULONG cjOut, PVOID pvOut);
typedef BOOL(APIENTRY* PFN_DrvStartDoc)(SURFOBJ* pso, LPWSTR pwszDocName, DWORD dwJobId);
typedef BOOL(APIENTRY* PFN_DrvEndDoc)(SURFOBJ* pso, FLONG fl);
typedef PIFIMETRICS(APIENTRY* PFN_DrvQueryFont)(DHPDEV dhpdev, ULONG_PTR iFile, ULONG iFace,
                                                ULONG_PTR* pid);
typedef PVOID(APIENTRY* PFN_DrvQueryFontTree)(DHPDEV dhpdev, ULONG_PTR iFile, ULONG iFace,
                                              ULONG iMode, ULONG_PTR* pid);
typedef LONG(APIENTRY* PFN_DrvQueryFontData)(DHPDEV dhpdev, FONTOBJ* pfo, ULONG iMode, HGLYPH hg,
                                             GLYPHDATA* pgd, PVOID pv, ULONG cjSize);
typedef BOOL(APIENTRY* PFN_DrvQueryAdvanceWidths)(DHPDEV dhpdev, FONTOBJ* pfo, ULONG iMode,
                                                  HGLYPH* phg, PVOID pvWidths, ULONG cGlyphs);
typedef ULONG(APIENTRY* PFN_DrvFontManagement)(SURFOBJ* pso, FONTOBJ* pfo, ULONG iMode, ULONG cjIn,
                                               PVOID pvIn, ULONG cjOut, PVOID pvOut);
typedef ULONG(APIENTRY* PFN_DrvGetGlyphMode)(DHPDEV dhpdev, FONTOBJ* pfo);
typedef HANDLE(APIENTRY* PFN_DrvIcmCreateColorTransform)(
    DHPDEV dhpdev, LPLOGCOLORSPACEW pLogColorSpace, PVOID pvSourceProfile, ULONG cjSourceProfile,
    PVOID pvDestProfile, ULONG cjDestProfile, PVOID pvTargetProfile, ULONG cjTargetProfile,
    DWORD dwReserved);
typedef BOOL(APIENTRY* PFN_DrvIcmDeleteColorTransform)(DHPDEV dhpdev, HANDLE hcmXform);
typedef BOOL(APIENTRY* PFN_DrvQueryDeviceSupport)(SURFOBJ* pso, XLATEOBJ* pxlo, XFORMOBJ* pxo,
                                                  ULONG iType, ULONG cjIn, PVOID pvIn, ULONG cjOut,
                                                  PVOID pvOut);

// Results of some of them.
#define FD_ERROR 0xFFFFFFFF
// FD_ERROR is all ones, 4294967295 as a ULONG, while a LONG holding the same bits reads -1, so a
// check must compare in the function's own return type. The FO_ values 0 to 2 are compared for
// equality rather than tested as bits, since FO_HGLYPHS is 0.
#define FO_HGLYPHS 0L
#define FO_GLYPHBITS 1L
#define FO_PATHOBJ 2L

// ---- device capability flags -----------------------------------------------------------------
#define GCAPS_BEZIERS 0x00000001
// Each capability is a single bit ORed into flGraphicsCaps; for example, GCAPS_BEZIERS |
// GCAPS_HALFTONE is 0x11.
#define GCAPS_GEOMETRICWIDE 0x00000002
#define GCAPS_ALTERNATEFILL 0x00000004
#define GCAPS_WINDINGFILL 0x00000008
#define GCAPS_HALFTONE 0x00000010
#define GCAPS_COLOR_DITHER 0x00000020
#define GCAPS_HORIZSTRIKE 0x00000040
#define GCAPS_VERTSTRIKE 0x00000080
#define GCAPS_OPAQUERECT 0x00000100
#define GCAPS_VECTORFONT 0x00000200
#define GCAPS_MONO_DITHER 0x00000400
#define GCAPS_ASYNCCHANGE 0x00000800
#define GCAPS_ASYNCMOVE 0x00001000
#define GCAPS_DONTJOURNAL 0x00002000
#define GCAPS_DIRECTDRAW 0x00004000
#define GCAPS_ARBRUSHOPAQUE 0x00008000
#define GCAPS_PANNING 0x00010000
#define GCAPS_HIGHRESTEXT 0x00040000
#define GCAPS_PALMANAGED 0x00080000
#define GCAPS_DITHERONREALIZE 0x00200000
#define GCAPS_NO64BITMEMACCESS 0x00400000
#define GCAPS_FORCEDITHER 0x00800000
#define GCAPS_GRAY16 0x01000000
#define GCAPS_ICM 0x02000000
#define GCAPS_CMYKCOLOR 0x04000000
#define GCAPS_LAYERED 0x08000000
#define GCAPS_ARBRUSHTEXT 0x10000000
#define GCAPS_SCREENPRECISION 0x20000000
#define GCAPS_FONT_RASTERIZER 0x40000000
#define GCAPS_NUAGE 0x80000000

#define GCAPS2_JPEGSRC 0x00000001
#define GCAPS2_PNGSRC 0x00000008
#define GCAPS2_CHANGEGAMMARAMP 0x00000010
#define GCAPS2_ALPHACURSOR 0x00000020
#define GCAPS2_SYNCFLUSH 0x00000040
#define GCAPS2_SYNCTIMER 0x00000080

// Halftone output formats (GDIINFO ulHTOutputFormat).
#define HT_FORMAT_1BPP 0
// Halftone formats are numbered differently from the BMF formats below: 8 bits per pixel is
// HT_FORMAT_8BPP 4 but BMF_8BPP 3, so one cannot be used or cast as the other.
#define HT_FORMAT_4BPP 2
#define HT_FORMAT_4BPP_IRGB 3
#define HT_FORMAT_8BPP 4
#define HT_FORMAT_16BPP 5
#define HT_FORMAT_24BPP 6
#define HT_FORMAT_32BPP 7

// Bitmap formats (DEVINFO iDitherFormat, SURFOBJ iBitmapFormat).
#define BMF_1BPP 1L
#define BMF_4BPP 2L
#define BMF_8BPP 3L
#define BMF_16BPP 4L
#define BMF_24BPP 5L
#define BMF_32BPP 6L
#define BMF_4RLE 7L
#define BMF_8RLE 8L
#define BMF_JPEG 9L
#define BMF_PNG 10L

// Palette modes of EngCreatePalette.
#define PAL_INDEXED 0x00000001
// The modes are single bits, but iMode selects one of them. With PAL_INDEXED the colours are the
// cColors entries at pulColors; with PAL_BITFIELDS they come from the flRed, flGreen and flBlue
// masks, such as 0xF800, 0x07E0 and 0x001F for 5-6-5.
#define PAL_BITFIELDS 0x00000002
#define PAL_RGB 0x00000004
#define PAL_BGR 0x00000008
#define PAL_CMYK 0x00000010

// ---- printer escapes a driver answers through DrvEscape --------------------------------------
#define QUERYESCSUPPORT 8
// These are escape numbers for the iEsc argument of DrvEscape.
#define PASSTHROUGH 19
#define POSTSCRIPT_DATA 37
#define POSTSCRIPT_IGNORE 38
#define POSTSCRIPT_PASSTHROUGH 4115
#define POSTSCRIPT_IDENTIFY 4117
#define SPCLPASSTHROUGH2 4568

// ---- engine services -------------------------------------------------------------------------
// Pool memory: FL_ZERO_MEMORY clears the block; the tag (four characters, the first in the low
// byte) names the block's owner.
#define FL_ZERO_MEMORY 0x00000001
// These flags are bits, so FL_ZERO_MEMORY | FL_NONPAGED_MEMORY (3) asks for cleared non-paged
// memory.
#define FL_NONPAGED_MEMORY 0x00000002

extern "C" {

// With the first character in the low byte, the tag built from 'a', 'b', 'c', 'd' is 'a' | 'b' <<
// 8 | 'c' << 16 | 'd' << 24, which is 0x64636261. Each block from EngAllocMem goes back through
// EngFreeMem.
PVOID APIENTRY EngAllocMem(ULONG Flags, ULONG MemSize, ULONG Tag);
VOID APIENTRY EngFreeMem(PVOID Mem);

// Semaphores: re-entrant locks; the thread that holds one may acquire it again.
HSEMAPHORE APIENTRY EngCreateSemaphore(VOID);
VOID APIENTRY EngAcquireSemaphore(HSEMAPHORE hsem);
VOID APIENTRY EngReleaseSemaphore(HSEMAPHORE hsem);
VOID APIENTRY EngDeleteSemaphore(HSEMAPHORE hsem);

// Data files mapped into memory: the path may begin with "%SystemRoot%" or "\SystemRoot\"
// for the Windows folder.
HANDLE APIENTRY EngLoadModule(LPWSTR pwsz);
// Calls run in this order: EngLoadModule for a handle, then EngMapModule for a view of its bytes
// with the byte count stored through pSize, and EngFreeModule last. The view is not used after
// EngFreeModule.
PVOID APIENTRY EngMapModule(HANDLE h, PULONG pSize);
VOID APIENTRY EngFreeModule(HANDLE h);

// The machine's code pages, and conversion between the ANSI code page and UTF-16; the
// converted text is not terminated.
VOID APIENTRY EngGetCurrentCodePage(PUSHORT OemCodePage, PUSHORT AnsiCodePage);
// Both sizes are in bytes, not characters, so a buffer of 100 WCHARs is 200 bytes. Because the
// output is not terminated, leave 2 bytes spare and write the zero at index BytesInUnicodeString /
// 2.
VOID APIENTRY EngMultiByteToUnicodeN(LPWSTR UnicodeString, ULONG MaxBytesInUnicodeString,
                                     PULONG BytesInUnicodeString, PCHAR MultiByteString,
                                     ULONG BytesInMultiByteString);
VOID APIENTRY EngUnicodeToMultiByteN(PCHAR MultiByteString, ULONG MaxBytesInMultiByteString,
                                     PULONG BytesInMultiByteString, PWSTR UnicodeString,
                                     ULONG BytesInUnicodeString);

HPALETTE APIENTRY EngCreatePalette(ULONG iMode, ULONG cColors, ULONG* pulColors, FLONG flRed,
                                   FLONG flGreen, FLONG flBlue);
BOOL APIENTRY EngDeletePalette(HPALETTE hpal);

} // extern "C"

// ---- colour profile queries -----------------------------------------------------------------
#define QCP_DEVICEPROFILE 0x0000
// QCP_SOURCEPROFILE and QCP_PROFILEMEMORY share the value 1, and QCP_DEVICEPROFILE is 0. They
// therefore name choices for two different arguments and cannot be ORed into one value.
#define QCP_SOURCEPROFILE 0x0001
#define QCP_PROFILEMEMORY 0x0001
#define QCP_PROFILEDISK 0x0002

// These checks fix the layouts at compile time. They assume 8-byte pointers and handles, so a
// build with another pointer width stops here.
static_assert(sizeof(DRVFN) == 16);
static_assert(sizeof(DRVENABLEDATA) == 16);
static_assert(offsetof(DRVENABLEDATA, pdrvfn) == 8);
static_assert(sizeof(COLORINFO) == 120);
static_assert(offsetof(GDIINFO, ptlPhysOffset) == 88);
static_assert(offsetof(GDIINFO, szlPhysSize) == 96);
static_assert(offsetof(GDIINFO, ulNumPalReg) == 104);
static_assert(offsetof(GDIINFO, ulHTOutputFormat) == 240);
static_assert(offsetof(GDIINFO, pHTPatA) == 280);
static_assert(sizeof(GDIINFO) == 320);
static_assert(offsetof(DEVINFO, cFonts) == 280);
static_assert(offsetof(DEVINFO, iDitherFormat) == 284);
static_assert(offsetof(DEVINFO, hpalDefault) == 296);
static_assert(offsetof(DEVINFO, flGraphicsCaps2) == 304);
static_assert(sizeof(DEVINFO) == 312);
static_assert(sizeof(DEVOBJ) == 64);
static_assert(sizeof(SURFOBJ) == 80);
static_assert(offsetof(SURFOBJ, dhpdev) == 16);
static_assert(sizeof(FONTOBJ) == 64);
static_assert(offsetof(DEVOBJ, pPublicDM) == 40);
static_assert(offsetof(DEVOBJ, pOEMDM) == 48);
