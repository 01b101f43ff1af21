/*
 * Builds each page's zero-ended table of control-to-help-context pairs at compile time. It joins
 * the shared document-page rows, the etched lines and the page's own rows, then finds the table
 * and the page context by template id. Help requests open QD.HLP beside this library through
 * WinHelpW: WM_HELP and WM_CONTEXTMENU use the pairs, and PSN_HELP uses the page's context.
 */
#include "page_help.h"

#include "settings/module_state.h"

#include <page_template_ids.h>
#include <prsht.h>

#include <array>

namespace {

constexpr DWORD kNone = kNoHelpContext;
constexpr size_t kPathChars = 260;
constexpr WCHAR kHelpFileName[] = u"QD.HLP";

// Concatenates the parts and leaves one extra zeroed pair at the end, the {0, 0} that ends the
// list. For Basics, parts of 11, 3 and 40 pairs give 55.
template <size_t... N>
constexpr std::array<HelpPair, (N + ...) + 1> Join(const std::array<HelpPair, N>&... parts) {
    std::array<HelpPair, (N + ...) + 1> joined{};
    size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), joined.begin() + at), at += N), ...);
    return joined;
}

// The Easy Set row, view button, Default button, status line, summary pane, picture pane and
// grey frame of the five document pages.
constexpr std::array<HelpPair, 11> DocumentPagePairs(DWORD pane, DWORD paneContext, DWORD frame,
                                                     DWORD summaryContext) {
    // The first eight rows are the same on every page; the summary context, the pane row and the
    // frame id come from the caller.
    return {{{1080, 9560},
             {1081, 9570},
             {1082, 9570},
             {1083, 9580},
             {1084, 9590},
             {1022, 9510},
             {1013, kNone},
             {1014, kNone},
             {1075, summaryContext},
             {pane, paneContext},
             {frame, 9560}}};
}

// These three controls have no help. They are added to every document page except the quality
// page.
constexpr auto kEtchedLines =
    std::to_array<HelpPair>({{1044, kNone}, {1047, kNone}, {1085, kNone}});

constexpr auto kBasicsOwn = std::to_array<HelpPair>({
    {1038, 1010}, {1139, 1010}, {1017, 1020}, {1019, 1030}, {1001, 1040}, {1000, 1040},
    {1142, 1050}, {1024, 1050}, {1025, 1050}, {1069, 1060}, {1175, 1060}, {1176, 1060},
    {1177, 1060}, {1023, 1060}, {1135, 1060}, {1042, 1060}, {1006, 1070}, {1065, 1070},
    {1004, 1070}, {1003, 1080}, {1064, 1080}, {1002, 1080}, {1039, 1090}, {1009, 1090},
    {1010, 1090}, {1078, 1090}, {1066, 1100}, {1008, 1100}, {1222, 1100}, {1012, 1100},
    {1213, 1110}, {1141, 1110}, {1202, 1110}, {1200, 1120}, {1215, 1120}, {1005, 1120},
    {1086, 1130}, {1088, 1130}, {1087, 1130}, {1089, 1150},
});

constexpr auto kLayoutOwn = std::to_array<HelpPair>({
    {1018, 2010}, {1067, 2010}, {1020, 2010}, {1077, 2020}, {1076, 2030}, {1092, 2040},
    {1040, 2050}, {1068, 2050}, {1090, 2050}, {1028, 2060}, {1027, 2060}, {1181, 2070},
    {1182, 2070}, {1183, 2070}, {1184, 2080}, {1185, 2080}, {1186, 2080}, {1187, 2090},
    {1188, 2090}, {1189, 2090}, {1143, 2100},
});

constexpr auto kCoverPageOwn = std::to_array<HelpPair>({
    {1102, 3010},
    {1150, 3010},
    {1103, 3010},
    {1104, 3020},
    {1151, 3020},
    {1105, 3020},
    {1106, 3030},
    {1152, 3030},
    {1107, 3030},
    {1108, 3040},
    {1153, 3040},
    {1109, 3040},
    {1112, 3070},
    {1154, 3070},
    {1113, 3070},
    {1114, 3080},
    {1155, 3080},
    {1115, 3080},
});

constexpr auto kWatermarkOwn = std::to_array<HelpPair>({
    {1160, 5010},
    {1126, 5010},
    {1031, 5030},
    {1030, 5040},
    {1130, 5050},
    {1032, 5060},
    {1161, 5070},
    {1033, 5070},
    {1162, 5080},
    {1034, 5080},
});

constexpr auto kQualityOwn = std::to_array<HelpPair>({
    {1224, 6010},
    {1219, 6010},
    {1201, 6010},
    {1095, 6020},
    {1035, 6020},
    {1036, 6020},
    {1216, 6030},
    {1223, 6030},
    {1203, 6030},
    {1204, 6030},
    {1217, 6030},
    {1218, 6030},
    {1225, 6040},
    {1199, 6040},
    {1101, 6050},
});

constexpr auto kConfigureOwn = std::to_array<HelpPair>({
    {1226, 7010},
    {1062, 7010},
    {1127, 7020},
    {1050, 7020},
    {1051, 7030},
    {1052, 7030},
    {1072, 7040},
    {1037, 7040},
    {1074, 7060},
    {1061, 7060},
    {1013, kNone},
    {1014, kNone},
});

constexpr auto kSettingsOwn = std::to_array<HelpPair>({
    {1227, 7010},
    {1062, 7010},
    {1212, 8040},
    {1063, 8050},
    {1128, 8060},
    {1013, kNone},
    {1014, kNone},
});

constexpr auto kVersionOwn = std::to_array<HelpPair>({
    {1174, kNone},
    {1167, kNone},
    {1168, kNone},
    {1169, kNone},
    {1170, kNone},
    {1171, kNone},
    {1172, kNone},
    {1173, kNone},
});

constexpr auto kBasicsPairs =
    Join(DocumentPagePairs(1131, 9540, 1228, 9550), kEtchedLines, kBasicsOwn);
constexpr auto kLayoutPairs =
    Join(DocumentPagePairs(1131, 9540, 1229, 9550), kEtchedLines, kLayoutOwn);
constexpr auto kCoverPagePairs =
    Join(DocumentPagePairs(1131, 9540, 1230, 9550), kEtchedLines, kCoverPageOwn);
constexpr auto kWatermarkPairs =
    Join(DocumentPagePairs(1026, 9560, 1231, 9560), kEtchedLines, kWatermarkOwn);
// The quality page takes no etched lines.
constexpr auto kQualityPairs = Join(DocumentPagePairs(1132, 6005, 1232, 9550), kQualityOwn);
// Joining a single part adds only the zero pair that ends the list.
constexpr auto kConfigurePairs = Join(kConfigureOwn);
constexpr auto kSettingsPairs = Join(kSettingsOwn);
constexpr auto kVersionPairs = Join(kVersionOwn);

struct PageHelp {
    int templateId;
    DWORD context;
    const HelpPair* pairs;
};

// Each page's own help context and pair list; a template not listed gets context 0 and no pairs.
constexpr PageHelp kPageHelp[] = {
    {IDD_BASICS, 1000, kBasicsPairs.data()},        {IDD_LAYOUT, 2000, kLayoutPairs.data()},
    {IDD_COVER_PAGE, 3000, kCoverPagePairs.data()}, {IDD_WATERMARK, 5000, kWatermarkPairs.data()},
    {IDD_QUALITY, 6000, kQualityPairs.data()},      {IDD_CONFIGURE, 7000, kConfigurePairs.data()},
    {IDD_SETTINGS, 8000, kSettingsPairs.data()},    {IDD_VERSION, 9000, kVersionPairs.data()},
};

const PageHelp* FindPageHelp(int templateId) {
    for (const PageHelp& page : kPageHelp)
        if (page.templateId == templateId)
            return &page;
    return nullptr;
}

// The help file's path: this library's file name with its file part replaced, within the
// path's room.
void HelpFilePath(WCHAR (&path)[kPathChars]) {
    // GetModuleFileNameW returns kPathChars when it truncates, so the terminator is forced into
    // the last slot. A failure returns 0, which leaves an empty path and so just the help file's
    // name.
    DWORD length = GetModuleFileNameW(GetModuleInstance(), path, kPathChars);
    path[length < kPathChars ? length : kPathChars - 1] = 0;
    WCHAR* name = path;
    // CharNextW steps over whole characters; the last backslash or slash marks where the file name
    // starts.
    for (WCHAR* at = path; *at; at = CharNextW(at))
        if (*at == u'\\' || *at == u'/')
            name = at + 1;
    // The copy is bounded by the room left after the directory, less one. A 255-character
    // directory leaves 4, so only 3 characters of the name fit before the terminator.
    lstrcpynW(name, kHelpFileName, static_cast<int>(kPathChars - 1 - (name - path)));
}

} // namespace

DWORD PageHelpContext(int templateId) {
    const PageHelp* page = FindPageHelp(templateId);
    return page ? page->context : 0;
}

const HelpPair* HelpContextPairs(int templateId) {
    const PageHelp* page = FindPageHelp(templateId);
    return page ? page->pairs : nullptr;
}

void ShowHelp(HWND window, UINT command, ULONG_PTR data) {
    WCHAR path[kPathChars];
    HelpFilePath(path);
    WinHelpW(window, path, command, data);
}

BOOL HandleControlHelp(const HelpPair* pairs, UINT message, WPARAM wParam, LPARAM lParam) {
    // The pair list's address travels as WinHelp's data; a template without pairs still opens
    // help, with data 0.
    auto data = reinterpret_cast<ULONG_PTR>(pairs);
    switch (message) {
    case WM_HELP:
        // WM_HELP names the control in HELPINFO's hItemHandle, while WM_CONTEXTMENU gives the
        // clicked window in wParam.
        ShowHelp(static_cast<HWND>(reinterpret_cast<HELPINFO*>(lParam)->hItemHandle), HELP_WM_HELP,
                 data);
        return TRUE;
    case WM_CONTEXTMENU:
        ShowHelp(reinterpret_cast<HWND>(wParam), HELP_CONTEXTMENU, data);
        return TRUE;
    }
    return FALSE;
}

BOOL HandlePageHelp(HWND page, int templateId, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleControlHelp(HelpContextPairs(templateId), message, wParam, lParam))
        return TRUE;
    switch (message) {
    case WM_NOTIFY:
        // Only PSN_HELP is handled here; other notifications go back to the page procedure.
        if (reinterpret_cast<const NMHDR*>(lParam)->code != static_cast<UINT>(PSN_HELP))
            return FALSE;
        // An unknown template sends context 0.
        ShowHelp(page, HELP_CONTEXT, PageHelpContext(templateId));
        return TRUE;
    }
    return FALSE;
}
