// The library's own module and the picture library QDIMAGES, kept from attach to detach.
#pragma once

#include <windows.h>

void SetModuleInstance(HINSTANCE instance);
HINSTANCE GetModuleInstance();
// The QDIMAGES module (bitmaps, strings, sub-dialog templates); null when it is missing.
void SetImageModule(HMODULE module);
HMODULE GetImageModule();
