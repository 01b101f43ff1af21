// QDDLGRES.DLL loaded from the driver folder for the life of the object, with readers of
// its templates and of the list of resources it embeds.
#pragma once

#include "resource_reader.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace qdtest {

// The language the page templates are stored under.
constexpr WORD kTemplateLanguage = 1041;

class DialogLibrary {
public:
    DialogLibrary();
    ~DialogLibrary();
    DialogLibrary(const DialogLibrary&) = delete;
    DialogLibrary& operator=(const DialogLibrary&) = delete;

    HMODULE handle() const { return module_; }

    // The dialog template with this id under the templates' language, found and loaded as a
    // property sheet would; no result when it is missing or malformed.
    std::optional<DialogTemplate> Template(WORD id) const;

    // Every resource embedded in the library, with its language.
    std::optional<std::vector<ResourceKey>> Resources() const;

private:
    HMODULE module_;
};

} // namespace qdtest
