/*
 * Process-wide holders of the library's instance and the image module; Detach resets only the
 * image module to null.
 */
#include "module_state.h"

namespace {

HINSTANCE OwnInstance;
HMODULE ImageModule;

} // namespace

void SetModuleInstance(HINSTANCE instance) {
    OwnInstance = instance;
}

HINSTANCE GetModuleInstance() {
    return OwnInstance;
}

void SetImageModule(HMODULE module) {
    ImageModule = module;
}

HMODULE GetImageModule() {
    return ImageModule;
}
