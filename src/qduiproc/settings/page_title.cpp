// The titles of the property pages: the first text of the page's section in the
// capability file.
#include "sibling_file.h"

#include <common/page_title.h>

namespace {

// Copies the title of the page `section` into `title`, at most `chars` - 1 characters and
// a terminator.
BOOL CopyPageTitle(HMODULE module, LPCSTR section, LPWSTR title, DWORD chars) {
    if (!section || !title || chars == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    FileBlock file;
    if (!ReadSiblingFile(module, kDevCapFileName, &file))
        return FALSE;
    BOOL found = qd::CopyFirstCapText(CapImageOf(file), section, title, chars);
    FreeFileBlock(&file);
    if (!found)
        SetLastError(ERROR_NOT_FOUND);
    return found;
}

} // namespace

// The user-interface plug-in, its only caller, passes a buffer of kPageTitleChars
// characters; a longer title is cut to fit it.
QD_EXPORT BOOL WINAPI SetDispStringSingle(HINSTANCE module, LPCSTR section, LPWSTR title) {
    return CopyPageTitle(module, section, title, qd::kPageTitleChars);
}
