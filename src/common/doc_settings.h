// The private settings record: every document setting of the plug-ins, carried behind the
// public DEVMODE, stored inside favourites and edited by the document pages. Its 3384 bytes
// are a persisted format, the same in every build: every field sits at a fixed offset.
#pragma once

#include "watermark_record.h"

#include <windef.h>

#include <cstddef>
#include <cstdint>

// The record's byte size. It is reported for OEMDM_SIZE, written into Size by the header stamp and
// enforced on the struct by a static_assert below, so changing it changes the persisted format.
inline constexpr uint32_t kDocSettingsSize = 3384;
inline constexpr uint32_t kDocSettingsVersion = 1;
// Exactly four characters with no terminating zero, so Signature holds no terminator and cannot be
// handled as a C string.
inline constexpr char kDocSettingsSignature[4] = {'S', 'P', 'L', 'X'};

// Both font-table row arrays have 25 rows; a Count above 25 is clamped to 25 when rows are
// compared.
inline constexpr int kFontSubstitutionRows = 25;
inline constexpr int kFontFaceBytes = 32;

#pragma pack(push, 1)

// A colour profile name block: a name of at most 30 characters and a second name.
struct ProfileNameBlock {
    // The 46 WCHARs make 92 bytes, as asserted below; with no padding under pack(1), resizing
    // either array moves every later field.
    WCHAR Name[31];
    WCHAR SecondName[15];
};

// TrueType faces and the printer fonts that replace them.
struct FontSubstitutionTable {
    // 25 rows of 32 bytes, 800 bytes from offset 1132; compares read at most 32 bytes of a row.
    char TrueTypeNames[kFontSubstitutionRows][kFontFaceBytes];
    // One byte per row at 1932..1956; the settings copy keeps the destination's ids.
    uint8_t DeviceFontIds[kFontSubstitutionRows];
    char DeviceNames[kFontSubstitutionRows][kFontFaceBytes];
    // Number of used rows; rows at and past it are not compared. It sits at odd offset 2757.
    uint16_t Count;
    // Sum of the 32 bytes of each used TrueType name field taken as signed bytes.
    int32_t NameSums[kFontSubstitutionRows];
};

// Packed to byte alignment so each field lands at the offset asserted below. Many multi-byte
// fields therefore sit at odd offsets (ZoomNum at 45, UserPaper_Width at 317). Code that compares
// or copies ranges works on raw bytes at these offsets, so field order and sizes must not change.
struct DocSettings {
    // Header.
    uint32_t Size;
    // The four signature characters with no terminator.
    char Signature[4];
    uint32_t Version;
    // Last field of the 16-byte header; CopySettingsFields starts at offset 16, so the header,
    // this field included, keeps the destination's values.
    uint32_t RgbImageMode;

    // Paper, source, copies.
    int16_t PaperSize;
    int16_t PaperWidth;
    int16_t PaperLength;
    int16_t PaperMargins[4]; // left, top, right, bottom
    // 357 or 356 means output on the document's own paper, and then OutPaperWidth and
    // OutPaperLength are left out of comparison; 256 brings OutUserPaper into it.
    int16_t OutPaperSize;
    int16_t OutPaperWidth;
    int16_t OutPaperLength;
    // Sign-extended when the defaults step copies it into dmMediaType.
    int16_t PaperType;
    int16_t InTray;
    uint16_t Copies;
    // Set to 1 when defaults are filled and an output DEVMODE is present.
    uint8_t Collate;
    uint8_t Orientation;
    uint8_t Zoom;
    int16_t ZoomNum;
    uint8_t BasicsExtraFlag;
    uint8_t JobRetention;
    uint8_t Reserved49;
    // 65 WCHARs, 130 bytes: the widest UTF-16 field, which sets the size of the scratch buffers
    // that the comparison copies UTF-16 fields into.
    WCHAR ReservedText50[65];
    char ReservedText180[5];
    uint8_t Reserved185;
    uint8_t Reserved186;
    char ReservedText187[129];
    // User paper is compared only while PaperSize is 256; when defaults are filled, the Inch
    // fields are recomputed from Width and Length by TenthMmToHundredthInch.
    uint8_t UserPaper_Unit;
    int16_t UserPaper_Width;
    int16_t UserPaper_Length;
    int16_t UserPaper_WidthInch;
    int16_t UserPaper_LengthInch;
    // Compared only while OutPaperSize is 256; its Inch fields are derived the same way as
    // UserPaper's.
    uint8_t OutUserPaper_Unit;
    int16_t OutUserPaper_Width;
    int16_t OutUserPaper_Length;
    int16_t OutUserPaper_WidthInch;
    int16_t OutUserPaper_LengthInch;

    // Layout and finishing position.
    uint8_t BindingCorner;
    uint8_t BindingEdge;
    // Set by the defaults to whether BindShift_Front equals BindShift_Back.
    uint8_t BindShiftSame;
    uint8_t Reserved337;
    int16_t BindShift_Front;
    int16_t BindShift_Back;
    // Derived by TenthMmToThousandthInch, a finer unit than the TenthMmToHundredthInch used for
    // the image shifts.
    int16_t BindShift_FrontInch;
    int16_t BindShift_BackInch;
    uint8_t Nup;
    uint8_t DoubleSides;
    uint8_t Rotate180;
    uint8_t Reserved349;
    uint8_t NupStyle;
    uint8_t BorderLine;
    uint8_t Reserved352[3];
    int16_t ImgShift_FrontH;
    int16_t ImgShift_FrontV;
    int16_t ImgShift_BackH;
    int16_t ImgShift_BackV;
    // Ordered FrontH, FrontV, BackH, BackV, each derived from its metric field when defaults are
    // filled.
    int16_t ImgShift_Inch[4];

    // Covers, separator page, transparency interleave, overlay.
    uint8_t FrontCover;
    // Each flag byte is followed by its tray word, so the trays alternate between even and odd
    // offsets (372, 375, 378, 381).
    int16_t FCoverTray;
    uint8_t BackCover;
    int16_t BCoverTray;
    uint8_t SeparatePage;
    int16_t SeparatePageTray;
    uint8_t OHP_Interleave;
    int16_t OHPIntTray;
    // Bytes 383..385, this flag and the following word, keep the destination's values when
    // CopySettingsFields copies a record.
    uint8_t OverlayCreate;
    int16_t OverlayReserved384;
    // Compared case-insensitively, within 16 bytes.
    char OverlayName[16];
    uint8_t Ovl_Pages;
    // Byte 403 is also kept at the destination's value by CopySettingsFields.
    uint8_t Ovl_Placement;

    // Watermark.
    uint16_t Watermark;
    uint8_t WM_FirstPage;
    uint8_t WM_Transparent;
    // 220 bytes, 408..627; its Name, Text and FontFace are compared as bounded UTF-16 text, and
    // Style through Frame as bytes.
    struct WatermarkRecord WatermarkRecord; // the chosen watermark
    uint8_t WM_Repeat;

    // Colour and quality.
    uint8_t SelectColor;
    uint8_t IcmMode;
    uint8_t Reserved631[10];
    uint8_t IcmMethod;
    uint8_t IcmIntent;
    uint8_t ResolutionIndex;
    // When defaults are filled, ResolutionX feeds dmPrintQuality and ResolutionY feeds
    // dmYResolution.
    int16_t ResolutionX;
    int16_t ResolutionY;
    int16_t ResolutionExtra;
    int16_t ResolutionBits;
    int16_t Text_RGBProf;
    int16_t Img_RGBProf;
    int16_t Graph_RGBProf;
    // Each block's Name and SecondName are compared as separate bounded UTF-16 texts.
    ProfileNameBlock Text_RGBProfName;
    ProfileNameBlock Img_RGBProfName;
    ProfileNameBlock Graph_RGBProfName;
    int16_t SimulationProf;
    ProfileNameBlock SimulationProfName;
    int16_t DestinationProf;
    ProfileNameBlock DestinationProfName;
    // Kept at the destination's value by CopySettingsFields, yet compared by SameDocSettings.
    uint8_t Reserved1122;
    uint8_t Reserved1123[7];
    uint8_t FontSubstitute;
    uint8_t FontDownload;
    // 1727 bytes, 1132..2858.
    FontSubstitutionTable FontTable;

    // Custom and server-form paper, reserved flags, favourite identity.
    int16_t FormWidth;
    int16_t FormLength;
    uint8_t ReservedFlags2863[7];
    int16_t Reserved2870;
    int16_t Reserved2872;
    uint8_t LandscapeRotation;
    uint8_t Reserved2875;
    // The favourite's name is left out of comparison together with EasySetKind, so records that
    // differ only in these compare equal.
    char EasySetName[64];
    uint8_t EasySetKind;
    // Pads the record so the job block starts at 2944; kept by CopySettingsFields and not
    // compared.
    uint8_t Padding2941[3];

    // Job block.
    uint8_t JobOffset;
    uint8_t OutTray;
    uint8_t Authentication;
    uint8_t UserKind;
    // Compared as bounded text of 193 bytes, unlike the password fields, which are compared byte
    // for byte.
    char UserName[193]; // UTF-8
    uint8_t UserPassword[65];
    uint8_t DepartmentManagement;
    char DepartmentName[9];
    uint8_t DepartmentPassword[9];
    // Not compared.
    uint8_t Reserved3225[9];
    uint8_t SecuredJobPassword[9];
    char BoxFileName[91]; // UTF-8
    char BoxNumber[10];
    uint8_t Staple;
    uint8_t Fold;
    uint8_t Punch;
    uint8_t Exposure;
    uint8_t QualityAdjustMode;
    uint8_t GlossyMode;
    uint8_t ColorMatch_Simple;
    uint8_t ColorMatch_Photo;
    uint8_t ColorMatch_Text;
    uint8_t PureBlack_Simple;
    uint8_t PureBlack_Photo;
    uint8_t PureBlack_Text;
    uint8_t Screen_Simple;
    uint8_t Screen_Photo;
    uint8_t Screen_Text;
    uint8_t Smoothing_Simple;
    uint8_t Smoothing_Photo;
    uint8_t GraphicColorSet;
    uint8_t GraphicScreenSmoothing;
    char SecuredJobId[17];
    // Last byte copied by CopySettingsFields and the last byte of the job block.
    uint8_t CenterErase;
    // Brings the record to 3384 bytes.
    uint8_t Padding3381[3];
};

#pragma pack(pop)

// The job block spans JobOffset .. CenterErase.
inline constexpr size_t kJobBlockOffset = 2944;
// 3380 + 1 - 2944 = 437, as the last assert in this file checks.
inline constexpr size_t kJobBlockSize = 437;

// Paper ids with a meaning of their own.
inline constexpr int16_t kPaperLetter = 1;
inline constexpr int16_t kPaperA4 = 9;
inline constexpr int16_t kPaperUser = 256;
inline constexpr int16_t kOutPaperOriginal = 357;    // output on the document's own paper
inline constexpr int16_t kOutPaperOriginalAlt = 356; // second code of the same meaning
// Tested as a bit, not a range: 0x1003 has the bit set and is server form 3, while kPaperUser
// (0x100) does not have it.
inline constexpr int16_t kServerFormBit = 0x1000;    // 0x1000 + n: server form n

// Binding edges.
inline constexpr uint8_t kBindAuto = 0;
inline constexpr uint8_t kBindLeft = 1;
inline constexpr uint8_t kBindTop = 2;
inline constexpr uint8_t kBindRight = 3;
// Binding corner codes that no recomputation touches.
inline constexpr uint8_t kBindingCornerFree = 10;

// N-up codes.
inline constexpr uint8_t kNup2 = 1;
inline constexpr uint8_t kNup6 = 3;
inline constexpr uint8_t kNupBooklet = 6;

inline constexpr uint8_t kOrientationPortrait = 1;
inline constexpr uint8_t kOrientationLandscape = 2;

// A size mismatch here stops the build before a wrong layout reaches persisted records.
static_assert(sizeof(ProfileNameBlock) == 92);
static_assert(sizeof(FontSubstitutionTable) == 1727);
static_assert(sizeof(DocSettings) == kDocSettingsSize);

// Every offset of the persisted layout.
static_assert(offsetof(DocSettings, Signature) == 4);
static_assert(offsetof(DocSettings, Version) == 8);
static_assert(offsetof(DocSettings, RgbImageMode) == 12);
static_assert(offsetof(DocSettings, PaperSize) == 16);
static_assert(offsetof(DocSettings, PaperWidth) == 18);
static_assert(offsetof(DocSettings, PaperLength) == 20);
static_assert(offsetof(DocSettings, PaperMargins) == 22);
static_assert(offsetof(DocSettings, OutPaperSize) == 30);
static_assert(offsetof(DocSettings, OutPaperWidth) == 32);
static_assert(offsetof(DocSettings, OutPaperLength) == 34);
static_assert(offsetof(DocSettings, PaperType) == 36);
static_assert(offsetof(DocSettings, InTray) == 38);
static_assert(offsetof(DocSettings, Copies) == 40);
static_assert(offsetof(DocSettings, Collate) == 42);
static_assert(offsetof(DocSettings, Orientation) == 43);
static_assert(offsetof(DocSettings, Zoom) == 44);
static_assert(offsetof(DocSettings, ZoomNum) == 45);
static_assert(offsetof(DocSettings, BasicsExtraFlag) == 47);
static_assert(offsetof(DocSettings, JobRetention) == 48);
static_assert(offsetof(DocSettings, Reserved49) == 49);
static_assert(offsetof(DocSettings, ReservedText50) == 50);
static_assert(offsetof(DocSettings, ReservedText180) == 180);
static_assert(offsetof(DocSettings, Reserved185) == 185);
static_assert(offsetof(DocSettings, Reserved186) == 186);
static_assert(offsetof(DocSettings, ReservedText187) == 187);
static_assert(offsetof(DocSettings, UserPaper_Unit) == 316);
static_assert(offsetof(DocSettings, UserPaper_Width) == 317);
static_assert(offsetof(DocSettings, UserPaper_Length) == 319);
static_assert(offsetof(DocSettings, UserPaper_WidthInch) == 321);
static_assert(offsetof(DocSettings, UserPaper_LengthInch) == 323);
static_assert(offsetof(DocSettings, OutUserPaper_Unit) == 325);
static_assert(offsetof(DocSettings, OutUserPaper_Width) == 326);
static_assert(offsetof(DocSettings, OutUserPaper_Length) == 328);
static_assert(offsetof(DocSettings, OutUserPaper_WidthInch) == 330);
static_assert(offsetof(DocSettings, OutUserPaper_LengthInch) == 332);
static_assert(offsetof(DocSettings, BindingCorner) == 334);
static_assert(offsetof(DocSettings, BindingEdge) == 335);
static_assert(offsetof(DocSettings, BindShiftSame) == 336);
static_assert(offsetof(DocSettings, Reserved337) == 337);
static_assert(offsetof(DocSettings, BindShift_Front) == 338);
static_assert(offsetof(DocSettings, BindShift_Back) == 340);
static_assert(offsetof(DocSettings, BindShift_FrontInch) == 342);
static_assert(offsetof(DocSettings, BindShift_BackInch) == 344);
static_assert(offsetof(DocSettings, Nup) == 346);
static_assert(offsetof(DocSettings, DoubleSides) == 347);
static_assert(offsetof(DocSettings, Rotate180) == 348);
static_assert(offsetof(DocSettings, Reserved349) == 349);
static_assert(offsetof(DocSettings, NupStyle) == 350);
static_assert(offsetof(DocSettings, BorderLine) == 351);
static_assert(offsetof(DocSettings, Reserved352) == 352);
static_assert(offsetof(DocSettings, ImgShift_FrontH) == 355);
static_assert(offsetof(DocSettings, ImgShift_FrontV) == 357);
static_assert(offsetof(DocSettings, ImgShift_BackH) == 359);
static_assert(offsetof(DocSettings, ImgShift_BackV) == 361);
static_assert(offsetof(DocSettings, ImgShift_Inch) == 363);
static_assert(offsetof(DocSettings, FrontCover) == 371);
static_assert(offsetof(DocSettings, FCoverTray) == 372);
static_assert(offsetof(DocSettings, BackCover) == 374);
static_assert(offsetof(DocSettings, BCoverTray) == 375);
static_assert(offsetof(DocSettings, SeparatePage) == 377);
static_assert(offsetof(DocSettings, SeparatePageTray) == 378);
static_assert(offsetof(DocSettings, OHP_Interleave) == 380);
static_assert(offsetof(DocSettings, OHPIntTray) == 381);
static_assert(offsetof(DocSettings, OverlayCreate) == 383);
static_assert(offsetof(DocSettings, OverlayReserved384) == 384);
static_assert(offsetof(DocSettings, OverlayName) == 386);
static_assert(offsetof(DocSettings, Ovl_Pages) == 402);
static_assert(offsetof(DocSettings, Ovl_Placement) == 403);
static_assert(offsetof(DocSettings, Watermark) == 404);
static_assert(offsetof(DocSettings, WM_FirstPage) == 406);
static_assert(offsetof(DocSettings, WM_Transparent) == 407);
static_assert(offsetof(DocSettings, WatermarkRecord) == 408);
static_assert(offsetof(DocSettings, WM_Repeat) == 628);
static_assert(offsetof(DocSettings, SelectColor) == 629);
static_assert(offsetof(DocSettings, IcmMode) == 630);
static_assert(offsetof(DocSettings, Reserved631) == 631);
static_assert(offsetof(DocSettings, IcmMethod) == 641);
static_assert(offsetof(DocSettings, IcmIntent) == 642);
static_assert(offsetof(DocSettings, ResolutionIndex) == 643);
static_assert(offsetof(DocSettings, ResolutionX) == 644);
static_assert(offsetof(DocSettings, ResolutionY) == 646);
static_assert(offsetof(DocSettings, ResolutionExtra) == 648);
static_assert(offsetof(DocSettings, ResolutionBits) == 650);
static_assert(offsetof(DocSettings, Text_RGBProf) == 652);
static_assert(offsetof(DocSettings, Img_RGBProf) == 654);
static_assert(offsetof(DocSettings, Graph_RGBProf) == 656);
static_assert(offsetof(DocSettings, Text_RGBProfName) == 658);
static_assert(offsetof(DocSettings, Img_RGBProfName) == 750);
static_assert(offsetof(DocSettings, Graph_RGBProfName) == 842);
static_assert(offsetof(DocSettings, SimulationProf) == 934);
static_assert(offsetof(DocSettings, SimulationProfName) == 936);
static_assert(offsetof(DocSettings, DestinationProf) == 1028);
static_assert(offsetof(DocSettings, DestinationProfName) == 1030);
static_assert(offsetof(DocSettings, Reserved1122) == 1122);
static_assert(offsetof(DocSettings, Reserved1123) == 1123);
static_assert(offsetof(DocSettings, FontSubstitute) == 1130);
static_assert(offsetof(DocSettings, FontDownload) == 1131);
static_assert(offsetof(DocSettings, FontTable) == 1132);
static_assert(offsetof(DocSettings, FontTable.DeviceFontIds) == 1932);
static_assert(offsetof(DocSettings, FontTable.DeviceNames) == 1957);
static_assert(offsetof(DocSettings, FontTable.Count) == 2757);
static_assert(offsetof(DocSettings, FontTable.NameSums) == 2759);
static_assert(offsetof(DocSettings, FormWidth) == 2859);
static_assert(offsetof(DocSettings, FormLength) == 2861);
static_assert(offsetof(DocSettings, ReservedFlags2863) == 2863);
static_assert(offsetof(DocSettings, Reserved2870) == 2870);
static_assert(offsetof(DocSettings, Reserved2872) == 2872);
static_assert(offsetof(DocSettings, LandscapeRotation) == 2874);
static_assert(offsetof(DocSettings, Reserved2875) == 2875);
static_assert(offsetof(DocSettings, EasySetName) == 2876);
static_assert(offsetof(DocSettings, EasySetKind) == 2940);
static_assert(offsetof(DocSettings, Padding2941) == 2941);
static_assert(offsetof(DocSettings, JobOffset) == kJobBlockOffset);
static_assert(offsetof(DocSettings, OutTray) == 2945);
static_assert(offsetof(DocSettings, Authentication) == 2946);
static_assert(offsetof(DocSettings, UserKind) == 2947);
static_assert(offsetof(DocSettings, UserName) == 2948);
static_assert(offsetof(DocSettings, UserPassword) == 3141);
static_assert(offsetof(DocSettings, DepartmentManagement) == 3206);
static_assert(offsetof(DocSettings, DepartmentName) == 3207);
static_assert(offsetof(DocSettings, DepartmentPassword) == 3216);
static_assert(offsetof(DocSettings, Reserved3225) == 3225);
static_assert(offsetof(DocSettings, SecuredJobPassword) == 3234);
static_assert(offsetof(DocSettings, BoxFileName) == 3243);
static_assert(offsetof(DocSettings, BoxNumber) == 3334);
static_assert(offsetof(DocSettings, Staple) == 3344);
static_assert(offsetof(DocSettings, Fold) == 3345);
static_assert(offsetof(DocSettings, Punch) == 3346);
static_assert(offsetof(DocSettings, Exposure) == 3347);
static_assert(offsetof(DocSettings, QualityAdjustMode) == 3348);
static_assert(offsetof(DocSettings, GlossyMode) == 3349);
static_assert(offsetof(DocSettings, ColorMatch_Simple) == 3350);
static_assert(offsetof(DocSettings, ColorMatch_Photo) == 3351);
static_assert(offsetof(DocSettings, ColorMatch_Text) == 3352);
static_assert(offsetof(DocSettings, PureBlack_Simple) == 3353);
static_assert(offsetof(DocSettings, PureBlack_Photo) == 3354);
static_assert(offsetof(DocSettings, PureBlack_Text) == 3355);
static_assert(offsetof(DocSettings, Screen_Simple) == 3356);
static_assert(offsetof(DocSettings, Screen_Photo) == 3357);
static_assert(offsetof(DocSettings, Screen_Text) == 3358);
static_assert(offsetof(DocSettings, Smoothing_Simple) == 3359);
static_assert(offsetof(DocSettings, Smoothing_Photo) == 3360);
static_assert(offsetof(DocSettings, GraphicColorSet) == 3361);
static_assert(offsetof(DocSettings, GraphicScreenSmoothing) == 3362);
static_assert(offsetof(DocSettings, SecuredJobId) == 3363);
static_assert(offsetof(DocSettings, CenterErase) == 3380);
static_assert(offsetof(DocSettings, Padding3381) == 3381);
// Ties the job block constants to the layout: 3380 + 1 == 2944 + 437.
static_assert(offsetof(DocSettings, CenterErase) + 1 == kJobBlockOffset + kJobBlockSize);
