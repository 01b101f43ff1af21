// What a platform library makes of a module's resource to use again (the gdi library keeps
// its decoded bitmaps so): kept with the module that holds the resource, made once and
// dropped when the module unloads. Shared by the platform libraries; the deliverables never
// see it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

namespace qd {

// The form of the resource (a handle FindResourceW gave) kept under the key, or null.
std::shared_ptr<const void> ResourceForm(HRSRC resource, uint64_t key);
// Keeps a form of the resource under the key, in place of one kept before.
void KeepResourceForm(HRSRC resource, uint64_t key, std::shared_ptr<const void> form);

} // namespace qd
