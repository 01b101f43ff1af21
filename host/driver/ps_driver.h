// The host's stand-in for the PostScript driver's rendering side: it loads a rendering
// plug-in from the driver folder, creates the plug-in object through its class object,
// publishes its own services, builds DEVMODEs through the plug-in's DevMode calls, enables
// devices with its own graphics functions under the plug-in's hooks, and makes the graphics
// calls the engine would make, through the hooks.
#pragma once

#include "devmode_buffer.h"
#include "driver_services.h"
#include "host_device.h"
#include "plugin_module.h"

#include "common/function_cast.h"

#include <prcomoem.h>

#include <memory>
#include <string>

namespace qdhost {

struct PrinterSettings {
    std::u16string name = u"T610";
    InstallableOptions installableOptions;
    // The spooler's handle of the printer, which every device object carries to the plug-in
    // (it asks the spooler for the job's information with it); the caller keeps it open.
    HANDLE handle = nullptr;
};

class PsDriver {
public:
    // Loads the plug-in, creates its object, publishes the services and takes the plug-in's
    // hook table. Null with a message in `error` when any step fails.
    static std::unique_ptr<PsDriver> Load(const std::u16string& fileName, DriverMode mode,
                                          PrinterSettings printer, std::string& error);
    ~PsDriver();
    PsDriver(const PsDriver&) = delete;
    PsDriver& operator=(const PsDriver&) = delete;

    IPrintOemPS* plugin() const { return plugin_; }
    const PluginModule& module() const { return *module_; }
    const DRVENABLEDATA& hooks() const { return hooks_; }

    // A DEVMODE with the driver's defaults and the plug-in's default private part; empty
    // with a message when the plug-in refuses.
    DevModeBuffer DefaultDevMode(std::string& error) const;
    // The driver's DEVMODE for an incoming one (OEMDM_MERGE or OEMDM_CONVERT): the incoming
    // public part, and the plug-in's private part merged from the incoming one. The incoming
    // private part is handed on only when its header declares no more bytes than it has.
    DevModeBuffer MergeDevMode(const DevModeBuffer& incoming, DWORD mode, std::string& error) const;

    // Enables a device for a DEVMODE; null with the plug-in's failure in `result`.
    std::unique_ptr<HostDevice> EnableDevice(const DevModeBuffer& devmode, const DeviceSetup& setup,
                                             HRESULT* result) const;
    void DisableDevice(HostDevice& device) const;
    HRESULT ResetDevice(HostDevice& oldDevice, HostDevice& newDevice) const;

    // The function the engine calls for a graphics call: the plug-in's hook when it hooks
    // the call, else the device's own driver function; null when neither exists.
    template <typename Function> Function Graphics(const HostDevice& device, ULONG index) const {
        return FunctionCast<Function>(GraphicsFunction(device, index));
    }

private:
    PsDriver() = default;
    PFN GraphicsFunction(const HostDevice& device, ULONG index) const;

    std::unique_ptr<PluginModule> module_;
    IPrintOemPS* plugin_ = nullptr;
    DriverServices* services_ = nullptr;
    DRVENABLEDATA hooks_ = {};
    PrinterSettings printer_;
};

} // namespace qdhost
