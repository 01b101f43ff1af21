/*
 * Finds pages in a running property sheet by their dialog template, reads the data QDUIPLUG gave
 * each page, and drives the sheet with notifications and button presses. Page walks the tabs by
 * index until ChooseSheetPage fails and checks the PROPSHEETPAGEW each page keeps at DWLP_USER.
 * Block, Settings and Options read that header's lParam by its two leading marker bytes, and
 * follow a device page's back pointer to the shared block. PageSheetTest registers the person
 * before the sheet runs, then OKs any sheet the person left open.
 */
#include "sheet_fixture.h"

#include <qd/user_control.h>

#include <prsht.h>

namespace qdtest {
namespace {

// Only pages made from a numeric template id can match; a page built from an in-memory template
// (PSP_DLGINDIRECT) or from a named template never does, and neither does a window without a
// header.
bool MadeFrom(HWND page, int templateId) {
    auto* header = reinterpret_cast<const PROPSHEETPAGEW*>(GetWindowLongPtrW(page, DWLP_USER));
    return header && !(header->dwFlags & PSP_DLGINDIRECT) && IS_INTRESOURCE(header->pszTemplate) &&
           LOWORD(reinterpret_cast<ULONG_PTR>(header->pszTemplate)) == templateId;
}

const BYTE* PageData(HWND page) {
    auto* header = reinterpret_cast<const PROPSHEETPAGEW*>(GetWindowLongPtrW(page, DWLP_USER));
    return header ? reinterpret_cast<const BYTE*>(header->lParam) : nullptr;
}

} // namespace

HWND SheetSession::Page(int templateId) {
    for (int index = 0; qd::ChooseSheetPage(sheet, index); ++index) {
        auto page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_INDEXTOHWND, index, 0));
        if (page && MadeFrom(page, templateId))
            return page;
    }
    return nullptr;
}

// The first byte must be the host marker, or the page is not QDUIPLUG's. If the second byte marks
// a device page, its context points at the block; otherwise the data is the block itself.
PageDataBlock* SheetSession::Block(HWND page) {
    const BYTE* data = PageData(page);
    if (!data || data[0] != kPageDataHostMarker)
        return nullptr;
    if (data[1] == kPageDataDevice)
        return reinterpret_cast<const DevicePageContext*>(data)->Block;
    return reinterpret_cast<PageDataBlock*>(const_cast<BYTE*>(data));
}

// Null when the page has no block or the block has no sheet parameter; otherwise the sheet
// parameter's pOEMDM, read as the private record.
DocSettings* SheetSession::Settings(HWND page) {
    PageDataBlock* block = Block(page);
    return block && block->SheetParam ? static_cast<DocSettings*>(block->SheetParam->pOEMDM)
                                      : nullptr;
}

// A device page keeps its installed options in its own context, not in the block, so that case is
// checked before falling back to the block's options.
DeviceOptions* SheetSession::Options(HWND page) {
    const BYTE* data = PageData(page);
    if (data && data[0] == kPageDataHostMarker && data[1] == kPageDataDevice)
        return &reinterpret_cast<DevicePageContext*>(const_cast<BYTE*>(data))->InstalledOptions;
    PageDataBlock* block = Block(page);
    return block ? &block->InstalledOptions : nullptr;
}

// The sheet is the sender and idFrom is 0. The notice is sent, not posted, so the page's answer
// comes back directly, e.g. 0 from PSN_KILLACTIVE to let the page be left.
LRESULT SheetSession::Notify(HWND page, int code) const {
    PSHNOTIFY notice{{sheet, 0, static_cast<UINT>(code)}, 0};
    return SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
}

// The sheet counts as open while it still reports a current page.
bool SheetSession::Open() const {
    return SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0) != 0;
}

void SheetSession::Press(int button) const {
    SendMessageW(sheet, PSM_PRESSBUTTON, button, 0);
}

void PageSheetTest::SetUp() {
    UiPluginTest::SetUp();
    Install(DriverDir() + "/QDDEVPRC.DLL");
}

void PageSheetTest::Register(const Person& person) {
    // The person is copied into the callback, so a temporary lambda may be passed.
    qd::OnPropertySheet([person](HWND sheet) {
        SheetSession session(sheet);
        person(session);
        if (session.Open())
            session.Ok();
    });
}

// The driver is loaded, and its default DEVMODE taken, only when none is held yet, so a test can
// set devmode first. An empty DEVMODE fails the test with the driver's error, but the sheet still
// runs.
qdhost::SheetRun PageSheetTest::RunDocumentSheet(const Person& person, DWORD sheetFlags) {
    if (!driver)
        Load();
    std::string error;
    if (devmode.empty())
        devmode = driver->DefaultDevMode(error);
    EXPECT_FALSE(devmode.empty()) << error;
    Register(person);
    return driver->DocumentSheet(devmode, sheetFlags);
}

qdhost::SheetRun PageSheetTest::RunPrinterSheet(const Person& person, DWORD sheetFlags) {
    if (!driver)
        Load();
    Register(person);
    return driver->PrinterSheet(sheetFlags);
}

// Reads the DEVMODE's private part in place; it is only valid while devmode holds a buffer.
DocSettings& PageSheetTest::Settings() {
    return *reinterpret_cast<DocSettings*>(devmode.privatePart());
}

} // namespace qdtest
