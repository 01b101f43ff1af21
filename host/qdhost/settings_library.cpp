/*
 * Loads QDUIPROC.DLL from the given driver folder and resolves its Prc_MergeDMode and
 * Prc_UpdateCmnDModeArea exports. Merge and UpdatePublicPart forward to them with a null third
 * argument and the printer name as UTF-16, and the module is freed when the object is destroyed.
 */
#include "settings_library.h"

#include "host_error.h"

#include <error_text.h>

#include "common/function_cast.h"

#include <qd/platform.h>

namespace qdhost {

SettingsLibrary::SettingsLibrary(const std::u16string& driverFolder) {
    std::u16string path = driverFolder + u"\\QDUIPROC.DLL";
    module_ = LoadLibraryW(path.c_str());
    if (!module_)
        throw Failure("cannot load " + qd::ToUtf8(path) + ": " + ErrorText(GetLastError()));
    merge_ = FunctionCast<decltype(merge_)>(GetProcAddress(module_, "Prc_MergeDMode"));
    update_ = FunctionCast<decltype(update_)>(GetProcAddress(module_, "Prc_UpdateCmnDModeArea"));
    // The module is freed here because a throwing constructor never runs the destructor.
    if (!merge_ || !update_) {
        FreeLibrary(module_);
        throw Failure("QDUIPROC.DLL lacks its DEVMODE exports");
    }
}

SettingsLibrary::~SettingsLibrary() {
    FreeLibrary(module_);
}

void SettingsLibrary::Merge(DEVMODEW& out, DocSettings& record, const DEVMODEW& in,
                            const std::u16string& printerName, const DeviceOptions& options) const {
    merge_(&out, &record, nullptr, &in, printerName.c_str(), &options);
}

void SettingsLibrary::UpdatePublicPart(DEVMODEW& devmode, DocSettings& record,
                                       const std::u16string& printerName) const {
    update_(&devmode, &record, nullptr, printerName.c_str());
}

} // namespace qdhost
