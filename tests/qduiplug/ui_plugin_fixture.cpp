/*
 * Builds the world every UI plug-in test starts from. SetUp copies the plug-in's libraries and
 * data files into the user-mode driver folder, registers a PostScript driver and a printer that
 * use them, and installs the print processor. Load then brings up the host's driver with the
 * plug-in, which is dropped again in TearDown before the UI layer is reset. The helpers read and
 * write the printer's data, drive the plug-in's CommonUIProp tree in its two passes, and record
 * what the plug-in asks of a sheet function.
 */
#include "ui_plugin_fixture.h"

#include <common/plugin_class_ids.h>

#include <qd/spooler_control.h>
#include <qd/user_control.h>
#include <vpdc.h>

#include <prsht.h>

#include <nlohmann/json.hpp>

#include <filesystem>

namespace qdtest {
namespace {

constexpr char16_t kDriverName[] = u"T610 PostScript";

std::string DriverFolderOnHost() {
    return qd::HostPathFromWindows(qdhost::DriverFolder(qdhost::DriverMode::User));
}

void AddPrinterAndDriver() {
    // The three driver files only need to exist, so each is written with its own name as its
    // contents.
    for (const char* file : {"PSCRIPT5.DLL", "T610.PPD", "PS5UI.DLL"})
        WriteHostFile(DriverFolderOnHost() + "/" + file, file);
    DRIVER_INFO_3W info = {};
    info.cVersion = 3;
    info.pName = const_cast<LPWSTR>(kDriverName);
    info.pDriverPath = const_cast<LPWSTR>(u"PSCRIPT5.DLL");
    info.pDataFile = const_cast<LPWSTR>(u"T610.PPD");
    info.pConfigFile = const_cast<LPWSTR>(u"PS5UI.DLL");
    // The dependent-file list is double-null terminated: the literal's explicit trailing \0 plus
    // the implicit terminator end the list.
    info.pDependentFiles = const_cast<LPWSTR>(u"QDUIPLUG.DLL\0QDUIPROC.DLL\0");
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info)));
    PRINTER_INFO_2W printer = {};
    printer.pPrinterName = const_cast<LPWSTR>(kPrinterName);
    printer.pPortName = const_cast<LPWSTR>(u"FILE:");
    printer.pDriverName = const_cast<LPWSTR>(kDriverName);
    printer.pPrintProcessor = const_cast<LPWSTR>(u"winprint");
    printer.pDatatype = const_cast<LPWSTR>(u"RAW");
    // The handle from AddPrinterW is closed at once; helpers open their own handle through
    // OpenTestPrinter.
    HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&printer));
    ASSERT_NE(added, nullptr);
    ClosePrinter(added);
}

HANDLE OpenTestPrinter() {
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    // OpenPrinterW's result is not checked, so printer stays null if the open fails.
    OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &printer, &defaults);
    return printer;
}

} // namespace

void UiPluginTest::SetUp() {
    // The files are copied before AddPrinterAndDriver because the driver names QDUIPLUG and
    // QDUIPROC as dependent files.
    for (const char* file : {"QDUIPLUG.DLL", "QDDLGRES.DLL", "QDIMAGES.DLL", "QDUIPROC.DLL",
                             "QDDEVCAP.VPD", "QDCSDATA.VPD"})
        Install(DriverDir() + "/" + file);
    AddPrinterAndDriver();
    std::string error;
    ASSERT_TRUE(qdhost::InstallPrintProcessor(DriverDir() + "/QDPRPROC.DLL", error)) << error;
}

void UiPluginTest::TearDown() {
    // The driver is released before the user-interface state is reset.
    driver.reset();
    qd::ResetUserInterface();
}

void UiPluginTest::Install(const std::string& hostFile, const std::string& as) {
    // Without a target name the file keeps its own. For example, the fixture's
    // procedures/QDUIPROC.DLL lands as QDUIPROC.DLL and replaces the copy SetUp installed.
    std::string name = as.empty() ? std::filesystem::path(hostFile).filename().string() : as;
    CopyHostFile(hostFile, DriverFolderOnHost() + "/" + name);
}

void UiPluginTest::RemoveFromDriverFolder(const std::string& name) {
    std::filesystem::remove(DriverFolderOnHost() + "/" + name);
}

void UiPluginTest::UsePageProcedures() {
    Install(QD_FIXTURE_DIR "/procedures/QDUIPROC.DLL");
}

void UiPluginTest::UseCapabilitySource(std::initializer_list<nlohmann::json> sections,
                                       vpdc::CapChecks checks) {
    // The sections are wrapped as {"sections": [...]}, compiled, and written as QDDEVCAP.VPD,
    // overwriting the file SetUp installed.
    nlohmann::json array = nlohmann::json::array();
    for (const nlohmann::json& section : sections)
        array.push_back(section);
    auto bytes =
        vpdc::CompileCapSource("fixture.json", nlohmann::json{{"sections", array}}.dump(), checks);
    WriteHostFile(DriverFolderOnHost() + "/QDDEVCAP.VPD", std::string(bytes.begin(), bytes.end()));
}

void UiPluginTest::Load(qdhost::InstallableOptions options) {
    std::string error;
    driver = qdhost::PsDriverUi::Load(u"QDUIPLUG.DLL", {kPrinterName, std::move(options)}, error);
    // As an ASSERT in a void function, a failed load ends this function early and leaves driver
    // null, which NewPlugin and Plugin then dereference.
    ASSERT_TRUE(driver) << error;
}

IPrintOemUI* UiPluginTest::NewPlugin() const {
    std::string error;
    auto* plugin =
        driver->module().CreateObject<IPrintOemUI>(UiPluginClassId, IID_IPrintOemUI, error);
    EXPECT_TRUE(plugin) << error;
    return plugin;
}

// The first call only sizes the value: ERROR_SUCCESS or ERROR_MORE_DATA means it exists, and any
// nonzero result from the second read also counts as failure. A value that does not exist, or
// cannot be read, comes back as {0xEE}.
std::vector<BYTE> UiPluginTest::Value(const char16_t* name, DWORD* type) {
    HANDLE printer = OpenTestPrinter();
    DWORD needed = 0;
    DWORD read = GetPrinterDataW(printer, const_cast<LPWSTR>(name), type, nullptr, 0, &needed);
    std::vector<BYTE> data(needed);
    if ((read != ERROR_SUCCESS && read != ERROR_MORE_DATA) ||
        GetPrinterDataW(printer, const_cast<LPWSTR>(name), type, data.data(), needed, &needed))
        data = {0xEE};
    ClosePrinter(printer);
    return data;
}

bool UiPluginTest::HasValue(const char16_t* name) {
    return Value(name) != std::vector<BYTE>{0xEE};
}

void UiPluginTest::SetValue(const char16_t* name, DWORD type, const std::vector<BYTE>& data) {
    HANDLE printer = OpenTestPrinter();
    EXPECT_EQ(SetPrinterDataW(printer, const_cast<LPWSTR>(name), type,
                              const_cast<BYTE*>(data.data()), static_cast<DWORD>(data.size())),
              DWORD(ERROR_SUCCESS));
    ClosePrinter(printer);
}

std::u16string UiPluginTest::PrintProcessor() {
    HANDLE printer = OpenTestPrinter();
    DWORD needed = 0;
    // The first call asks for the needed size. If the second call fails, the processor name stays
    // empty.
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    std::u16string processor;
    if (GetPrinterW(printer, 2, buffer.data(), needed, &needed))
        processor = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())->pPrintProcessor;
    ClosePrinter(printer);
    return processor;
}

// driverCount is fixed to the number of driver items, and the plug-in's items are appended after
// them.
TreeCall::TreeCall(IPrintOemUI* plugin, DWORD mode, std::vector<OPTITEM> driverItems,
                   DocSettings* record, HANDLE printer)
    : items(std::move(driverItems)), driverCount(static_cast<DWORD>(items.size())), plugin_(plugin),
      mode_(mode) {
    param.cbSize = sizeof param;
    param.poemuiobj = &object;
    param.hPrinter = printer;
    param.hOEMHeap = HeapCreate(0, 0, 0);
    param.pOEMDM = record;
}

TreeCall::~TreeCall() {
    HeapDestroy(param.hOEMHeap);
}

// First pass: with no OEM array, the plug-in only reports cOEMOptItems. The vector is then grown
// and both pointers are taken again, because resize may move the storage. For example, with 3
// driver items and 1 plug-in item, the vector holds 4 items and pOEMOptItems points at index 3.
HRESULT TreeCall::Build() {
    param.pDrvOptItems = items.data();
    param.cDrvOptItems = driverCount;
    param.pOEMOptItems = nullptr;
    HRESULT counted = plugin_->CommonUIProp(mode_, &param);
    if (FAILED(counted))
        return counted;
    // Room for at least one item, so that the array is there even when nothing is in it.
    items.reserve(driverCount + param.cOEMOptItems + 1);
    items.resize(driverCount + param.cOEMOptItems, OPTITEM{});
    param.pDrvOptItems = items.data();
    param.pOEMOptItems = items.data() + driverCount;
    return plugin_->CommonUIProp(mode_, &param);
}

// The callback receives the whole array, driver and plug-in items together, with its count
// narrowed to WORD. It goes through param.OEMCUIPCallback, which is null until something fills it,
// as the plug-in's CommonUIProp can.
LONG TreeCall::DriverCall(WORD reason, OPTITEM* current, ULONG_PTR userData) {
    CPSUICBPARAM callback = {};
    callback.cbSize = sizeof callback;
    callback.Reason = reason;
    callback.pOptItem = items.data();
    callback.cOptItem = static_cast<WORD>(items.size());
    callback.pCurItem = current;
    callback.UserData = userData;
    return param.OEMCUIPCallback(&callback, &param);
}

// Only the reason and the page block pointer are set; cbSize and every item field stay zero.
LONG TreeCall::PageCall(WORD reason, PageCallbackBlock* pages) {
    CPSUICBPARAM callback = {};
    callback.Reason = reason;
    callback.UserData = reinterpret_cast<ULONG_PTR>(pages);
    return param.OEMCUIPCallback(&callback, &param);
}

std::vector<SheetCall> SheetCalls;

LONG_PTR CALLBACK RecordingSheetFunction(HANDLE sheet, UINT function, LPARAM lParam1,
                                         LPARAM lParam2) {
    // The insert description is copied during the call, since lParam2 points at the caller's
    // structure.
    SheetCall call = {sheet, function, lParam1, lParam2, {}};
    if (function == CPSFUNC_INSERT_PSUIPAGEW)
        call.insert = *reinterpret_cast<const INSERTPSUIPAGE_INFO*>(lParam2);
    SheetCalls.push_back(call);
    switch (function) {
    case CPSFUNC_INSERT_PSUIPAGEW:
        return kRecordedGroup;
    case CPSFUNC_ADD_HPROPSHEETPAGE:
        // The page handle is destroyed here because no real sheet takes it. The returned number
        // counts this call, so the first recorded call yields kRecordedPage + 1.
        DestroyPropertySheetPage(reinterpret_cast<HPROPSHEETPAGE>(lParam1));
        return kRecordedPage + static_cast<LONG_PTR>(SheetCalls.size());
    }
    return 1;
}

// Only the size, level, name and public devmode ID are set; every other field stays zero.
OPTITEM DriverItem(BYTE level, LPCWSTR name, BYTE dmPubId) {
    OPTITEM item = {};
    item.cbSize = sizeof item;
    item.Level = level;
    item.pName = const_cast<LPWSTR>(name);
    item.DMPubID = dmPubId;
    return item;
}

} // namespace qdtest
