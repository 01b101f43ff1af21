// The bridge to the PostScript driver's own items. The driver keeps the public settings and
// the installable options as common-UI items that the plug-in hides; each change the pages
// make is passed on by setting the item's selection and having the driver take it
// (DrvUpdateUISetting), with the item shown only for that call. Every setter does nothing
// when the context reaches no block or the block has no item array.
#pragma once

#include "page_context.h"

#include <compstui.h>

// Driver resource ids the bridge relies on: the names of the available-memory item and of
// the pages-per-sheet item of Windows NT 4.0, and the option data of the orientation and
// pages-per-sheet items.
inline constexpr WORD kDriverAvailableMemoryName = 400;
inline constexpr WORD kDriverNt4PagesPerSheetName = 464;
inline constexpr WORD kDriverPortraitOption = 64753;
inline constexpr WORD kDriverLandscapeOption = 64754;

// Whether two item names or option data are the same: texts by their characters, resource
// ids by their low 16 bits; a text never matches an id.
bool SameItemData(LPCWSTR a, LPCWSTR b);
// The index of the first option of the item whose data matches; -1 for none.
int FindOptParamIndex(const OPTITEM& item, LPCWSTR data);

// The first item with the DMPubID takes the selection, in document mode.
void SetDriverItemSel(const PageContext* context, BYTE dmPubId, LONG selection);
// The first item with the DMPubID selects its first option whose data matches (0 for none).
void SelectDriverItemOption(const PageContext* context, BYTE dmPubId, LPCWSTR data);
// The first item of that name takes the selection.
void SetDriverItemSelByName(const PageContext* context, LPCWSTR name, LONG selection);
// The first item with the DMPubID selects its last option (the user-defined paper).
void SelectDriverItemLast(const PageContext* context, BYTE dmPubId);
// Ticks or clears the extended check box of the first item with the DMPubID.
void SetDriverItemChecked(const PageContext* context, BYTE dmPubId, BOOL checked);

// The pages-per-sheet item for an N-up value (a booklet prints on the one-up option); on
// Windows NT 4.0 also the item of that system's own pages-per-sheet choice.
void SetDriverPagesPerSheet(const PageContext* context, uint8_t nup);
// The duplex item for a DoubleSides value (1 one-sided, 2 long edge, 3 short edge), and the
// public DEVMODE's duplex with it.
void SetDriverDuplex(const PageContext* context, uint8_t doubleSides);

// Every document item from the context's settings (used when a favourite is applied); the
// public DEVMODE's media type, default source and duplex follow as well.
void PushSettingsToDriver(HWND page, const PageContext* context);
// Every installable-option item from the installed options, in printer mode.
void PushDeviceOptionsToDriver(const PageContext* context, const DeviceOptions* options);
// The selection of the driver's available-memory item as the printer data "FreeMem".
void WriteFreeMemory(const PageContext* context);
