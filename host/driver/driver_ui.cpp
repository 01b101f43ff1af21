/*
 * Drives the plug-in's user-interface object on the host. Load loads the module, creates the
 * plug-in, publishes DriverUiServices and opens the printer. Each sheet method fills a UiSheet,
 * registers it in sheets_ while CommonPropertySheetUIW runs it, and copies its settings back only
 * on CPSUI_OK. The services reach a sheet only through SheetOf, so item updates touch only a sheet
 * that is still open. The spooler calls pass the printer name and handle on to the plug-in.
 */
#include "driver_ui.h"

#include "devmode_calls.h"
#include "driver_ui_services.h"
#include "error_text.h"
#include "installed_file.h"
#include "printer_description.h"
#include "spooler_buffer.h"
#include "ui_sheet.h"

#include "common/plugin_class_ids.h"

#include <qd/platform.h>

#include <winddiui.h>

#include <filesystem>
#include <vector>

namespace qdhost {
namespace {

// The printer's forms as the document tree offers them: the built-in forms with their own
// paper ids, the user forms as user-defined sizes.
std::vector<DriverForm> PrinterForms(HANDLE printer) {
    DWORD count = 0;
    // The lambda lets SpoolerBuffer size the buffer while EnumFormsW fills count with the number
    // of forms.
    std::vector<BYTE> buffer = SpoolerBuffer([&](LPBYTE b, DWORD size, LPDWORD needed) {
        return EnumFormsW(printer, 1, b, size, needed, &count);
    });
    // When enumeration yields no bytes, for example with no printer handle, Letter and A4 are
    // offered.
    if (buffer.empty())
        return {{u"Letter", DMPAPER_LETTER}, {u"A4", DMPAPER_A4}};
    auto* forms = reinterpret_cast<const FORM_INFO_1W*>(buffer.data());
    std::vector<DriverForm> offered;
    for (DWORD i = 0; i < count; ++i)
        offered.push_back(
            {forms[i].pName ? forms[i].pName : u"",
             static_cast<short>(forms[i].Flags & FORM_BUILTIN ? i + 1 : DMPAPER_USER)});
    return offered;
}

} // namespace

std::unique_ptr<PsDriverUi> PsDriverUi::Load(const std::u16string& fileName,
                                             PrinterSettings printer, std::string& error) {
    // The constructor is private, so the object is made with new inside this static member.
    std::unique_ptr<PsDriverUi> driver(new PsDriverUi);
    driver->printer_ = std::move(printer);
    driver->options_ = CompleteInstallableOptions(driver->printer_.installableOptions);
    driver->module_ = PluginModule::Load(fileName, DriverMode::User, error);
    // On any early return, the unique_ptr runs the destructor, whose null checks release only what
    // was created so far.
    if (!driver->module_)
        return nullptr;
    driver->plugin_ =
        driver->module_->CreateObject<IPrintOemUI>(UiPluginClassId, IID_IPrintOemUI, error);
    if (!driver->plugin_)
        return nullptr;
    // The services hold a reference to this driver, which outlives them until the destructor
    // releases them.
    driver->services_ = new DriverUiServices(*driver);
    if (HRESULT result = driver->plugin_->PublishDriverInterface(driver->services_);
        FAILED(result)) {
        error = CallFailure("PublishDriverInterface", result);
        return nullptr;
    }
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, MAXIMUM_ALLOWED};
    // A printer that cannot be opened leaves the handle null. Loading still succeeds, and the
    // sheets and capability calls get the null handle.
    if (!OpenPrinterW(driver->printer_.name.data(), &driver->printerHandle_, &defaults))
        driver->printerHandle_ = nullptr;
    return driver;
}

PsDriverUi::~PsDriverUi() {
    // Each release is guarded because Load may have stopped before the pointer was set.
    if (plugin_)
        plugin_->Release();
    if (services_)
        services_->Release();
    if (printerHandle_)
        ClosePrinter(printerHandle_);
}

DevModeBuffer PsDriverUi::DefaultDevMode(std::string& error) const {
    return PluginDefaultDevMode(plugin_, printer_.name, error);
}

DevModeBuffer PsDriverUi::MergeDevMode(const DevModeBuffer& incoming, DWORD mode,
                                       std::string& error) const {
    return PluginMergeDevMode(plugin_, printer_.name, incoming, mode, error);
}

SheetRun PsDriverUi::RunSheet(UiSheet& sheet) {
    sheet.driver = this;
    sheet.printerName = printer_.name;
    sheet.own = own_;
    // Each run gets a private heap, destroyed once the sheet has ended.
    sheet.heap = HeapCreate(0, 0, 0);
    // The sheet is registered before the sheet call, so services called during it find it. It is
    // removed afterwards, so later calls with its pointer get null.
    sheets_.insert(&sheet);
    // The result starts as CPSUI_CANCEL, so a sheet that never sets it leaves the driver settings
    // unchanged.
    DWORD result = CPSUI_CANCEL;
    LONG_PTR shown = CommonPropertySheetUIW(nullptr, DriverSheetProvider,
                                            reinterpret_cast<LPARAM>(&sheet), &result);
    sheets_.erase(&sheet);
    HeapDestroy(sheet.heap);
    if (result == CPSUI_OK)
        own_ = sheet.own;
    return {shown, result};
}

SheetRun PsDriverUi::DocumentSheet(DevModeBuffer& devmode, DWORD sheetFlags) {
    UiSheet sheet;
    sheet.mode = OEMCUIP_DOCPROP;
    sheet.flags = sheetFlags;
    // The sheet works on a copy; the caller's DEVMODE changes only when the sheet ends with OK.
    sheet.devmode = devmode;
    // The forms are read again for each document sheet from the open printer.
    sheet.forms = PrinterForms(printerHandle_);
    sheet.title = printer_.name + u" Document Properties";
    sheet.treeTitle = u"Advanced";
    SheetRun run = RunSheet(sheet);
    if (run.result == CPSUI_OK)
        devmode = sheet.devmode;
    return run;
}

SheetRun PsDriverUi::PrinterSheet(DWORD sheetFlags) {
    UiSheet sheet;
    sheet.mode = OEMCUIP_PRNPROP;
    sheet.flags = sheetFlags;
    sheet.options = options_;
    sheet.title = printer_.name + u" Properties";
    sheet.treeTitle = u"Device Settings";
    SheetRun run = RunSheet(sheet);
    if (run.result == CPSUI_OK)
        options_ = sheet.options;
    return run;
}

HRESULT PsDriverUi::UpgradePrinter(DWORD level) const {
    std::u16string name = printer_.name;
    DRIVER_UPGRADE_INFO_2 info = {};
    // A local copy of the name gives the field a buffer of its own; only the printer name is
    // filled in.
    info.pPrinterName = name.data();
    return plugin_->UpgradePrinter(level, reinterpret_cast<PBYTE>(&info));
}

HRESULT PsDriverUi::PrinterEvent(INT event) const {
    std::u16string name = printer_.name;
    return plugin_->PrinterEvent(name.data(), event, 0, 0);
}

HRESULT PsDriverUi::DriverEvent(DWORD event) const {
    DRIVER_INFO_3W info = {};
    info.cVersion = 3;
    // The info level 3 matches the DRIVER_INFO_3W passed, whose only field set is cVersion.
    return plugin_->DriverEvent(event, 3, reinterpret_cast<LPBYTE>(&info), 0);
}

HRESULT PsDriverUi::DeviceCapabilities(WORD capability, void* output, DWORD old,
                                       DWORD* result) const {
    std::u16string name = printer_.name;
    // No DEVMODE is passed, so the plug-in answers for the printer's defaults.
    return plugin_->DeviceCapabilities(nullptr, printerHandle_, name.data(), capability, output,
                                       nullptr, nullptr, old, result);
}

HRESULT PsDriverUi::QueryColorProfile(void* profile, ULONG* size, FLONG* flags) const {
    return plugin_->QueryColorProfile(printerHandle_, nullptr, nullptr, nullptr, QCP_DEVICEPROFILE,
                                      profile, size, flags);
}

UiSheet* PsDriverUi::SheetOf(PVOID driverObject) const {
    auto* sheet = static_cast<UiSheet*>(driverObject);
    // The pointer is looked up in sheets_ before use, so a pointer that is not an open sheet
    // yields null and is never dereferenced.
    return sheets_.count(sheet) ? sheet : nullptr;
}

InstallableOptions& PsDriverUi::OptionsOf(PVOID driverObject) {
    UiSheet* sheet = SheetOf(driverObject);
    // Without an open sheet, the printer-wide options are read and changed.
    return sheet ? sheet->options : options_;
}

bool InstallPrintProcessor(const std::string& hostFile, std::string& error) {
    WCHAR folder[MAX_PATH] = {};
    DWORD needed = 0;
    // The buffer holds MAX_PATH wide characters; sizeof gives its size in bytes, as the call
    // expects.
    if (!GetPrintProcessorDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(folder),
                                     sizeof folder, &needed)) {
        error = "no print processor folder: " + ErrorText(GetLastError());
        return false;
    }
    std::filesystem::path source(hostFile);
    std::u16string file = qd::ToUtf16(source.filename().string());
    // The processor is named by the file name without its extension: "proc.dll" is installed as
    // "proc".
    std::u16string name = qd::ToUtf16(source.stem().string());
    if (!ReplaceInstalledFile(hostFile, std::u16string(folder) + u"\\" + file, error))
        return false;
    if (!AddPrintProcessorW(nullptr, nullptr, file.data(), name.data()) &&
        GetLastError() != ERROR_PRINT_PROCESSOR_ALREADY_INSTALLED) {
        error = "cannot install the print processor " + qd::ToUtf8(name) + ": " +
                ErrorText(GetLastError());
        return false;
    }
    return true;
}

} // namespace qdhost
