/*
 * Loads a PostScript rendering plug-in and drives it as the PostScript driver would. Load loads
 * the module, creates the plug-in object, publishes the driver services to it and enables it,
 * which fills hooks_ with the plug-in's hooks. EnableDevice builds a HostDevice around a DEVMODE
 * and asks the plug-in to enable it, while DisableDevice and ResetDevice forward to the plug-in.
 * GraphicsFunction prefers a plug-in hook over the driver's own function.
 */
#include "ps_driver.h"

#include "devmode_calls.h"

#include "common/plugin_class_ids.h"

namespace qdhost {
namespace {

PFN FindFunction(const DRVENABLEDATA& data, ULONG index) {
    // The null check makes a table with no entries search nothing. The first entry with the index
    // wins.
    for (ULONG i = 0; data.pdrvfn && i < data.c; ++i)
        if (data.pdrvfn[i].iFunc == index)
            return data.pdrvfn[i].pfn;
    return nullptr;
}

} // namespace

std::unique_ptr<PsDriver> PsDriver::Load(const std::u16string& fileName, DriverMode mode,
                                         PrinterSettings printer, std::string& error) {
    // The driver is built step by step. On any early return the unique_ptr runs the destructor,
    // which releases only the plugin and services that are already set.
    std::unique_ptr<PsDriver> driver(new PsDriver);
    driver->printer_ = std::move(printer);
    driver->module_ = PluginModule::Load(fileName, mode, error);
    if (!driver->module_)
        return nullptr;
    driver->plugin_ =
        driver->module_->CreateObject<IPrintOemPS>(RenderPluginClassId, IID_IPrintOemPS, error);
    if (!driver->plugin_)
        return nullptr;
    driver->services_ = new DriverServices(driver->printer_.installableOptions);
    if (HRESULT result = driver->plugin_->PublishDriverInterface(driver->services_);
        FAILED(result)) {
        error = CallFailure("PublishDriverInterface", result);
        return nullptr;
    }
    if (HRESULT result = driver->plugin_->EnableDriver(PRINTER_OEMINTF_VERSION,
                                                       sizeof(DRVENABLEDATA), &driver->hooks_);
        FAILED(result)) {
        error = CallFailure("EnableDriver", result);
        return nullptr;
    }
    return driver;
}

// The body runs before the members are destroyed, so the plug-in is disabled and released while
// module_ still holds its library loaded.
PsDriver::~PsDriver() {
    if (plugin_) {
        plugin_->DisableDriver();
        plugin_->Release();
    }
    if (services_)
        services_->Release();
}

DevModeBuffer PsDriver::DefaultDevMode(std::string& error) const {
    return PluginDefaultDevMode(plugin_, printer_.name, error);
}

DevModeBuffer PsDriver::MergeDevMode(const DevModeBuffer& incoming, DWORD mode,
                                     std::string& error) const {
    return PluginMergeDevMode(plugin_, printer_.name, incoming, mode, error);
}

std::unique_ptr<HostDevice> PsDriver::EnableDevice(const DevModeBuffer& devmode,
                                                   const DeviceSetup& setup,
                                                   HRESULT* result) const {
    auto device = std::make_unique<HostDevice>();
    device->devmode = devmode;
    device->journal = setup.journal;
    device->devobj.dwSize = sizeof(DEVOBJ);
    device->devobj.hOEM = module_->handle();
    device->devobj.hPrinter = printer_.handle;
    // Both pointers point into device->devmode, the copy this device owns, so the plug-in's view
    // of the DEVMODE lives as long as the device.
    device->devobj.pPublicDM = device->devmode.publicPart();
    device->devobj.pOEMDM = device->devmode.privatePart();
    FillDriverCapabilities(*device->devmode.publicPart(), device->gdiInfo, device->devInfo);
    // dhpdev is the DEVOBJ's address, which HostDevice::From turns back into this device.
    device->surface.dhpdev = reinterpret_cast<DHPDEV>(&device->devobj);
    device->surface.sizlBitmap = device->gdiInfo.szlPhysSize;
    device->driverFunctions = DriverFunctionTable(setup.omittedFunctions);
    device->driverData = {PRINTER_OEMINTF_VERSION,
                          static_cast<ULONG>(device->driverFunctions.size()),
                          device->driverFunctions.data()};
    // A local copy gives EnablePDEV the writable name buffer its parameter asks for.
    std::u16string name = printer_.name;
    HRESULT enabled = plugin_->EnablePDEV(&device->devobj, name.data(), 0, nullptr, sizeof(GDIINFO),
                                          &device->gdiInfo, sizeof(DEVINFO), &device->devInfo,
                                          &device->driverData, &device->devobj.pdevOEM);
    // result is optional. A failed EnablePDEV returns null, and its HRESULT is reported only
    // through *result.
    if (result)
        *result = enabled;
    return SUCCEEDED(enabled) ? std::move(device) : nullptr;
}

void PsDriver::DisableDevice(HostDevice& device) const {
    plugin_->DisablePDEV(&device.devobj);
}

HRESULT PsDriver::ResetDevice(HostDevice& oldDevice, HostDevice& newDevice) const {
    return plugin_->ResetPDEV(&oldDevice.devobj, &newDevice.devobj);
}

PFN PsDriver::GraphicsFunction(const HostDevice& device, ULONG index) const {
    if (PFN hook = FindFunction(hooks_, index))
        return hook;
    // Without a hook for the index, the device's own table answers. That table lacks the omitted
    // functions, so null means neither side offers the function.
    return FindFunction(device.driverData, index);
}

} // namespace qdhost
