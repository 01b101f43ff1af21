// The public DEVMODE and its value codes, then the drawing interfaces of the gdi library:
// device contexts, bitmaps, pens, brushes, fonts, palettes, raster operations and text, and
// the drawing calls that Windows keeps in its user library (DrawTextW, FillRect, icons,
// system colours, bitmap resources), which the gdi library serves here too.
#pragma once

#include "windef.h"

// Declares DEVMODEW, the device-setup record, then the drawing interface. Offset and size asserts
// fix DEVMODEW, the bitmap headers and the font records to exact binary layouts, so a change to
// any field's size or order fails to compile. Drawing follows a handle flow. A device context from
// CreateCompatibleDC or CreateDCW takes objects made by the Create calls through SelectObject. The
// drawing and text calls then use whatever is selected, and DeleteObject and DeleteDC release the
// handles. Every function is declared inside extern "C" with WINAPI, so the names stay unmangled
// and the calling convention is the one Windows code uses.
#define CCHDEVICENAME 32
// Both name lengths count WCHARs, so dmDeviceName and dmFormName take 64 bytes each, not 32.
#define CCHFORMNAME 32

// The first union gives the same 16 bytes either to printer settings, as eight shorts, or to
// display settings, as a POINTL plus two DWORDs. dmFields marks which members hold values, with
// one DM_ bit per member.
typedef struct _devicemodeW {
    WCHAR dmDeviceName[CCHDEVICENAME];
    // dmSpecVersion takes DM_SPECVERSION.
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    union {
        struct {
            short dmOrientation;
            short dmPaperSize;
            short dmPaperLength;
            short dmPaperWidth;
            short dmScale;
            short dmCopies;
            short dmDefaultSource;
            short dmPrintQuality;
        };
        struct {
            POINTL dmPosition;
            DWORD dmDisplayOrientation;
            DWORD dmDisplayFixedOutput;
        };
    };
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    WCHAR dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    union {
        // dmDisplayFlags and dmNup share the one DWORD at offset 180, read as display flags or as
        // the printer's DMNUP_ value.
        DWORD dmDisplayFlags;
        DWORD dmNup;
    };
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
} DEVMODEW, *PDEVMODEW, *LPDEVMODEW;
typedef DEVMODEW DEVMODE;
typedef PDEVMODEW PDEVMODE;
typedef LPDEVMODEW LPDEVMODE;

// Layout trace: 64 bytes of dmDeviceName plus four WORDs put dmFields at 72. Its 4 bytes put the
// union at 76, and the 16-byte union puts dmColor at 92. Five shorts reach dmFormName at 102, and
// its 64 bytes reach dmLogPixels at 166. That WORD is padded to 168, and three DWORDs reach dmNup
// at 180. Every member after that is a DWORD, ending at 220.
static_assert(sizeof(DEVMODEW) == 220);
static_assert(offsetof(DEVMODEW, dmFields) == 72);
static_assert(offsetof(DEVMODEW, dmOrientation) == 76);
static_assert(offsetof(DEVMODEW, dmColor) == 92);
static_assert(offsetof(DEVMODEW, dmFormName) == 102);
static_assert(offsetof(DEVMODEW, dmLogPixels) == 166);
static_assert(offsetof(DEVMODEW, dmNup) == 180);
static_assert(offsetof(DEVMODEW, dmICMMethod) == 188);
static_assert(offsetof(DEVMODEW, dmMediaType) == 196);

#define DM_SPECVERSION 0x0401

// Each DM_ value is one bit of dmFields. The bits don't follow member order (DM_POSITION at 0x20
// sits between DM_SCALE and DM_NUP), so find each bit by name. A record that sets orientation and
// paper size carries DM_ORIENTATION | DM_PAPERSIZE, which is 0x3.
#define DM_ORIENTATION 0x00000001L
#define DM_PAPERSIZE 0x00000002L
#define DM_PAPERLENGTH 0x00000004L
#define DM_PAPERWIDTH 0x00000008L
#define DM_SCALE 0x00000010L
#define DM_POSITION 0x00000020L
#define DM_NUP 0x00000040L
#define DM_DISPLAYORIENTATION 0x00000080L
#define DM_COPIES 0x00000100L
#define DM_DEFAULTSOURCE 0x00000200L
#define DM_PRINTQUALITY 0x00000400L
#define DM_COLOR 0x00000800L
#define DM_DUPLEX 0x00001000L
#define DM_YRESOLUTION 0x00002000L
#define DM_TTOPTION 0x00004000L
#define DM_COLLATE 0x00008000L
#define DM_FORMNAME 0x00010000L
#define DM_LOGPIXELS 0x00020000L
#define DM_BITSPERPEL 0x00040000L
#define DM_PELSWIDTH 0x00080000L
#define DM_PELSHEIGHT 0x00100000L
#define DM_DISPLAYFLAGS 0x00200000L
#define DM_DISPLAYFREQUENCY 0x00400000L
#define DM_ICMMETHOD 0x00800000L
#define DM_ICMINTENT 0x01000000L
#define DM_MEDIATYPE 0x02000000L
#define DM_DITHERTYPE 0x04000000L
#define DM_PANNINGWIDTH 0x08000000L
#define DM_PANNINGHEIGHT 0x10000000L

// Values for dmOrientation.
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

// DMPAPER_FIRST and DMPAPER_LAST bound the numbered range 1 to 118. Many numbers inside it have no
// name here, such as 48 and 49 or 54 to 62, and DMPAPER_USER at 256 lies past that range.
#define DMPAPER_FIRST 1
#define DMPAPER_LETTER 1
#define DMPAPER_LETTERSMALL 2
#define DMPAPER_TABLOID 3
#define DMPAPER_LEDGER 4
#define DMPAPER_LEGAL 5
#define DMPAPER_STATEMENT 6
#define DMPAPER_EXECUTIVE 7
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A4SMALL 10
#define DMPAPER_A5 11
#define DMPAPER_B4 12
#define DMPAPER_B5 13
#define DMPAPER_FOLIO 14
#define DMPAPER_QUARTO 15
#define DMPAPER_10X14 16
#define DMPAPER_11X17 17
#define DMPAPER_NOTE 18
#define DMPAPER_ENV_9 19
#define DMPAPER_ENV_10 20
#define DMPAPER_ENV_11 21
#define DMPAPER_ENV_12 22
#define DMPAPER_ENV_14 23
#define DMPAPER_CSHEET 24
#define DMPAPER_DSHEET 25
#define DMPAPER_ESHEET 26
#define DMPAPER_ENV_DL 27
#define DMPAPER_ENV_C5 28
#define DMPAPER_ENV_C3 29
#define DMPAPER_ENV_C4 30
#define DMPAPER_ENV_C6 31
#define DMPAPER_ENV_C65 32
#define DMPAPER_ENV_B4 33
#define DMPAPER_ENV_B5 34
#define DMPAPER_ENV_B6 35
#define DMPAPER_ENV_ITALY 36
#define DMPAPER_ENV_MONARCH 37
#define DMPAPER_ENV_PERSONAL 38
#define DMPAPER_FANFOLD_US 39
#define DMPAPER_FANFOLD_STD_GERMAN 40
#define DMPAPER_FANFOLD_LGL_GERMAN 41
#define DMPAPER_ISO_B4 42
#define DMPAPER_JAPANESE_POSTCARD 43
#define DMPAPER_9X11 44
#define DMPAPER_10X11 45
#define DMPAPER_15X11 46
#define DMPAPER_ENV_INVITE 47
#define DMPAPER_LETTER_EXTRA 50
#define DMPAPER_LEGAL_EXTRA 51
#define DMPAPER_TABLOID_EXTRA 52
#define DMPAPER_A4_EXTRA 53
#define DMPAPER_A3_EXTRA 63
#define DMPAPER_A6 70
#define DMPAPER_B6_JIS 88
#define DMPAPER_12X11 90
#define DMPAPER_LAST 118
#define DMPAPER_USER 256

// DMBIN_UPPER and DMBIN_ONLYONE share 1 with DMBIN_FIRST, so code that compares these values can't
// tell the three apart. 12 and 13 have no name, DMBIN_LAST is 15 and DMBIN_USER sits above at 256.
#define DMBIN_FIRST 1
#define DMBIN_UPPER 1
#define DMBIN_ONLYONE 1
#define DMBIN_LOWER 2
#define DMBIN_MIDDLE 3
#define DMBIN_MANUAL 4
#define DMBIN_ENVELOPE 5
#define DMBIN_ENVMANUAL 6
#define DMBIN_AUTO 7
#define DMBIN_TRACTOR 8
#define DMBIN_SMALLFMT 9
#define DMBIN_LARGEFMT 10
#define DMBIN_LARGECAPACITY 11
#define DMBIN_CASSETTE 14
#define DMBIN_FORMSOURCE 15
#define DMBIN_LAST 15
#define DMBIN_USER 256

// These codes are negative, so dmPrintQuality can hold them in the same short as positive values.
#define DMRES_DRAFT (-1)
#define DMRES_LOW (-2)
#define DMRES_MEDIUM (-3)
#define DMRES_HIGH (-4)

// dmColor values. The duplex, TrueType and collate codes below fill dmDuplex, dmTTOption and
// dmCollate in the same way.
#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2

#define DMDUP_SIMPLEX 1
#define DMDUP_VERTICAL 2
#define DMDUP_HORIZONTAL 3

#define DMTT_BITMAP 1
#define DMTT_DOWNLOAD 2
#define DMTT_SUBDEV 3
#define DMTT_DOWNLOAD_OUTLINE 4

// DMCOLLATE_FALSE is 0, so a zero-filled DEVMODEW reads as not collated.
#define DMCOLLATE_FALSE 0
#define DMCOLLATE_TRUE 1

// The ICM method, ICM intent and media lists each keep 256 and above (the _USER values) apart from
// their small named codes, as the paper and bin lists do.
#define DMICMMETHOD_NONE 1
#define DMICMMETHOD_SYSTEM 2
#define DMICMMETHOD_DRIVER 3
#define DMICMMETHOD_DEVICE 4
#define DMICMMETHOD_USER 256

#define DMICM_SATURATE 1
#define DMICM_CONTRAST 2
#define DMICM_COLORIMETRIC 3
#define DMICM_ABS_COLORIMETRIC 4
#define DMICM_USER 256

#define DMMEDIA_STANDARD 1
#define DMMEDIA_TRANSPARENCY 2
#define DMMEDIA_GLOSSY 3
#define DMMEDIA_USER 256

// Values for dmNup, which shares its bytes with dmDisplayFlags.
#define DMNUP_SYSTEM 1
#define DMNUP_ONEUP 2

// DC_ codes are query indices numbered 1 to 35 with no gaps. Unlike the DM_ values they are plain
// numbers, not bits, so each query asks for exactly one.
#define DC_FIELDS 1
#define DC_PAPERS 2
#define DC_PAPERSIZE 3
#define DC_MINEXTENT 4
#define DC_MAXEXTENT 5
#define DC_BINS 6
#define DC_DUPLEX 7
#define DC_SIZE 8
#define DC_EXTRA 9
#define DC_VERSION 10
#define DC_DRIVER 11
#define DC_BINNAMES 12
#define DC_ENUMRESOLUTIONS 13
#define DC_FILEDEPENDENCIES 14
#define DC_TRUETYPE 15
#define DC_PAPERNAMES 16
#define DC_ORIENTATION 17
#define DC_COPIES 18
#define DC_BINADJUST 19
#define DC_EMF_COMPLIANT 20
#define DC_DATATYPE_PRODUCED 21
#define DC_COLLATE 22
#define DC_MANUFACTURER 23
#define DC_MODEL 24
#define DC_PERSONALITY 25
#define DC_PRINTRATE 26
#define DC_PRINTRATEUNIT 27
#define DC_PRINTERMEM 28
#define DC_MEDIAREADY 29
#define DC_STAPLE 30
#define DC_PRINTRATEPPM 31
#define DC_COLORDEVICE 32
#define DC_NUP 33
#define DC_MEDIATYPENAMES 34
#define DC_MEDIATYPES 35

// DC_TRUETYPE answers.
#define DCTT_BITMAP 0x00000001L
// Each DCTT_ value is its own bit, so one answer can combine them, such as 0x3 for bitmap and
// download.
#define DCTT_DOWNLOAD 0x00000002L
#define DCTT_SUBDEV 0x00000004L
#define DCTT_DOWNLOAD_OUTLINE 0x00000008L

// ==== drawing ================================================================================

#define CLR_INVALID 0xFFFFFFFF
// GDI_ERROR and CLR_INVALID share the 32-bit value 0xFFFFFFFF. HGDI_ERROR is the same all-ones
// value as a handle, which is different from a null handle, so a check for NULL alone does not
// catch it.
#define GDI_ERROR 0xFFFFFFFFL
#define HGDI_ERROR ((HANDLE)(LONG_PTR)-1)
// Keeps only the low 16 bits of i and sets 0x01 in the top byte. For example, PALETTEINDEX(5) is
// 0x01000005, and PALETTEINDEX(0x12345) drops the high digit to give 0x01002345.
#define PALETTEINDEX(i) ((COLORREF)(0x01000000 | (DWORD)(WORD)(i)))
// Puts 0x02 in the top byte, where PALETTEINDEX puts 0x01, so the top byte tells the two kinds of
// colour apart.
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))

// ---- bitmaps and DIBs -------------------------------------------------------------------------
typedef struct tagRGBQUAD {
    // The fields run blue, green, red, reserved, which is the reverse of PALETTEENTRY's red-first
    // order. The two 4-byte records can't be copied into each other unchanged.
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD, *LPRGBQUAD;

typedef struct tagBITMAPINFOHEADER {
    // biSize holds the header's own size, 40 by the assert below. In the DIB format a positive
    // biHeight stores rows bottom-up and a negative one top-down.
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;

// bmiColors is declared with one entry, but a colour table of n entries needs 40 + 4*n bytes
// allocated. For example, 256 entries take 1064 bytes, while sizeof gives only 44.
typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

#pragma pack(push, 2)
// Packing to 2 keeps bfSize right after the 2-byte bfType, at offset 2. Natural alignment would
// move bfSize to 4 and grow the header to 16 bytes, but the file layout needs 14 bytes with
// bfOffBits at 10, as asserted below. The pop restores packing for the structs after it.
typedef struct tagBITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
} BITMAPFILEHEADER, *PBITMAPFILEHEADER, *LPBITMAPFILEHEADER;
#pragma pack(pop)

typedef struct tagBITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    // bmWidthBytes is the byte length of one row, and bmBits points at the pixels.
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

// DIBSECTION starts with a BITMAP, so the first 32 bytes can be read as one. dsBitfields holds the
// three colour masks used with BI_BITFIELDS.
typedef struct tagDIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
} DIBSECTION, *PDIBSECTION, *LPDIBSECTION;

static_assert(sizeof(RGBQUAD) == 4);
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(BITMAPINFO) == 44);
static_assert(sizeof(BITMAPFILEHEADER) == 14);
static_assert(offsetof(BITMAPFILEHEADER, bfOffBits) == 10);
// The size of 32 holds with 8-byte pointers. Four LONGs and two WORDs take 20 bytes, 4 bytes of
// padding align bmBits to 24, and it ends at 32. That also puts DIBSECTION's dsBmih at 32.
static_assert(sizeof(BITMAP) == 32);
static_assert(offsetof(DIBSECTION, dsBmih) == 32);

// Codes for biCompression.
#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
#define BI_BITFIELDS 3L
#define BI_JPEG 4L
#define BI_PNG 5L

// Values for the usage argument of CreateDIBSection, CreateDIBitmap, GetDIBits, SetDIBits and
// StretchDIBits. They say whether the colour table holds RGBQUAD colours or palette indices.
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1
// Value for the init argument of CreateDIBitmap.
#define CBM_INIT 0x04L

// ---- pens, brushes, regions -------------------------------------------------------------------
typedef struct tagLOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
} LOGPEN, *PLOGPEN, *LPLOGPEN;

typedef struct tagLOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
} LOGBRUSH, *PLOGBRUSH, *LPLOGBRUSH;

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
// 0xF keeps the low four bits, where styles 0 to 6 live. So (style & PS_STYLE_MASK) == PS_DASH
// finds the dash style even when the value carries higher bits.
#define PS_STYLE_MASK 0x0000000F

#define BS_SOLID 0
#define BS_NULL 1
// BS_HOLLOW is another name for BS_NULL, so both are 1.
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3

// Fill modes for SetPolyFillMode.
#define ALTERNATE 1
#define WINDING 2

// ERROR is 0, so a zero result from IntersectClipRect, GetClipBox or SelectClipRgn means failure.
// The other three results tell an empty region, one rectangle, or a more complex shape.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR

// ---- fonts and text ---------------------------------------------------------------------------
#define LF_FACESIZE 32
// elfFullName in ENUMLOGFONTW uses this length, counted in WCHARs.
#define LF_FULLFACESIZE 64

typedef struct tagLOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
} LOGFONTW, *PLOGFONTW, *LPLOGFONTW;
typedef LOGFONTW LOGFONT;
static_assert(sizeof(LOGFONTW) == 92);

typedef struct tagTEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
} TEXTMETRICW, *PTEXTMETRICW, *LPTEXTMETRICW;
typedef TEXTMETRICW TEXTMETRIC;

typedef struct tagNEWTEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    DWORD ntmFlags;
    UINT ntmSizeEM;
    UINT ntmCellHeight;
    UINT ntmAvgWidth;
} NEWTEXTMETRICW, *PNEWTEXTMETRICW, *LPNEWTEXTMETRICW;

// ENUMLOGFONTW starts with a LOGFONTW, so a pointer to it can be read as one. The full record is
// 92 + 128 + 64 = 284 bytes.
typedef struct tagENUMLOGFONTW {
    LOGFONTW elfLogFont;
    WCHAR elfFullName[LF_FULLFACESIZE];
    WCHAR elfStyle[LF_FACESIZE];
} ENUMLOGFONTW, *LPENUMLOGFONTW;

// EnumFontFamiliesW calls this callback. fontType carries the _FONTTYPE bits, and data is the
// LPARAM given to EnumFontFamiliesW.
typedef int(CALLBACK* FONTENUMPROCW)(const LOGFONTW* font, const TEXTMETRICW* metrics,
                                     DWORD fontType, LPARAM data);

static_assert(sizeof(LOGFONTW) == 92);
// Five LONGs take 20 bytes and eight BYTEs take 8, so lfFaceName starts at 28. Its 64 bytes bring
// the total to 92.
static_assert(offsetof(LOGFONTW, lfFaceName) == 28);
// Eleven LONGs take 44 bytes, four WCHARs add 8 and five BYTEs add 5, reaching 57. Padding to LONG
// alignment rounds this to 60.
static_assert(sizeof(TEXTMETRICW) == 60);
// NEWTEXTMETRICW repeats TEXTMETRICW's fields in the same order. ntmFlags at 60 confirms that its
// first 60 bytes match, so a NEWTEXTMETRICW can be read through a TEXTMETRICW pointer like the one
// FONTENUMPROCW receives.
static_assert(offsetof(NEWTEXTMETRICW, ntmFlags) == 60);

// Weights run in steps of 100 from 100 to 900. FW_NORMAL and FW_REGULAR are both 400, and 0 asks
// for no particular weight.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

// ANSI_CHARSET is 0 and DEFAULT_CHARSET is 1. A zero-filled LOGFONTW therefore asks for
// ANSI_CHARSET, not the default.
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define HANGUL_CHARSET 129
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define OEM_CHARSET 255

// The precision and quality defaults are all 0, so a zero-filled LOGFONTW picks them.
// CLIP_LH_ANGLES is 0x10.
#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define OUT_TT_ONLY_PRECIS 7
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_LH_ANGLES (1 << 4)
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4

// Pitch takes the low bits of lfPitchAndFamily, and family is shifted into bits 4 to 6. For
// example, FIXED_PITCH | FF_MODERN is 1 | 0x30 = 0x31, and v & 0xF0 gives the family back.
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE (0 << 4)
#define FF_ROMAN (1 << 4)
#define FF_SWISS (2 << 4)
#define FF_MODERN (3 << 4)
#define FF_SCRIPT (4 << 4)
#define FF_DECORATIVE (5 << 4)

// Bits for TEXTMETRICW's tmPitchAndFamily, combined with |.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08

// Bits that FONTENUMPROCW receives as fontType.
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

// Bits for ntmFlags in NEWTEXTMETRICW.
#define NTM_ITALIC 0x00000001
#define NTM_BOLD 0x00000020
#define NTM_REGULAR 0x00000040

// TA_CENTER (6) contains TA_RIGHT's bit 2, and TA_BASELINE (24) contains TA_BOTTOM's bit 8. So
// align & TA_RIGHT is also true for centred text. Mask and compare instead, as in (align & 6) ==
// TA_CENTER and (align & 24) == TA_BOTTOM. For example, TA_BASELINE | TA_CENTER | TA_UPDATECP is
// 31.
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

// Bits for the options of ExtTextOutW, which act on its rect argument.
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// Modes for SetBkMode.
#define TRANSPARENT 1
#define OPAQUE 2

// ---- palettes ---------------------------------------------------------------------------------
typedef struct tagPALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
} PALETTEENTRY, *PPALETTEENTRY, *LPPALETTEENTRY;

// palPalEntry is declared with one entry, but n entries need 4 + 4*n bytes, such as 1028 for 256.
// palNumEntries gives the count that follows.
typedef struct tagLOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
} LOGPALETTE, *PLOGPALETTE, *LPLOGPALETTE;

// Bits for peFlags in PALETTEENTRY.
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

// ---- raster operations, modes -----------------------------------------------------------------
#define SRCCOPY 0x00CC0020
// Raster codes go whole into the rop argument of BitBlt, StretchBlt, PatBlt and StretchDIBits.
// Every code listed stays within the low 24 bits.
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
#define PATCOPY 0x00F00021
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062
// These flags use bits 31 and 30, above every raster code here, so they are OR'ed onto a code.
#define NOMIRRORBITMAP 0x80000000
#define CAPTUREBLT 0x40000000
// Moves bits 16 to 23 of back into the top byte and ORs in fore. For example, MAKEROP4(SRCCOPY,
// PATCOPY) shifts 0x00F00021 to 0xF0002100, masks that to 0xF0000000 and ORs in 0x00CC0020, giving
// 0xF0CC0020.
#define MAKEROP4(fore, back) (DWORD)((((back) << 8) & 0xFF000000) | (fore))

// Mix modes for SetROP2, numbered 1 to 16, so 0 is none of them.
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Modes for SetStretchBltMode. Each STRETCH_ name is an alias with the same value as the name
// beside it.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE

// Modes for SetMapMode, numbered 1 to 8. MM_TEXT is 1, so 0 is no mode.
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

// ---- objects ----------------------------------------------------------------------------------
#define WHITE_BRUSH 0
// Indices for GetStockObject run from 0 to 19, with 9 unused. HOLLOW_BRUSH is the same index as
// NULL_BRUSH.
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

// Results of GetObjectType. 4 and 9 have no name here.
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

// ---- device capabilities ----------------------------------------------------------------------
#define DRIVERVERSION 0
// Indices for GetDeviceCaps, not bits. They are even numbers up to 44, then 88 and 90, then larger
// values.
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
#define VREFRESH 116
#define DESKTOPVERTRES 117
#define DESKTOPHORZRES 118

// A possible answer for the TECHNOLOGY query.
#define DT_RASDISPLAY 1

// Bits in the RASTERCAPS answer, tested one at a time, as in GetDeviceCaps(dc, RASTERCAPS) &
// RC_STRETCHBLT.
#define RC_BITBLT 0x0001
#define RC_BITMAP64 0x0008
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_BIGFONT 0x0400
#define RC_STRETCHBLT 0x0800
#define RC_STRETCHDIB 0x2000

extern "C" {

// ---- device contexts --------------------------------------------------------------------------
HDC WINAPI CreateCompatibleDC(HDC dc);
// CreateDCW and CreateICW take the same arguments, including an optional DEVMODEW.
HDC WINAPI CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const DEVMODEW* mode);
HDC WINAPI CreateICW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const DEVMODEW* mode);
// Releases a context from CreateCompatibleDC, CreateDCW or CreateICW.
BOOL WINAPI DeleteDC(HDC dc);
// The int that SaveDC returns is the value RestoreDC takes back.
int WINAPI SaveDC(HDC dc);
BOOL WINAPI RestoreDC(HDC dc, int savedDc);
// Returns the object of the same kind that was selected before. Keep it and select it back before
// calling DeleteObject on the new one.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type);
int WINAPI GetDeviceCaps(HDC dc, int index);
// Each Set call returns the earlier value. The colour calls use CLR_INVALID for failure.
COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
COLORREF WINAPI GetTextColor(HDC dc);
COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
COLORREF WINAPI GetBkColor(HDC dc);
int WINAPI SetBkMode(HDC dc, int mode);
int WINAPI GetBkMode(HDC dc);
int WINAPI SetROP2(HDC dc, int rop2);
int WINAPI GetROP2(HDC dc);
int WINAPI SetStretchBltMode(HDC dc, int mode);
int WINAPI GetStretchBltMode(HDC dc);
UINT WINAPI SetTextAlign(HDC dc, UINT align);
UINT WINAPI GetTextAlign(HDC dc);
int WINAPI SetPolyFillMode(HDC dc, int mode);
int WINAPI GetPolyFillMode(HDC dc);
// Set the colours that the stock DC_BRUSH and DC_PEN draw with while selected.
COLORREF WINAPI SetDCBrushColor(HDC dc, COLORREF color);
COLORREF WINAPI SetDCPenColor(HDC dc, COLORREF color);
BOOL WINAPI SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI GetCurrentPositionEx(HDC dc, LPPOINT position);
BOOL WINAPI GdiFlush(void);

// ---- coordinate mapping -----------------------------------------------------------------------
int WINAPI SetMapMode(HDC dc, int mode);
int WINAPI GetMapMode(HDC dc);
// The window and viewport extents and origins set below are what LPtoDP and DPtoLP convert
// between. Each Set or Offset call can return the old value through previous.
BOOL WINAPI SetWindowExtEx(HDC dc, int x, int y, LPSIZE previous);
BOOL WINAPI SetViewportExtEx(HDC dc, int x, int y, LPSIZE previous);
BOOL WINAPI SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI OffsetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI OffsetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI GetWindowExtEx(HDC dc, LPSIZE extent);
BOOL WINAPI GetViewportExtEx(HDC dc, LPSIZE extent);
BOOL WINAPI GetWindowOrgEx(HDC dc, LPPOINT origin);
BOOL WINAPI GetViewportOrgEx(HDC dc, LPPOINT origin);
// LPtoDP and DPtoLP convert count points in place in the array passed to them.
BOOL WINAPI LPtoDP(HDC dc, LPPOINT points, int count);
BOOL WINAPI DPtoLP(HDC dc, LPPOINT points, int count);

// ---- clipping ---------------------------------------------------------------------------------
int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
// Return the region codes ERROR to COMPLEXREGION.
int WINAPI GetClipBox(HDC dc, LPRECT box);
int WINAPI SelectClipRgn(HDC dc, HRGN region);
// Region handles are released with DeleteObject.
HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
HRGN WINAPI CreateRectRgnIndirect(const RECT* rect);

// ---- objects ----------------------------------------------------------------------------------
HGDIOBJ WINAPI GetStockObject(int index);
BOOL WINAPI DeleteObject(HGDIOBJ object);
// Copies up to size bytes of the object's record into buffer, for example a 32-byte BITMAP or a
// 92-byte LOGFONTW.
int WINAPI GetObjectW(HANDLE object, int size, LPVOID buffer);
DWORD WINAPI GetObjectType(HGDIOBJ object);

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                            const VOID* bits);
HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height);
// Returns, through bits, a pointer to the section's pixel memory. usage takes a DIB_ value.
HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, VOID** bits,
                                HANDLE section, DWORD offset);
// With init set to CBM_INIT, bits and info give the starting pixels.
HBITMAP WINAPI CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const VOID* bits,
                              const BITMAPINFO* info, UINT usage);
// start and lines choose the range of scan lines to copy.
int WINAPI GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info,
                     UINT usage);
int WINAPI SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const VOID* bits,
                     const BITMAPINFO* info, UINT usage);

HPEN WINAPI CreatePen(int style, int width, COLORREF color);
HPEN WINAPI CreatePenIndirect(const LOGPEN* pen);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush);
HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap);

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* font);
HFONT WINAPI CreateFontW(int height, int width, int escapement, int orientation, int weight,
                         DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                         DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                         DWORD pitchAndFamily, LPCWSTR face);

// Takes a LOGPALETTE sized for palNumEntries entries.
HPALETTE WINAPI CreatePalette(const LOGPALETTE* palette);
HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT WINAPI RealizePalette(HDC dc);
UINT WINAPI GetSystemPaletteEntries(HDC dc, UINT start, UINT count, LPPALETTEENTRY entries);
UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries);
UINT WINAPI GetNearestPaletteIndex(HPALETTE palette, COLORREF color);

// ---- drawing ----------------------------------------------------------------------------------
BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                   int sourceY, DWORD rop);
// The source rectangle is scaled to the destination size under the mode set by SetStretchBltMode.
BOOL WINAPI StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                       int sourceY, int sourceWidth, int sourceHeight, DWORD rop);
// Has no source context, so it draws with the pattern and destination only.
BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// Draws from pixel memory described by info instead of from a source context. usage takes a DIB_
// value.
int WINAPI StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                         int sourceWidth, int sourceHeight, const VOID* bits,
                         const BITMAPINFO* info, UINT usage, DWORD rop);
COLORREF WINAPI GetPixel(HDC dc, int x, int y);
COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color);
// MoveToEx sets the current position, and LineTo draws from that position and moves it to the end
// point.
BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI LineTo(HDC dc, int x, int y);
// Polyline and Polygon read count points. Polygon fills under the mode set by SetPolyFillMode.
BOOL WINAPI Polyline(HDC dc, const POINT* points, int count);
BOOL WINAPI Polygon(HDC dc, const POINT* points, int count);
BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom);

// ---- text -------------------------------------------------------------------------------------
BOOL WINAPI TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
// count is a UINT here but an int in TextOutW. advances can give one advance for each character.
BOOL WINAPI ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                        UINT count, const INT* advances);
BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
BOOL WINAPI GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics);
// size counts WCHARs in face.
int WINAPI GetTextFaceW(HDC dc, int size, LPWSTR face);
int WINAPI EnumFontFamiliesW(HDC dc, LPCWSTR family, FONTENUMPROCW proc, LPARAM data);

} // extern "C"

// ==== drawing calls of the user library =======================================================

#define DT_TOP 0x00000000
// DT_TOP and DT_LEFT are 0, the defaults, so they can't be tested with &. A format with neither
// DT_CENTER nor DT_RIGHT is left-aligned.
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
// With this bit set, DrawTextW measures the text into rect.
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_END_ELLIPSIS 0x00008000

// Indices for GetSysColor and GetSysColorBrush run from 0 to 30, with 25 unused. The 3D names at
// the end are aliases for earlier values.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT

// DI_NORMAL is DI_MASK | DI_IMAGE, which is 3.
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_DEFAULTSIZE 0x0008

// Values for the type argument of LoadImageW.
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define IMAGE_ENHMETAFILE 3

// Bits for the flags of LoadImageW. LR_DEFAULTCOLOR is 0, so it sets nothing.
#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
#define LR_LOADFROMFILE 0x00000010
#define LR_DEFAULTSIZE 0x00000040
#define LR_CREATEDIBSECTION 0x00002000
#define LR_SHARED 0x00008000

// MAKEINTRESOURCEW turns the numbers 32512 to 32516 into pointer-typed names. IDI_WARNING,
// IDI_ERROR and IDI_INFORMATION reuse three of them.
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define IDI_HAND MAKEINTRESOURCEW(32513)
#define IDI_QUESTION MAKEINTRESOURCEW(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEW(32515)
#define IDI_ASTERISK MAKEINTRESOURCEW(32516)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

// CreateIconIndirect builds an icon from this record, and GetIconInfo fills it from an icon.
// hbmMask and hbmColor are bitmap handles.
typedef struct _ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
} ICONINFO, *PICONINFO;

extern "C" {

int WINAPI DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);
int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL WINAPI DrawFocusRect(HDC dc, const RECT* rect);
// flags take DI_ bits.
BOOL WINAPI DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step,
                       HBRUSH flickerFreeBrush, UINT flags);
DWORD WINAPI GetSysColor(int index);
HBRUSH WINAPI GetSysColorBrush(int index);
HBITMAP WINAPI LoadBitmapW(HINSTANCE instance, LPCWSTR name);
HANDLE WINAPI LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height,
                         UINT flags);
HICON WINAPI CreateIconIndirect(PICONINFO info);
BOOL WINAPI GetIconInfo(HICON icon, PICONINFO info);
// Releases an icon handle, such as one from CreateIconIndirect.
BOOL WINAPI DestroyIcon(HICON icon);

} // extern "C"
