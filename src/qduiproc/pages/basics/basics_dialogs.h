// The sub-dialogs of the Basics page, run from the picture library's templates on the page's
// context: they edit the sheet's record and put it back from the scratch copy on Cancel.
// Each answers 1 (OK), 2 (Cancel) or -1 when the dialog could not be made.
#pragma once

#include "pages/page_context.h"

// Work-area mode bits of the custom size dialog: the output size is edited (else the
// original size), and a spin step is writing the edit's text.
inline constexpr uint32_t kModeEditsOutputSize = 0x2;
inline constexpr uint32_t kModeSpinGuard = 0x1;

INT_PTR RunCustomSizeDialog(HWND owner, const PageContext* context);
// The user settings (189), the stored job's box (190) or the secured job (191).
INT_PTR RunJobSecurityDialog(HWND owner, const PageContext* context, int templateId);

// The dialog procedures, for the launchers above and the tests.
INT_PTR CALLBACK CustomSizeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK UserSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SecuredJobDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK StoreJobDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
