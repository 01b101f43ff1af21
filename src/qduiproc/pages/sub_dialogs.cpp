/*
 * Runs the pages' modal sub-dialogs from dialog templates. On the NT family, DialogBoxParamW runs
 * the template by id. Elsewhere, a patched copy of the template is loaded into local memory and
 * run with DialogBoxIndirectParamW, falling back to the template by id when no copy can be made.
 */
#include "sub_dialogs.h"

#include "dialog_font_patch.h"

#include "settings/module_state.h"

#include <winver.h>

namespace {

bool IsNtFamily() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    // A failed version query counts as the NT family, so the template then runs unpatched.
    return !GetVersionExW(&version) || version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

// The dialog from a copy of its template with the GUI font; none when no copy can be made.
bool RunPatchedDialog(HMODULE module, HWND owner, int templateId, DLGPROC procedure,
                      LPARAM initParam, INT_PTR* result) {
    // Asked with no buffer, LoadDialogTemplate answers the size the copy needs; 0 means no copy
    // can be made.
    DWORD size = LoadDialogTemplate(module, templateId, nullptr, 0);
    if (size == 0)
        return false;
    auto* copy = static_cast<BYTE*>(LocalAlloc(LPTR, size));
    if (!copy)
        return false;
    bool made = LoadDialogTemplate(module, templateId, copy, size) != 0;
    if (made)
        *result = DialogBoxIndirectParamW(module, reinterpret_cast<LPCDLGTEMPLATEW>(copy), owner,
                                          procedure, initParam);
    // The copy is freed once the modal dialog has ended, and also when filling it failed.
    LocalFree(copy);
    return made;
}

} // namespace

INT_PTR RunSubDialog(HMODULE module, HWND owner, int templateId, DLGPROC procedure,
                     LPARAM initParam) {
    INT_PTR result = -1;
    if (!IsNtFamily() && RunPatchedDialog(module, owner, templateId, procedure, initParam, &result))
        return result;
    return DialogBoxParamW(module, MAKEINTRESOURCEW(templateId), owner, procedure, initParam);
}

INT_PTR RunImageDialog(HWND owner, const PageContext* context, int templateId, DLGPROC procedure) {
    return RunSubDialog(GetImageModule(), owner, templateId, procedure,
                        reinterpret_cast<LPARAM>(context));
}
