/*
 * Holds the built-in rows of each option table as compile-time arrays and lists them in kTables,
 * each under its capability-file section and with its namesByPosition flag. OptionTableSpecs hands
 * out the whole list in that order, and FindOptionTableSpec picks one table by section name. The
 * row spans point into these static arrays, so they stay valid for the module's lifetime. Row
 * order matters: in the tables named by position, the file's i-th text lands on the i-th row here,
 * whatever that row's id.
 */
#include "option_table_rows.h"

#include <array>
#include <cstring>

namespace qd {
namespace {

// The first 27 rows, up to 220330mm, are reused by kOutPaperSize, so inserting or moving a row
// before that point changes the output sizes too.
constexpr OptionRowSpec kPaperSize[] = {
    {"A3", 8},
    {"A4", 9},
    {"A5", 11},
    {"A6", 70},
    {"B4", 12},
    {"B5", 13},
    {"B6", 88},
    {"12x18inch", 278},
    {"Tabloid", 3},
    {"Legal", 5},
    {"Letter", 1},
    {"Executive", 7},
    {"Statement", 6},
    {"8K", 273},
    {"16K", 274},
    {"JpnPostCard", 43},
    {"4x6PostCard", 281},
    {"Envelope10", 20},
    {"EnvelopeC5", 28},
    {"EnvelopeB5", 34},
    {"EnvelopeDL", 27},
    {"EnvelopeMonarch", 37},
    {"8x13", 271},
    {"8qtr13", 282},
    {"8half13", 14},
    {"8hq13qtr", 283},
    {"220330mm", 280},
    {"A3F", 266},
    {"A4F", 284},
    {"A5F", 285},
    {"B4F", 286},
    {"B5F", 287},
    {"TabloidF", 288},
    {"LetterF", 290},
    {"StatementF", 291},
    {"UserPaper", 256},
};
// The output sizes: the original size, the papers from A3 to 220330mm, the wide sizes of
// the F papers, the half sheets and the output user size.
constexpr OptionRowSpec kOutPaperTail[] = {
    {"A3Wide", 266},        {"A4Wide", 284},      {"A5Wide", 285},        {"B4Wide", 286},
    {"B5Wide", 287},        {"TabloidWide", 288}, {"LetterWide", 290},    {"StatementWide", 291},
    {"Half12x18inch", 292}, {"HalfLegal", 293},   {"HalfStatement", 294}, {"OutUserPaper", 256},
};
// Count of kPaperSize rows, from A3 to 220330mm, that are copied into the output sizes. It leaves
// out the F papers and UserPaper, whose ids reappear as the Wide rows and OutUserPaper.
constexpr size_t kStandardPapers = 27;
// Built at compile time with 1 + 27 + 12 = 40 rows: UsePaperSize first, then the standard papers,
// then the tail. A count larger than kPaperSize would read past that array, which stops constant
// evaluation and so the build.
constexpr auto kOutPaperSize = [] {
    // The two loops below write every one of the 40 slots; the {} only gives them a starting
    // value.
    std::array<OptionRowSpec, 1 + kStandardPapers + std::size(kOutPaperTail)> rows{};
    rows[0] = {"UsePaperSize", 357};
    for (size_t i = 0; i < kStandardPapers; ++i)
        rows[1 + i] = kPaperSize[i];
    for (size_t i = 0; i < std::size(kOutPaperTail); ++i)
        rows[1 + kStandardPapers + i] = kOutPaperTail[i];
    return rows;
}();
// Ids are not in row order (InTrayAuto 7 first, InTrayManual 4 last). The same tray ids recur in
// the cover and OHP-interleave tray tables.
constexpr OptionRowSpec kInTray[] = {
    {"InTrayAuto", 7}, {"InTray1", 257},   {"InTray2", 258},    {"InTray3", 259},
    {"InTray4", 260},  {"InTrayLCT", 261}, {"InTrayManual", 4},
};
constexpr OptionRowSpec kPaperType[] = {
    {"Plain", 257},      {"Plain_2ndSide", 275},
    {"Special", 271},    {"Envelope", 263},
    {"Letterhead", 270}, {"Single-Side", 272},
    {"Thick1", 266},     {"Thick1_2ndSide", 276},
    {"Thick2", 268},     {"Thick2_2ndSide", 277},
    {"Thick3", 273},     {"Thick3_2ndSide", 278},
    {"ColorPaper", 274}, {"OHP", 260},
};
constexpr OptionRowSpec kOutTray[] = {
    {"OutTrayAuto", 0}, {"OutTray1", 1}, {"OutTray1_5", 11},     {"OutTray2", 2},
    {"OutTray2_6", 12}, {"OutTray3", 3}, {"OutBin1", 14},        {"OutBin2", 15},
    {"OutBin3", 16},    {"OutBin4", 17}, {"OutTrayElevate", 21},
};
constexpr OptionRowSpec kFold[] = {
    {"FoldOFF", 0}, {"Fold_CenterStaple", 1}, {"Fold_Staple", 2}, {"Fold_Fold", 3}};
// This table is named by position, so the file's second text names SecuredJob, id 3, not the row
// with id 1.
constexpr OptionRowSpec kStoreJob[] = {
    {"NoStore", 0}, {"SecuredJob", 3}, {"StoreJob", 1}, {"PrintHold", 2}, {"ProofPrint", 4}};
constexpr OptionRowSpec kNup[] = {{"1up", 0}, {"2up", 1},  {"4up", 2},    {"6up", 3},
                                  {"9up", 4}, {"16up", 5}, {"Booklet", 6}};
constexpr OptionRowSpec kNupStyle[] = {
    {"LeftToRight", 0},    {"RightToLeft", 1},     {"TopToBottom", 2},     {"BottomToTop", 3},
    {"UpperLeft_Rows", 4}, {"UpperLeft_Colum", 5}, {"UpperRight_Rows", 6}, {"UpperRight_Colum", 7},
    {"BookletLeft", 8},    {"BookletRight", 9},    {"BookletTop", 10},     {"BookletBottom", 11},
};
constexpr OptionRowSpec kDoubleSides[] = {{"Simplex", 0}, {"Duplex", 1}};
constexpr OptionRowSpec kBindingEdge[] = {
    {"AutoBind", 0}, {"LeftBind", 1}, {"TopBind", 2}, {"RightBind", 3}};
constexpr OptionRowSpec kFrontCover[] = {
    {"No_FCover", 0}, {"Blank_FCover", 1}, {"Print_FCover", 2}};
constexpr OptionRowSpec kFCoverTray[] = {
    {"FCover_Tray1", 257}, {"FCover_Tray2", 258}, {"FCover_Tray3", 259},
    {"FCover_Tray4", 260}, {"FCover_LCT", 261},   {"FCover_Manual", 4},
};
constexpr OptionRowSpec kBackCover[] = {{"No_BCover", 0}, {"Blank_BCover", 1}, {"Print_BCover", 2}};
constexpr OptionRowSpec kBCoverTray[] = {
    {"BCover_Tray1", 257}, {"BCover_Tray2", 258}, {"BCover_Tray3", 259},
    {"BCover_Tray4", 260}, {"BCover_LCT", 261},   {"BCover_Manual", 4},
};
constexpr OptionRowSpec kOhpInterleave[] = {{"No_OHPInt", 0}, {"Blank_OHPInt", 1}};
constexpr OptionRowSpec kOhpIntTray[] = {
    {"OHPInt_Tray2", 258}, {"OHPInt_Tray3", 259}, {"OHPInt_Tray4", 260}, {"OHPInt_LCT", 261}};
constexpr OptionRowSpec kWatermarkStyle[] = {
    {"WM_Style_R", 1}, {"WM_Style_I", 2}, {"WM_Style_B", 3}, {"WM_Style_BI", 4}};
constexpr OptionRowSpec kWatermarkColor[] = {
    {"WM_Red", 0x000000FF},   {"WM_Yellow", 0x0000FFFF}, {"WM_Blue", 0x00FF0000},
    {"WM_Green", 0x0000FF00}, {"WM_Purple", 0x00FF00FF}, {"WM_Orange", 0x000080FF},
    {"WM_Black", 0},          {"WM_ColorSetting", -1},
};
constexpr OptionRowSpec kWatermarkBox[] = {{"WM_NoBox", 1}, {"WM_Circle", 2}, {"WM_Square", 3}};
constexpr OptionRowSpec kFontDownload[] = {{"FontDownloadAuto", 0},
                                           {"OutlineDownload", 1},
                                           {"BitmapDownload", 2},
                                           {"NativeTTDwonload", 3}};
constexpr OptionRowSpec kStaple[] = {
    {"StapleOFF", 0}, {"Staple1", 1}, {"Staple1Left", 2}, {"Staple1Right", 3}, {"Staple2", 4}};
constexpr OptionRowSpec kPunch[] = {{"PunchOFF", 0}, {"Punch2", 2}, {"Punch3", 3}, {"Punch4", 4}};
constexpr OptionRowSpec kExposure[] = {
    {"Document", 1}, {"Photo", 2}, {"DTP", 3}, {"Web", 4}, {"CAD", 5}};
// Auto comes first with id 10 while the others count from 0. Screen and Smoothing do the same, and
// PureBlack puts its Auto (2) first, so a row's position and its id differ.
constexpr OptionRowSpec kColorMatch[] = {{"ColorMatch_Auto", 10},
                                         {"ColorMatch_Vivid", 0},
                                         {"ColorMatch_Photo", 1},
                                         {"ColorMatch_Colorimetric", 2}};
constexpr OptionRowSpec kPureBlack[] = {
    {"PureBlack_Auto", 2}, {"PureBlack_Off", 0}, {"PureBlack_On", 1}};
constexpr OptionRowSpec kScreen[] = {{"Screen_Auto", 10},
                                     {"Screen_Gradation", 0},
                                     {"Screen_Resolution", 1},
                                     {"Screen_HighResolution", 2}};
constexpr OptionRowSpec kSmoothing[] = {{"Smoothing_Auto", 10},
                                        {"Smoothing_Off", 0},
                                        {"Smoothing_Dark", 1},
                                        {"Smoothing_Medium", 2},
                                        {"Smoothing_Light", 3}};
constexpr OptionRowSpec kGraphic[] = {
    {"Graphic_Auto", 0}, {"Graphic_MatchText", 1}, {"Graphic_MatchPhoto", 2}};

// The first six tables are replaced wholesale by the file's items. The other 23 keep their
// keywords and ids and only take display names. Lookups scan this array in order, so a repeated
// section name would hide its later entry.
constexpr OptionTableSpec kTables[] = {
    {"PaperSize", false, kPaperSize},
    {"OutPaperSize", false, kOutPaperSize},
    {"InTray", false, kInTray},
    {"PaperType", false, kPaperType},
    {"OutTray", false, kOutTray},
    {"Fold", false, kFold},
    {"StoreJob", true, kStoreJob},
    {"Nup", true, kNup},
    {"NupStyle", true, kNupStyle},
    {"DoubleSides", true, kDoubleSides},
    {"BindingEdge", true, kBindingEdge},
    {"FrontCover", true, kFrontCover},
    {"FCoverTray", true, kFCoverTray},
    {"BackCover", true, kBackCover},
    {"BCoverTray", true, kBCoverTray},
    {"OHP_Interleave", true, kOhpInterleave},
    {"OHPIntTray", true, kOhpIntTray},
    {"WM_Style", true, kWatermarkStyle},
    {"WM_Color", true, kWatermarkColor},
    {"WM_Box", true, kWatermarkBox},
    {"FontDownload", true, kFontDownload},
    {"Staple", true, kStaple},
    {"Punch", true, kPunch},
    {"Exposure", true, kExposure},
    {"ColorMatch", true, kColorMatch},
    {"PureBlack", true, kPureBlack},
    {"Screen", true, kScreen},
    {"Smoothing", true, kSmoothing},
    {"Graphic", true, kGraphic},
};

} // namespace

// The span covers all 29 tables in kTables order and refers to the static array, so it outlives
// any caller.
std::span<const OptionTableSpec> OptionTableSpecs() {
    return kTables;
}

// Exact, case-sensitive strcmp; the first match wins. "Nup" finds kNup, while "nup" or an unknown
// section gives null. `section` has to be a zero-terminated string.
const OptionTableSpec* FindOptionTableSpec(const char* section) {
    for (const OptionTableSpec& table : kTables)
        if (strcmp(table.section, section) == 0)
            return &table;
    return nullptr;
}

} // namespace qd
