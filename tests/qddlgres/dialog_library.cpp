/*
 * Keeps QDDLGRES.DLL loaded for the object's life and reads from it. Template finds a dialog
 * resource under kTemplateLanguage and hands its bytes to ReadDialogTemplate. Resources reads the
 * block the DLL exports as QdEmbeddedResources. module_ is null when loading failed, and the
 * destructor frees only a loaded module.
 */
#include "dialog_library.h"

#include <temp_root.h>

#include <qd/platform.h>

#include <cstdint>
#include <cstring>

namespace qdtest {

DialogLibrary::DialogLibrary()
    : module_(LoadLibraryW(qd::WindowsPathFromHost(DriverDir() + "/QDDLGRES.DLL").c_str())) {}

DialogLibrary::~DialogLibrary() {
    if (module_)
        FreeLibrary(module_);
}

std::optional<DialogTemplate> DialogLibrary::Template(WORD id) const {
    HRSRC found = FindResourceExW(module_, RT_DIALOG, MAKEINTRESOURCEW(id), kTemplateLanguage);
    if (!found)
        return std::nullopt;
    const void* data = LockResource(LoadResource(module_, found));
    if (!data)
        return std::nullopt;
    return ReadDialogTemplate(static_cast<const BYTE*>(data), SizeofResource(module_, found));
}

std::optional<std::vector<ResourceKey>> DialogLibrary::Resources() const {
    // The embedded block is a 64-bit size followed by the .res data.
    auto* block = reinterpret_cast<const BYTE*>(GetProcAddress(module_, "QdEmbeddedResources"));
    if (!block)
        return std::nullopt;
    uint64_t size;
    // memcpy reads the size whatever the block's alignment. The .res data begins right after these
    // 8 bytes.
    std::memcpy(&size, block, sizeof size);
    return ReadResourceKeys(block + sizeof size, size);
}

} // namespace qdtest
