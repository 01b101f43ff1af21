// The page context of a property page or sub-dialog: the page's PROPSHEETPAGE copy, whose
// lParam is the page data that the user-interface plug-in built (the PageDataBlock of the
// document pages, or a DevicePageContext of a printer page, which points back to the block).
// Pages keep the context in their window's DWLP_USER slot and hand it to their sub-dialogs,
// so the pages and sub-dialogs of one sheet share one context. Every accessor takes the
// context, may be given none, and answers "none" (null or 0) for a missing context, page
// data that no plug-in marked, a kind other than document or device, or a missing back
// pointer.
#pragma once

#include <common/page_data_block.h>
#include <prsht.h>

using PageContext = PROPSHEETPAGEW;

// The page data's kind: kPageDataDocument (also for none) or kPageDataDevice.
uint8_t PageContextKind(const PageContext* context);
// The plug-in object's block that the context reaches: the page data itself, or the block
// a printer page's context points back to.
PageDataBlock* GetPageDataBlock(const PageContext* context);
// A printer page's own context; none on a document page.
DevicePageContext* GetDevicePageContext(const PageContext* context);

DocSettings* GetDocSettings(const PageContext* context);
DEVMODEW* GetPublicDevMode(const PageContext* context);
// The printer of the sheet, a printer page's own; INVALID_HANDLE_VALUE without a context,
// null when the context carries none.
HANDLE GetPrinterHandle(const PageContext* context);
DWORD GetSheetFlags(const PageContext* context);
// FALSE when the sheet's flags carry DM_NOPERMISSION or bit 0; TRUE without a context.
BOOL CanEditSettings(const PageContext* context);
UiWorkArea* GetUiWorkArea(const PageContext* context);
// The copy that sub-dialogs save the settings into when they open.
DocSettings* GetScratchSettings(const PageContext* context);
// The record the Default buttons copy from; rebuilt from the defaults when it holds no
// settings record yet.
DocSettings* GetDefaultDocSettings(const PageContext* context);
DeviceOptions* GetDeviceOptions(const PageContext* context);
// A printer page's user block; none on a document page.
UserInfoBlock* GetUserInfoBlock(const PageContext* context);
// TRUE when the driver reports the hard disk installed.
BOOL IsHardDiskInstalled(const PageContext* context);

// The context a page or sub-dialog keeps in its DWLP_USER slot. Before the window has one
// (messages ahead of WM_INITDIALOG), the process-wide placeholder: a zeroed context whose
// page data is zeroed too, so that every accessor answers none; it is zeroed again each time
// it is handed out.
PageContext* PageContextFromWindow(HWND window);
// The context of the window's DWLP_USER slot, or none: for handlers that do nothing until
// the window has its context.
PageContext* StoredPageContext(HWND window);
// Keeps the context (the lParam of WM_INITDIALOG) in the window's DWLP_USER slot.
void StorePageContext(HWND window, LPARAM context);
