#include "ps_driver.h"

#include "common/plugin_class_ids.h"

namespace qdhost {
namespace {

PFN FindFunction(const DRVENABLEDATA& data, ULONG index) {
    for (ULONG i = 0; data.pdrvfn && i < data.c; ++i)
        if (data.pdrvfn[i].iFunc == index)
            return data.pdrvfn[i].pfn;
    return nullptr;
}

std::string Failure(const char* step, HRESULT result) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
    return std::string(step) + " failed (" + code + ")";
}

IPrintOemPS* CreatePlugin(const PluginModule& module, std::string& error) {
    IClassFactory* factory = nullptr;
    HRESULT result = module.GetClassObject(RenderPluginClassId, IID_IClassFactory,
                                           reinterpret_cast<void**>(&factory));
    if (FAILED(result)) {
        error = Failure("DllGetClassObject", result);
        return nullptr;
    }
    IPrintOemPS* plugin = nullptr;
    result = factory->CreateInstance(nullptr, IID_IPrintOemPS, reinterpret_cast<void**>(&plugin));
    factory->Release();
    if (FAILED(result))
        error = Failure("CreateInstance", result);
    return plugin;
}

// The plug-in's private part of an incoming DEVMODE, when its header fits what it has.
void* IncomingPrivatePart(const DevModeBuffer& incoming) {
    if (incoming.empty() || incoming.privateSize() < sizeof(OEM_DMEXTRAHEADER))
        return nullptr;
    auto* header = reinterpret_cast<const OEM_DMEXTRAHEADER*>(incoming.privatePart());
    if (header->dwSize > incoming.privateSize())
        return nullptr;
    return const_cast<BYTE*>(incoming.privatePart());
}

} // namespace

std::unique_ptr<PsDriver> PsDriver::Load(const std::u16string& fileName, DriverMode mode,
                                         PrinterSettings printer, std::string& error) {
    std::unique_ptr<PsDriver> driver(new PsDriver);
    driver->printer_ = std::move(printer);
    driver->module_ = PluginModule::Load(fileName, mode, error);
    if (!driver->module_)
        return nullptr;
    driver->plugin_ = CreatePlugin(*driver->module_, error);
    if (!driver->plugin_)
        return nullptr;
    driver->services_ = new DriverServices(driver->printer_.installableOptions);
    if (HRESULT result = driver->plugin_->PublishDriverInterface(driver->services_);
        FAILED(result)) {
        error = Failure("PublishDriverInterface", result);
        return nullptr;
    }
    if (HRESULT result = driver->plugin_->EnableDriver(PRINTER_OEMINTF_VERSION,
                                                       sizeof(DRVENABLEDATA), &driver->hooks_);
        FAILED(result)) {
        error = Failure("EnableDriver", result);
        return nullptr;
    }
    return driver;
}

PsDriver::~PsDriver() {
    if (plugin_) {
        plugin_->DisableDriver();
        plugin_->Release();
    }
    if (services_)
        services_->Release();
}

DevModeBuffer PsDriver::DefaultDevMode(std::string& error) const {
    OEMDMPARAM param = {};
    param.cbSize = sizeof param;
    HRESULT result = plugin_->DevMode(OEMDM_SIZE, &param);
    if (FAILED(result)) {
        error = Failure("DevMode(OEMDM_SIZE)", result);
        return {};
    }
    DevModeBuffer devmode(param.cbBufSize);
    SetDriverDefaults(*devmode.publicPart(), printer_.name);
    param.pPublicDMIn = param.pPublicDMOut = devmode.publicPart();
    param.pOEMDMOut = devmode.privatePart();
    param.cbBufSize = devmode.privateSize();
    result = plugin_->DevMode(OEMDM_DEFAULT, &param);
    if (FAILED(result)) {
        error = Failure("DevMode(OEMDM_DEFAULT)", result);
        return {};
    }
    return devmode;
}

DevModeBuffer PsDriver::MergeDevMode(const DevModeBuffer& incoming, DWORD mode,
                                     std::string& error) const {
    DevModeBuffer output = DefaultDevMode(error);
    if (output.empty() || incoming.empty())
        return output;
    DEVMODEW* out = output.publicPart();
    *out = *incoming.publicPart();
    out->dmSize = sizeof(DEVMODEW);
    out->dmDriverExtra = static_cast<WORD>(output.privateSize());
    OEMDMPARAM param = {};
    param.cbSize = sizeof param;
    param.pPublicDMIn = const_cast<DEVMODEW*>(incoming.publicPart());
    param.pPublicDMOut = out;
    param.pOEMDMIn = IncomingPrivatePart(incoming);
    param.pOEMDMOut = output.privatePart();
    param.cbBufSize = output.privateSize();
    if (HRESULT result = plugin_->DevMode(mode, &param); FAILED(result)) {
        error = Failure("DevMode(merge)", result);
        return {};
    }
    return output;
}

std::unique_ptr<HostDevice> PsDriver::EnableDevice(const DevModeBuffer& devmode,
                                                   const DeviceSetup& setup,
                                                   HRESULT* result) const {
    auto device = std::make_unique<HostDevice>();
    device->devmode = devmode;
    device->devobj.dwSize = sizeof(DEVOBJ);
    device->devobj.hOEM = module_->handle();
    device->devobj.hPrinter = printer_.handle;
    device->devobj.pPublicDM = device->devmode.publicPart();
    device->devobj.pOEMDM = device->devmode.privatePart();
    FillDriverCapabilities(*device->devmode.publicPart(), device->gdiInfo, device->devInfo);
    device->surface.dhpdev = reinterpret_cast<DHPDEV>(&device->devobj);
    device->surface.sizlBitmap = device->gdiInfo.szlPhysSize;
    device->driverFunctions = DriverFunctionTable(setup.omittedFunctions);
    device->driverData = {PRINTER_OEMINTF_VERSION,
                          static_cast<ULONG>(device->driverFunctions.size()),
                          device->driverFunctions.data()};
    std::u16string name = printer_.name;
    HRESULT enabled = plugin_->EnablePDEV(&device->devobj, name.data(), 0, nullptr, sizeof(GDIINFO),
                                          &device->gdiInfo, sizeof(DEVINFO), &device->devInfo,
                                          &device->driverData, &device->devobj.pdevOEM);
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
    return FindFunction(device.driverData, index);
}

} // namespace qdhost
