// The page procedures that QDUIPROC exports, as QDUIPLUG binds them to their templates by
// name; the tests call them directly.
#pragma once

#include <windows.h>

// Each procedure has the dialog-procedure signature, so a property sheet or a test can send it any
// message directly. QD_EXPORT is not supplied by windows.h and must already be defined wherever
// this header is included.
QD_EXPORT INT_PTR CALLBACK Prc_DocPaper2Proc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam);
QD_EXPORT INT_PTR CALLBACK Prc_DocVersionProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam);
QD_EXPORT INT_PTR CALLBACK Prc_DocOverlayProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam);
QD_EXPORT INT_PTR CALLBACK Prc_DocOverlayProc_PS(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam);
QD_EXPORT INT_PTR CALLBACK Prc_DocQualityProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam);
QD_EXPORT INT_PTR CALLBACK Prc_DocCoverPageProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam);
QD_EXPORT INT_PTR CALLBACK Prc_DocWMarkProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
QD_EXPORT INT_PTR CALLBACK Prc_PrnDeviceOptionProc(HWND window, UINT message, WPARAM wParam,
                                                   LPARAM lParam);
// The Settings page of the printer sheet. It hands every message to RunPrinterPage with that
// page's steps; it adds nothing at PSN_APPLY.
QD_EXPORT INT_PTR CALLBACK Prc_PrnSettingsProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam);
QD_EXPORT INT_PTR CALLBACK Prc_DocPaper1Proc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam);
