// A rendering plug-in module loaded from the driver folder through the platform loader, as
// the PostScript driver loads it: the kernel-mode driver also initialises the module
// (DllInitialize) after loading it and before freeing it.
#pragma once

#include "driver_mode.h"

#include <unknwn.h>
#include <windows.h>

#include <memory>
#include <string>

namespace qdhost {

class PluginModule {
public:
    // Null, with a message in `error`, when the module cannot be loaded or initialised.
    static std::unique_ptr<PluginModule> Load(const std::u16string& fileName, DriverMode mode,
                                              std::string& error);
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    HMODULE handle() const { return handle_; }
    DriverMode mode() const { return mode_; }
    HRESULT GetClassObject(REFCLSID classId, REFIID interfaceId, void** object) const;
    HRESULT CanUnloadNow() const;

private:
    PluginModule(HMODULE handle, DriverMode mode) : handle_(handle), mode_(mode) {}

    HMODULE handle_;
    DriverMode mode_;
};

} // namespace qdhost
