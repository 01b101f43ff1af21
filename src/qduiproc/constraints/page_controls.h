// The controls that stand on a page: the identifiers of its child windows, read once for a
// check, since the engine asks about the same controls many times over in one.
#pragma once

#include "settings/checked_size.h"

#include <windows.h>

#include <cstdint>

class PageControls {
public:
    // Reads the identifiers of the page's own child windows (not those of their children);
    // false when there is no memory for them.
    bool Read(HWND page);
    // Whether a child window of the page has the identifier, as GetDlgItem would find it.
    bool Has(int32_t control) const;

private:
    ZeroedArray<int32_t> ids_; // sorted
    size_t count_ = 0;
};
