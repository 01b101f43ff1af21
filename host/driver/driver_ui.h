// The host's stand-in for the PostScript driver's user-interface side: it loads the
// user-interface plug-in from the driver folder, creates the plug-in object through its class
// object and publishes its own services (IPrintOemDriverUI), builds DEVMODEs through the
// plug-in's DevMode calls, runs the document and printer property sheets with its own item
// trees and the plug-in's items and pages, and passes on the spooler's printer and driver
// events and the capability and colour-profile questions.
#pragma once

#include "devmode_buffer.h"
#include "driver_items.h"
#include "plugin_module.h"
#include "ps_driver.h"

#include <prcomoem.h>

#include <memory>
#include <set>
#include <string>

namespace qdhost {

class DriverUiServices;
struct UiSheet;

// How a property sheet ended: CommonPropertySheetUIW's answer (1 when the sheet was shown,
// ERR_CPSUI_GETLASTERROR when it had no page) and the sheet's result (CPSUI_OK, CPSUI_CANCEL).
struct SheetRun {
    LONG_PTR shown;
    DWORD result;
};

class PsDriverUi {
public:
    // Loads the plug-in, creates its object and publishes the services; null with a message in
    // `error` when any step fails. The printer is opened when it exists, with every right the
    // user has on it.
    static std::unique_ptr<PsDriverUi> Load(const std::u16string& fileName, PrinterSettings printer,
                                            std::string& error);
    ~PsDriverUi();
    PsDriverUi(const PsDriverUi&) = delete;
    PsDriverUi& operator=(const PsDriverUi&) = delete;

    IPrintOemUI* plugin() const { return plugin_; }
    const PluginModule& module() const { return *module_; }
    HANDLE printer() const { return printerHandle_; }
    // The printer's installable options as the printer sheet left them.
    const InstallableOptions& installableOptions() const { return options_; }
    const DriverOwnSettings& ownSettings() const { return own_; }

    DevModeBuffer DefaultDevMode(std::string& error) const;
    DevModeBuffer MergeDevMode(const DevModeBuffer& incoming, DWORD mode, std::string& error) const;

    // Runs a property sheet headlessly: the person is the handler registered with
    // qd::OnPropertySheet. The document sheet works on a copy of the DEVMODE, which replaces
    // it when the sheet ends with OK; the printer sheet's settings are kept likewise. The
    // flags are the sheet's OEMUIPSPARAM flags (DM_NOPERMISSION).
    SheetRun DocumentSheet(DevModeBuffer& devmode, DWORD sheetFlags = 0);
    SheetRun PrinterSheet(DWORD sheetFlags = 0);

    // What the spooler tells the driver about the printer, passed on to the plug-in.
    HRESULT UpgradePrinter(DWORD level) const;
    HRESULT PrinterEvent(INT event) const;
    HRESULT DriverEvent(DWORD event) const;
    HRESULT DeviceCapabilities(WORD capability, void* output, DWORD old, DWORD* result) const;
    HRESULT QueryColorProfile(void* profile, ULONG* size, FLONG* flags) const;

    // For the services: the open sheet behind a driver object, null for any other pointer.
    UiSheet* SheetOf(PVOID driverObject) const;
    // The installable options a driver object sees: its sheet's while one is open.
    InstallableOptions& OptionsOf(PVOID driverObject);

private:
    PsDriverUi() = default;
    SheetRun RunSheet(UiSheet& sheet);

    std::unique_ptr<PluginModule> module_;
    IPrintOemUI* plugin_ = nullptr;
    DriverUiServices* services_ = nullptr;
    PrinterSettings printer_;
    HANDLE printerHandle_ = nullptr;
    InstallableOptions options_;
    DriverOwnSettings own_;
    std::set<UiSheet*> sheets_;
};

// Puts the print processor library (a host file) into the spooler's print processor folder,
// replacing the file there at once (ReplaceInstalledFile, under the lock of installs), and
// installs it under its file name without the extension; false with a message when it cannot.
bool InstallPrintProcessor(const std::string& hostFile, std::string& error);

} // namespace qdhost
