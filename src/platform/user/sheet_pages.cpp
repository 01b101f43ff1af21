// CreatePropertySheetPageW and DestroyPropertySheetPage. The page copies as many bytes as the
// caller's dwSize says (at least the first version's layout), and its template name and title
// texts; a page callback hears PSPCB_ADDREF when the page is made, PSPCB_CREATE before its
// dialog is made and PSPCB_RELEASE when the page is destroyed.
#include "sheet_pages.h"

#include "dialog_manager.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

namespace qd::user {
namespace {

// Every page handle handed out stays registered here until DestroyPropertySheetPage, so PageOf can
// tell a live handle from any other value.
std::set<SheetPage*>& LivePages() {
    static std::set<SheetPage*> pages;
    return pages;
}

UINT Callback(SheetPage& page, UINT message) {
    PROPSHEETPAGEW* header = page.Header();
    if (!(header->dwFlags & PSP_USECALLBACK) || !header->pfnCallback)
        return 1;
    return header->pfnCallback(nullptr, message, header);
}

} // namespace

SheetPage* PageOf(HPROPSHEETPAGE handle) {
    auto* page = reinterpret_cast<SheetPage*>(handle);
    return LivePages().count(page) ? page : nullptr;
}

std::optional<DialogTemplate> PageTemplate(SheetPage& page) {
    PROPSHEETPAGEW* header = page.Header();
    if (header->dwFlags & PSP_DLGINDIRECT) {
        if (!header->pResource)
            return std::nullopt;
        return ParseDialogTemplate(reinterpret_cast<const BYTE*>(header->pResource),
                                   static_cast<size_t>(1) << 24);
    }
    if (!header->pszTemplate)
        return std::nullopt;
    return LoadDialogResource(header->hInstance, header->pszTemplate);
}

std::u16string PageCaption(SheetPage& page, const DialogTemplate& dialogTemplate) {
    PROPSHEETPAGEW* header = page.Header();
    if (!(header->dwFlags & PSP_USETITLE) || !header->pszTitle)
        return dialogTemplate.title;
    if (!IS_INTRESOURCE(header->pszTitle))
        return header->pszTitle;
    const WCHAR* text = nullptr;
    int length = LoadStringW(header->hInstance,
                             static_cast<UINT>(reinterpret_cast<ULONG_PTR>(header->pszTitle)),
                             reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::u16string(text, length) : dialogTemplate.title;
}

void SetPageTitle(HPROPSHEETPAGE handle, LPCWSTR title) {
    SheetPage* page = PageOf(handle);
    if (!page || !title)
        return;
    // The page keeps its own copy so the header's pszTitle stays valid after the caller's text
    // goes away.
    page->title = title;
    page->Header()->pszTitle = page->title.c_str();
    page->Header()->dwFlags |= PSP_USETITLE;
}

HWND CreatePageWindow(SheetPage& page, HWND sheet) {
    auto dialogTemplate = PageTemplate(page);
    if (!dialogTemplate || !Callback(page, PSPCB_CREATE))
        return nullptr;
    PROPSHEETPAGEW* header = page.Header();
    return CreateDialogFromTemplate(header->hInstance, *dialogTemplate, DialogOptions{sheet, true},
                                    header->pfnDlgProc, reinterpret_cast<LPARAM>(header));
}

} // namespace qd::user

using namespace qd::user;

extern "C" {

HPROPSHEETPAGE WINAPI CreatePropertySheetPageW(LPCPROPSHEETPAGEW source) {
    if (!source || source->dwSize < PROPSHEETPAGEW_V1_SIZE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto page = std::make_unique<SheetPage>();
    // The copy is at least sizeof(PROPSHEETPAGEW) and zero-filled, so Header() can read every
    // field even when the caller passed only a first-version size.
    page->copy.assign(std::max<size_t>(source->dwSize, sizeof(PROPSHEETPAGEW)), 0);
    std::memcpy(page->copy.data(), source, source->dwSize);
    PROPSHEETPAGEW* header = page->Header();
    if (!(header->dwFlags & PSP_DLGINDIRECT) && header->pszTemplate &&
        !IS_INTRESOURCE(header->pszTemplate)) {
        page->templateName = header->pszTemplate;
        header->pszTemplate = page->templateName.c_str();
    }
    if ((header->dwFlags & PSP_USETITLE) && header->pszTitle && !IS_INTRESOURCE(header->pszTitle)) {
        page->title = header->pszTitle;
        header->pszTitle = page->title.c_str();
    }
    SheetPage* raw = page.release();
    LivePages().insert(raw);
    // The answer to PSPCB_ADDREF is ignored; the page is made whatever the callback says.
    Callback(*raw, PSPCB_ADDREF);
    return reinterpret_cast<HPROPSHEETPAGE>(raw);
}

BOOL WINAPI DestroyPropertySheetPage(HPROPSHEETPAGE handle) {
    SheetPage* page = PageOf(handle);
    if (!page) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // PSPCB_RELEASE goes out while the header still exists; afterwards PageOf no longer knows the
    // handle.
    Callback(*page, PSPCB_RELEASE);
    LivePages().erase(page);
    delete page;
    return TRUE;
}

} // extern "C"
