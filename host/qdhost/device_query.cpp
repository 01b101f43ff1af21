/*
 * Loads QDDEVPRC.DLL from a host folder through its Windows path and binds each MIB_ export to the
 * matching public function pointer. The constructor throws as soon as the library or an export is
 * missing, and the destructor unloads the library.
 */
#include "device_query.h"

#include "host_error.h"

#include <error_text.h>

#include "common/function_cast.h"

#include <qd/platform.h>

namespace qdhost {

DeviceQuery::DeviceQuery(const std::string& driverFolder) {
    std::u16string path = qd::WindowsPathFromHost(driverFolder + "/QDDEVPRC.DLL");
    module_ = LoadLibraryW(path.c_str());
    if (!module_)
        throw Failure("cannot load " + driverFolder +
                      "/QDDEVPRC.DLL: " + ErrorText(GetLastError()));
    Find("MIB_IsAccessOK", IsAccessOK);
    Find("MIB_IsModelOK", IsModelOK);
    Find("MIB_OptionRequest", OptionRequest);
    Find("MIB_MrkSupRequest", MrkSupRequest);
    Find("MIB_OverlayRequest", OverlayRequest);
    Find("MIB_FreeOverlayInfo", FreeOverlayInfo);
    Find("MIB_ProfileRequest", ProfileRequest);
    Find("MIB_FreeProfileInfo", FreeProfileInfo);
    Find("MIB_OptionReqInfo", OptionReqInfo);
    Find("MIB_MrkSupReqInfo", MrkSupReqInfo);
}

DeviceQuery::~DeviceQuery() {
    FreeLibrary(module_);
}

template <typename Function> void DeviceQuery::Find(const char* name, Function& function) {
    function = FunctionCast<Function>(GetProcAddress(module_, name));
    if (!function) {
        // A constructor that throws runs no destructor, so the library is unloaded here before the
        // throw.
        FreeLibrary(module_);
        throw Failure(std::string("QDDEVPRC.DLL lacks its export ") + name);
    }
}

} // namespace qdhost
