/*
 * A fixture for page tests. PageHost wires a document block, device page data and a common UI
 * param to one PageContext, whose lParam points at one or the other. RecordingDriver records
 * driver-setting queries and UI updates. SetUp loads the model, defaults and the built image and
 * template DLLs, then creates a sheet window that counts PSM_CHANGED per page; TearDown undoes the
 * module and table state. Pages are modeless dialogs parented on that window that receive
 * PSN_SETACTIVE at once, and apply callbacks reach host.applies through RecordApply.
 */
#include "page_fixture.h"

#include "constraints/constraint_engine.h"
#include "constraints/page_records.h"
#include "pages/page_records_reader.h"
#include "settings/constraint_table.h"
#include "settings/installed_option_tables.h"
#include "settings/module_state.h"

#include <common/doc_settings_defaults.h>
#include <qd/platform.h>
#include <qd/user_control.h>
#include <vpdc.h>

#include <cstring>
#include <map>

namespace qdtest {
namespace {

constexpr WCHAR kSheetClass[] = u"QdTestSheet";
const HANDLE kSheetHandle = reinterpret_cast<HANDLE>(0x5A0000);

// Keyed by the page window that PSM_CHANGED names in WPARAM. It is global because SheetProc has no
// fixture pointer, and it is cleared in each SetUp.
std::map<HWND, int> ChangeCounts;

LRESULT CALLBACK SheetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == PSM_CHANGED) {
        ++ChangeCounts[reinterpret_cast<HWND>(wParam)];
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LONG APIENTRY RecordApply(PCPSUICBPARAM callback, POEMCUIPPARAM param) {
    // The host comes from pOEMUserData, which the constructor set. The callback's UserData is read
    // as the page block, and both are copied so that tests can inspect them later.
    auto* host = static_cast<PageHost*>(param->pOEMUserData);
    host->applies.push_back(
        {*callback, *reinterpret_cast<const PageCallbackBlock*>(callback->UserData)});
    return CPSUICB_ACTION_NONE;
}

LONG_PTR CALLBACK SheetFunction(HANDLE, UINT, LPARAM, LPARAM) {
    return 1;
}

template <typename Param> void FillParam(Param& param, PageHost& host) {
    param.cbSize = sizeof param;
    param.poemuiobj = &host.object;
    param.pPublicDM = &host.devmode;
    param.pOEMDM = &host.settings;
}

HMODULE LoadBuilt(const char* file) {
    return LoadLibraryW(qd::WindowsPathFromHost(DriverDir() + "/" + file).c_str());
}

} // namespace

// Any interface id returns this same object and takes no reference.
STDMETHODIMP RecordingDriver::QueryInterface(REFIID, void** object) {
    *object = this;
    return S_OK;
}

STDMETHODIMP RecordingDriver::DrvGetDriverSetting(PVOID, PCSTR feature, PVOID output, DWORD size,
                                                  PDWORD needed, PDWORD options) {
    // Only "HardDisk" is answered. needed counts the terminating null, so "True" needs 5 bytes,
    // and a smaller buffer gets ERROR_INSUFFICIENT_BUFFER with needed already set.
    if (!feature || std::strcmp(feature, "HardDisk") != 0)
        return E_INVALIDARG;
    *needed = static_cast<DWORD>(hardDisk.size() + 1);
    if (options)
        *options = 1;
    if (size < *needed)
        return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(output, hardDisk.c_str(), *needed);
    return S_OK;
}

STDMETHODIMP RecordingDriver::DrvUpdateUISetting(PVOID object, PVOID item, DWORD, DWORD mode) {
    auto* optItem = static_cast<OPTITEM*>(item);
    // The item's Flags and Sel are copied as they are at call time, since the item itself may
    // change afterwards.
    updates.push_back({optItem, optItem->Flags, optItem->Sel, mode, object});
    return S_OK;
}

PageHost::PageHost() {
    FillParam(sheet, *this);
    FillParam(common, *this);
    common.OEMCUIPCallback = RecordApply;
    common.pOEMUserData = this;
    block.HostMarker = kPageDataHostMarker;
    block.Kind = kPageDataDocument;
    block.SheetHandle = kSheetHandle;
    block.SheetFunction = SheetFunction;
    block.CommonUiParam = &common;
    block.DriverUi = &driver;
    block.SheetParam = &sheet;
    device.HostMarker = kPageDataHostMarker;
    device.Kind = kPageDataDevice;
    device.Block = &block;
    page.dwSize = PROPSHEETPAGEW_V2_SIZE;
}

// Both contexts are the same page struct, so each call switches lParam. A pointer taken earlier
// then serves the other kind.
PageContext* PageHost::DocumentContext() {
    page.lParam = reinterpret_cast<LPARAM>(&block);
    return &page;
}

PageContext* PageHost::PrinterContext() {
    page.lParam = reinterpret_cast<LPARAM>(&device);
    return &page;
}

void PageHost::SetDriverItems(std::vector<OPTITEM> driverItems) {
    items = std::move(driverItems);
    // common points into items, so items must not be reallocated unless this is called again.
    common.pDrvOptItems = items.data();
    common.cDrvOptItems = static_cast<DWORD>(items.size());
}

void PageTest::SetUp() {
    SettingsCoreTest::SetUp();
    qd::ResetUserInterface();
    ResetConstraintEngine();
    LoadT610();
    InitDocSettingsDefaults(&host.settings);
    host.block.InstalledOptions = DefaultDeviceOptions;
    host.device.InstalledOptions = DefaultDeviceOptions;
    images = LoadBuilt("QDIMAGES.DLL");
    templates = LoadBuilt("QDDLGRES.DLL");
    ASSERT_NE(images, nullptr);
    ASSERT_NE(templates, nullptr);
    SetImageModule(images);
    SetModuleInstance(templates);
    InstallPageRecordsReader();
    WNDCLASSW sheetClass{};
    sheetClass.lpfnWndProc = SheetProc;
    sheetClass.lpszClassName = kSheetClass;
    RegisterClassW(&sheetClass);
    sheet = CreateWindowExW(0, kSheetClass, u"Sheet", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640,
                            480, nullptr, nullptr, nullptr, nullptr);
    ChangeCounts.clear();
}

void PageTest::TearDown() {
    qd::ResetUserInterface();
    SetPageRecordsReader(nullptr);
    FreeConstraintTable();
    SetImageModule(nullptr);
    SetModuleInstance(nullptr);
    if (templates)
        FreeLibrary(templates);
    if (images)
        FreeLibrary(images);
}

// The rules are wrapped in a {"rules": ...} object, compiled against the T610 capability bytes,
// and loaded into the constraint table. The header is discarded.
void PageTest::UseRules(const std::string& rules) {
    std::vector<unsigned char> bytes = vpdc::CompileRuleSource(
        "rules.json", "{\"rules\": " + rules + "}", "QDDEVCAP.VPD", T610Bytes());
    FileBlock file{bytes.data(), static_cast<DWORD>(bytes.size())};
    qd::ConstraintFileHeader header{};
    LoadConstraintBlock(file, &header);
}

HWND PageTest::MakePage(int templateId, DLGPROC procedure, PageContext* context) {
    HWND page = CreateDialogParamW(templates, MAKEINTRESOURCEW(templateId), sheet, procedure,
                                   reinterpret_cast<LPARAM>(context));
    EXPECT_NE(page, nullptr) << "template " << templateId;
    if (!page)
        return nullptr;
    ShowWindow(page, SW_SHOW);
    // PSN_SETACTIVE is sent at once, so the page's activation code runs before the test reads the
    // page.
    Notify(page, PSN_SETACTIVE);
    return page;
}

HWND PageTest::OpenPage(int templateId, DLGPROC procedure) {
    return MakePage(templateId, procedure, host.DocumentContext());
}

HWND PageTest::OpenPrinterPage(int templateId, DLGPROC procedure) {
    return MakePage(templateId, procedure, host.PrinterContext());
}

LRESULT PageTest::Notify(HWND page, int code) {
    // The notice names the sheet as hwndFrom and carries lParam 0.
    PSHNOTIFY notice{{sheet, 0, static_cast<UINT>(code)}, 0};
    return SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
}

int PageTest::ChangeCount(HWND page) const {
    auto found = ChangeCounts.find(page);
    // A page that never sent PSM_CHANGED answers 0.
    return found == ChangeCounts.end() ? 0 : found->second;
}

} // namespace qdtest
