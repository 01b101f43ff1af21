// The library's entry work: at attach it keeps its own module, loads QDIMAGES beside itself,
// fills the capability tables, reads the constraint rules, binds QDDEVPRC and installs the
// machine's password key setting (so the renderers decipher what the pages encipher); at
// detach it releases all of them. The library always loads, whatever is missing.
#pragma once

#include <windows.h>

BOOL ModuleAttachDetach(HINSTANCE instance, DWORD reason);

// Every process-wide table and default back to its built-in state, as a fresh load has them.
void ResetSettingsCore();
