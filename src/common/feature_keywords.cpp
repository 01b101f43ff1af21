/*
 * Maps each constrained feature keyword to its control kind, its capability-file section if it has
 * one, and its fixed option keywords, all in one constant table of 64 rows. The option lists are
 * separate arrays that rows view through spans, so one list can serve several rows, as the On/Off
 * list does. Compile-time checks pin both the row count and the total of all option counts to the
 * header, so any edit to a row or a list must update those numbers too. FeatureKeywordRows hands
 * out the whole table by position, and FindFeatureKeywords looks up a row by its keyword.
 */
#include "feature_keywords.h"

#include <cstring>

namespace qd {
namespace {

using C = FeatureControl;

// Six check-box rows share this list: DisplayConstMsg, UseServerForm, BorderLine and the three WM_
// flags. It holds both spellings of each state, so each of those rows adds four to the option
// total.
constexpr const char* kOnOff[] = {"Off", "On", "OFF", "ON"};
// Holds 37 paper keywords, and an option's index is its position: A3 is 0, A4 is 1 and UserPaper
// is 36. The F-suffixed entries and 8half13half appear only here, not in the output list.
constexpr const char* kPaperSize[] = {"A3",          "A4",
                                      "A5",          "A6",
                                      "B4",          "B5",
                                      "B6",          "12x18inch",
                                      "Tabloid",     "Legal",
                                      "Letter",      "Executive",
                                      "Statement",   "8K",
                                      "16K",         "JpnPostCard",
                                      "4x6PostCard", "Envelope10",
                                      "EnvelopeC5",  "EnvelopeB5",
                                      "EnvelopeDL",  "EnvelopeMonarch",
                                      "8x13",        "8qtr13",
                                      "8half13",     "8hq13qtr",
                                      "220330mm",    "A3F",
                                      "A4F",         "A5F",
                                      "B4F",         "B5F",
                                      "TabloidF",    "8half13half",
                                      "LetterF",     "StatementF",
                                      "UserPaper"};
// Holds 40 output keywords. UsePaperSize takes index 0, which moves every size shared with the
// paper list up one place (A4 is 2 here but 1 there). The Wide and Half entries appear only here.
constexpr const char* kOutPaperSize[] = {"UsePaperSize",
                                         "A3",
                                         "A4",
                                         "A5",
                                         "A6",
                                         "B4",
                                         "B5",
                                         "B6",
                                         "12x18inch",
                                         "Tabloid",
                                         "Legal",
                                         "Letter",
                                         "Executive",
                                         "Statement",
                                         "8K",
                                         "16K",
                                         "JpnPostCard",
                                         "4x6PostCard",
                                         "Envelope10",
                                         "EnvelopeC5",
                                         "EnvelopeB5",
                                         "EnvelopeDL",
                                         "EnvelopeMonarch",
                                         "8x13",
                                         "8qtr13",
                                         "8half13",
                                         "8hq13qtr",
                                         "220330mm",
                                         "A3Wide",
                                         "A4Wide",
                                         "A5Wide",
                                         "B4Wide",
                                         "B5Wide",
                                         "TabloidWide",
                                         "LetterWide",
                                         "StatementWide",
                                         "Half12x18inch",
                                         "HalfLegal",
                                         "HalfStatement",
                                         "OutUserPaper"};
constexpr const char* kInTray[] = {"InTrayAuto", "InTray1",   "InTray2",     "InTray3",
                                   "InTray4",    "InTrayLCT", "InTrayManual"};
// Plain and the three thick weights are each followed by their _2ndSide keyword, so a second-side
// entry always sits one index after its base type (Thick1 at 6, Thick1_2ndSide at 7).
constexpr const char* kPaperType[] = {
    "Plain",       "Plain_2ndSide",  "Special",        "Envelope", "Letterhead",
    "Single-Side", "Thick1",         "Thick1_2ndSide", "Thick2",   "Thick2_2ndSide",
    "Thick3",      "Thick3_2ndSide", "ColorPaper",     "OHP"};
constexpr const char* kDoubleSides[] = {"Simplex", "Duplex"};
// Booklet comes after the six counts at index 6, so an index cannot be read as a page count.
constexpr const char* kNup[] = {"1up", "2up", "4up", "6up", "9up", "16up", "Booklet"};
constexpr const char* kJobRetention[] = {"NoStore", "SecuredJob", "StoreJob", "PrintHold",
                                         "ProofPrint"};
constexpr const char* kCollate[] = {"CollateOFF", "CollateON"};
constexpr const char* kOpMemory[] = {"0MB", "256MB"};
constexpr const char* kOpHdd[] = {"DisOpHDD", "EnaOpHDD"};
constexpr const char* kPrnModel[] = {"ModelT840", "ModelT840P", "ModelT610", "ModelT610P",
                                     "ModelT720"};
constexpr const char* kOpInTray[] = {"OpInTrayNone", "OpInTray3", "OpInTray34", "OpInTrayLCT"};
constexpr const char* kOpOutTray[] = {"OpOutTrayNone", "OpOutTrayX0", "OpOutTrayX03",
                                      "OpOutTrayX3",   "OpOutTrayX1", "OpOutTrayX13"};
constexpr const char* kOpPunchKit[] = {"OpPunchKitNone", "OpPunchKit807"};
constexpr const char* kJobOffset[] = {"OffsetOFF", "OffsetON"};
// The half-numbered trays sit between the whole-numbered ones, so OutTray1_5 is index 2 and
// OutTray2 is index 3.
constexpr const char* kOutTray[] = {"OutTrayAuto", "OutTray1", "OutTray1_5",    "OutTray2",
                                    "OutTray2_6",  "OutTray3", "OutBin1",       "OutBin2",
                                    "OutBin3",     "OutBin4",  "OutTrayElevate"};
constexpr const char* kStaple[] = {"StapleOFF", "Staple1", "Staple2", "Staple1Left",
                                   "Staple1Right"};
constexpr const char* kFold[] = {"FoldOFF", "Fold_CenterStaple", "Fold_Staple", "Fold_Fold"};
constexpr const char* kPunch[] = {"PunchOFF", "Punch2", "Punch3", "Punch4"};
constexpr const char* kSelectColor[] = {"Color", "Grayscale"};
constexpr const char* kFrontCover[] = {"No_FCover", "Blank_FCover", "Print_FCover"};
constexpr const char* kFCoverTray[] = {"FCover_Tray1", "FCover_Tray2", "FCover_Tray3",
                                       "FCover_Tray4", "FCover_LCT",   "FCover_Manual"};
constexpr const char* kBackCover[] = {"No_BCover", "Blank_BCover", "Print_BCover"};
constexpr const char* kBCoverTray[] = {"BCover_Tray1", "BCover_Tray2", "BCover_Tray3",
                                       "BCover_Tray4", "BCover_LCT",   "BCover_Manual"};
constexpr const char* kZoom[] = {"ZoomAuto", "ZoomManual"};
constexpr const char* kOrientation[] = {"Portrait", "Landscape"};
constexpr const char* kRotate180[] = {"Rotate180OFF", "Rotate180ON"};
constexpr const char* kBindingEdge[] = {"AutoBind", "LeftBind", "TopBind", "RightBind"};
// Holds twelve arrangements: the four Booklet entries come after the eight N-up orders, at indices
// 8 to 11. The two _Colum keywords are compared exactly as written.
constexpr const char* kNupStyle[] = {"LeftToRight",     "RightToLeft",      "TopToBottom",
                                     "BottomToTop",     "UpperLeft_Rows",   "UpperLeft_Colum",
                                     "UpperRight_Rows", "UpperRight_Colum", "BookletLeft",
                                     "BookletRight",    "BookletTop",       "BookletBottom"};
constexpr const char* kOhpInterleave[] = {"No_OHPInt", "Blank_OHPInt"};
constexpr const char* kOhpIntTray[] = {"OHPInt_Tray2", "OHPInt_Tray3", "OHPInt_Tray4",
                                       "OHPInt_LCT"};
// Holds only WM_None. The Watermark row that uses it names its section WaterMark, which differs in
// case from the row keyword.
constexpr const char* kWatermark[] = {"WM_None"};
// Both ColorMatch rows use this list, so it adds eight options to the total.
constexpr const char* kColorMatch[] = {"ColorMatch_Auto", "ColorMatch_Vivid", "ColorMatch_Photo",
                                       "ColorMatch_Colorimetric"};
constexpr const char* kGlossyMode[] = {"GlossyOFF", "GlossyON"};
constexpr const char* kPunchHole2[] = {"DisOpPunchHole2", "EnaOpPunchHole2"};
constexpr const char* kPunchHole3[] = {"DisOpPunchHole3", "EnaOpPunchHole3"};
constexpr const char* kPunchHole4[] = {"DisOpPunchHole4", "EnaOpPunchHole4"};
constexpr const char* kAuthentication[] = {"AuthenOFF", "AuthenON"};
constexpr const char* kDepartment[] = {"DepartmentOFF", "DepartmentON"};
constexpr const char* kMailBinKit[] = {"DisOpMailBinKit", "EnaOpMailBinKit"};
constexpr const char* kSaddleKit[] = {"DisOpSaddleKit", "EnaOpSaddleKit"};
constexpr const char* kOpDuplex[] = {"DisOpDuplex", "EnaOpDuplex"};
constexpr const char* kCenterErase[] = {"CenterEraseOFF", "CenterEraseON"};

// An empty span for number edits and push buttons, which have no option keywords and add nothing
// to the option count.
constexpr std::span<const char* const> kNoOptions{};

// Each row gives the keyword, the control kind, the option section (nullptr when the options are
// built in) and the option list. The section name can differ from the keyword: JobRetention reads
// its items from StoreJob. ColorMatch has two identical consecutive rows. Both count toward the 64
// rows and the option total, FindFeatureKeywords always returns the first, and only
// FeatureKeywordRows reaches the second, by position.
constexpr FeatureKeywords kRows[] = {
    {"PaperSize", C::ComboBox, "PaperSize", kPaperSize},
    {"OutPaperSize", C::ComboBox, "OutPaperSize", kOutPaperSize},
    {"InTray", C::ComboBox, "InTray", kInTray},
    {"PaperType", C::ComboBox, "PaperType", kPaperType},
    {"DoubleSides", C::ComboBox, "DoubleSides", kDoubleSides},
    {"Nup", C::ComboBox, "Nup", kNup},
    {"JobRetention", C::ComboBox, "StoreJob", kJobRetention},
    {"Collate", C::CheckBox, "Collate", kCollate},
    {"OpMemory", C::ComboBox, "OpMemory", kOpMemory},
    {"OpHDD", C::ComboBox, "OpHDD", kOpHdd},
    {"PrnModel", C::ComboBox, "PrnModel", kPrnModel},
    {"OpInTray", C::ComboBox, "OpInTray", kOpInTray},
    {"OpOutTray", C::ComboBox, "OpOutTray", kOpOutTray},
    {"OpPunchKit", C::ComboBox, "OpPunchKit", kOpPunchKit},
    {"JobOffset", C::CheckBox, nullptr, kJobOffset},
    {"OutTray", C::ComboBox, "OutTray", kOutTray},
    {"Staple", C::ComboBox, "Staple", kStaple},
    {"Fold", C::ComboBox, "Fold", kFold},
    {"Punch", C::ComboBox, "Punch", kPunch},
    {"SelectColor", C::RadioGroup, nullptr, kSelectColor},
    {"FrontCover", C::ComboBox, "FrontCover", kFrontCover},
    {"FCoverTray", C::ComboBox, "FCoverTray", kFCoverTray},
    {"BackCover", C::ComboBox, "BackCover", kBackCover},
    {"BCoverTray", C::ComboBox, "BCoverTray", kBCoverTray},
    {"ZoomNum", C::NumberEdit, nullptr, kNoOptions},
    {"Zoom", C::RadioGroup, nullptr, kZoom},
    {"Orientation", C::RadioGroup, nullptr, kOrientation},
    {"UserSetting", C::PushButton, nullptr, kNoOptions},
    {"Copies", C::NumberEdit, nullptr, kNoOptions},
    {"SetNupStyle", C::PushButton, nullptr, kNoOptions},
    {"Rotate180", C::CheckBox, nullptr, kRotate180},
    {"FontSetting", C::PushButton, nullptr, kNoOptions},
    {"BindingEdge", C::ComboBox, "BindingEdge", kBindingEdge},
    {"RefreshOption", C::PushButton, nullptr, kNoOptions},
    {"ZVWC", C::PushButton, nullptr, kNoOptions},
    {"DisplayConstMsg", C::CheckBox, nullptr, kOnOff},
    {"UseServerForm", C::CheckBox, nullptr, kOnOff},
    {"BorderLine", C::CheckBox, nullptr, kOnOff},
    {"NupStyle", C::ComboBox, "NupStyle", kNupStyle},
    {"OHP_Interleave", C::ComboBox, "OHP_Interleave", kOhpInterleave},
    {"OHPIntTray", C::ComboBox, "OHPIntTray", kOhpIntTray},
    {"Watermark", C::ListBox, "WaterMark", kWatermark},
    {"WM_Transparent", C::CheckBox, nullptr, kOnOff},
    {"WM_FirstPage", C::CheckBox, nullptr, kOnOff},
    {"WM_Repeat", C::CheckBox, nullptr, kOnOff},
    {"WM_Add", C::PushButton, nullptr, kNoOptions},
    {"WM_Edit", C::PushButton, nullptr, kNoOptions},
    {"WM_Del", C::PushButton, nullptr, kNoOptions},
    {"ColorMatch", C::ComboBox, "ColorMatch", kColorMatch},
    {"ColorMatch", C::ComboBox, "ColorMatch", kColorMatch},
    {"GlossyMode", C::CheckBox, nullptr, kGlossyMode},
    {"UserPaper_Width", C::NumberEdit, nullptr, kNoOptions},
    {"UserPaper_Length", C::NumberEdit, nullptr, kNoOptions},
    {"OptPunchHole2", C::ComboBox, "OptPunchHole2", kPunchHole2},
    {"OptPunchHole3", C::ComboBox, "OptPunchHole3", kPunchHole3},
    {"OptPunchHole4", C::ComboBox, "OptPunchHole4", kPunchHole4},
    {"Authentication", C::CheckBox, nullptr, kAuthentication},
    {"DepartmentManagement", C::CheckBox, nullptr, kDepartment},
    {"OutUserPaper_Width", C::NumberEdit, nullptr, kNoOptions},
    {"OutUserPaper_Length", C::NumberEdit, nullptr, kNoOptions},
    {"OpMailBinKit", C::ComboBox, "OpMailBinKit", kMailBinKit},
    {"OpSaddleKit", C::ComboBox, "OpSaddleKit", kSaddleKit},
    {"OpDuplex", C::ComboBox, "OpDuplex", kOpDuplex},
    {"CenterErase", C::CheckBox, nullptr, kCenterErase},
};
// Pins the row count that the header documents, so adding or removing a row stops the build until
// the two agree.
static_assert(std::size(kRows) == 64);

// Sums the list sizes over all rows, so a list shared by several rows counts once for each row
// that uses it.
constexpr size_t CountOptions() {
    size_t count = 0;
    for (const FeatureKeywords& row : kRows)
        count += row.options.size();
    return count;
}
// Ties the header's kFeatureOptionCount to the actual lists, so adding a keyword to any list
// without updating 262 stops the build.
static_assert(CountOptions() == kFeatureOptionCount);

} // namespace

// The span views a static array, so it stays valid for the whole program and callers may keep it.
std::span<const FeatureKeywords> FeatureKeywordRows() {
    return kRows;
}

// Scans the 64 rows one by one with a case-sensitive compare: "PaperSize" finds the first row and
// "papersize" finds nothing. The keyword goes straight to strcmp, so it must not be null.
const FeatureKeywords* FindFeatureKeywords(const char* keyword) {
    for (const FeatureKeywords& row : kRows)
        if (strcmp(row.keyword, keyword) == 0)
            return &row;
    return nullptr;
}

} // namespace qd
