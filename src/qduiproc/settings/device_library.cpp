/*
 * Holds the one process-wide binding of QDDEVPRC in Bound. BindDeviceLibrary loads the library
 * once and looks up each export. DeviceQueries gives read access to the binding, and
 * UnbindDeviceLibrary frees the module and nulls every reference.
 */
#include "device_library.h"

#include "sibling_file.h"

namespace {

DeviceLibrary Bound;

template <typename Function> void Bind(const char* name, Function* function) {
    *function = reinterpret_cast<Function>(GetProcAddress(Bound.module, name));
}

} // namespace

const DeviceLibrary& DeviceQueries() {
    return Bound;
}

void BindDeviceLibrary(HINSTANCE ownInstance) {
    // Calling this again while the library is loaded does nothing.
    if (Bound.module)
        return;
    Bound.module = LoadSiblingLibrary(ownInstance, kDeviceLibraryName);
    if (!Bound.module)
        return;
    Bind("DrawPrinterView", &Bound.DrawPrinterView);
    Bind("MIB_IsAccessOK", &Bound.IsAccessOK);
    Bind("MIB_IsModelOK", &Bound.IsModelOK);
    Bind("MIB_OptionRequest", &Bound.OptionRequest);
    Bind("MIB_MrkSupRequest", &Bound.MrkSupRequest);
    Bind("MIB_OverlayRequest", &Bound.OverlayRequest);
    Bind("MIB_FreeOverlayInfo", &Bound.FreeOverlayInfo);
    Bind("MIB_ProfileRequest", &Bound.ProfileRequest);
    Bind("MIB_FreeProfileInfo", &Bound.FreeProfileInfo);
}

void UnbindDeviceLibrary() {
    if (Bound.module)
        FreeLibrary(Bound.module);
    Bound = DeviceLibrary{};
}
