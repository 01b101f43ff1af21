// The modal sub-dialogs of the pages run from templates in the picture library QDIMAGES. On
// the NT family a template runs as it stands; on other hosts a copy with the system's GUI
// font runs instead, so that the dialog is laid out with a font the host has.
#pragma once

#include "page_context.h"

// The dialog's result (what it passed to EndDialog); -1 when it cannot be made. A template
// that is missing, or a copy that cannot be made, falls back to the template itself.
INT_PTR RunSubDialog(HMODULE module, HWND owner, int templateId, DLGPROC procedure,
                     LPARAM initParam);
// A sub-dialog of QDIMAGES with the page context as its init parameter: the dialog keeps the
// context (StorePageContext) at WM_INITDIALOG, and so shares the page's records.
INT_PTR RunImageDialog(HWND owner, const PageContext* context, int templateId, DLGPROC procedure);
