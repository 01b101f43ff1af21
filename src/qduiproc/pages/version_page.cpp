// The Version page, the last page of the document sheet: a fixed picture, the printer's
// driver name, the version line and three lines of the maker's notice. It has no settings and
// takes no part in apply.
#include "control_texts.h"
#include "page_procedures.h"
#include "page_context.h"
#include "page_help.h"

#include "settings/module_state.h"
#include "settings/text_tables.h"
#include "stores/printer_name.h"

#include <common/picture_library_ids.h>
#include <page_control_ids.h>
#include <page_template_ids.h>
#include <version_notice.h>

#include <cstring>

namespace {

constexpr WCHAR kVersionNumber[] = u"2.50";
constexpr size_t kLineChars = 260;

struct NoticeLine {
    int control;
    const char* keyword; // the Property_7 row whose text replaces the built-in line
    const WCHAR* builtIn;
};

constexpr NoticeLine kNoticeLines[] = {
    {IDC_NOTICE_LINE1, "Notice1", u"" NOTICE_LINE1_TEXT},
    {IDC_NOTICE_LINE2, "Notice2", u"" NOTICE_LINE2_TEXT},
    {IDC_NOTICE_LINE3, "Notice3", u"" NOTICE_LINE3_TEXT},
};

const WCHAR* RowText(const char* keyword) {
    for (const TextTableEntry* row = FindTextTable("Property_7"); row && row->control; ++row)
        if (std::strcmp(row->keyword, keyword) == 0 && row->text[0])
            return row->text;
    return nullptr;
}

// The picture, centred across the page at its own top and size.
void ShowPicture(HWND page) {
    HWND picture = GetDlgItem(page, IDC_VERSION_PICTURE);
    HBITMAP bitmap = LoadBitmapW(GetImageModule(), MAKEINTRESOURCEW(IDB_QDIMG_VERSION_PICTURE));
    SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    RECT client{};
    RECT place{};
    GetClientRect(page, &client);
    GetWindowRect(picture, &place);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&place), 2);
    int width = place.right - place.left;
    MoveWindow(picture, (client.right - width) / 2, place.top, width, place.bottom - place.top,
               FALSE);
}

void FreePicture(HWND page) {
    HWND picture = GetDlgItem(page, IDC_VERSION_PICTURE);
    auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, 0);
    if (bitmap)
        DeleteObject(bitmap);
}

void ShowTexts(HWND page, const PageContext* context) {
    WCHAR line[kLineChars] = {};
    GetPrinterDriverName(GetPrinterHandle(context), line, kLineChars);
    SetDlgItemTextW(page, IDC_DRIVER_NAME, line);
    lstrcpynW(line, VersionLineText, kLineChars);
    int length = lstrlenW(line);
    if (length < static_cast<int>(kLineChars) - 1) {
        line[length++] = u' ';
        line[length] = 0;
        lstrcpynW(line + length, kVersionNumber, static_cast<int>(kLineChars) - length);
    }
    SetDlgItemTextW(page, IDC_VERSION_TEXT, line);
    for (const NoticeLine& notice : kNoticeLines) {
        const WCHAR* text = RowText(notice.keyword);
        SetDlgItemTextW(page, notice.control, text ? text : notice.builtIn);
    }
}

} // namespace

QD_EXPORT INT_PTR CALLBACK Prc_DocVersionProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        StorePageContext(window, lParam);
        ApplySectionTexts(window, "Property_7");
        ShowPicture(window);
        ShowTexts(window, StoredPageContext(window));
        break;
    case WM_DESTROY:
        FreePicture(window);
        break;
    case WM_NOTIFY:
    case WM_HELP:
    case WM_CONTEXTMENU:
        HandlePageHelp(window, IDD_VERSION, message, wParam, lParam);
        break;
    }
    return 0;
}
