// The plug-in's part of the driver's common-UI trees: its own item on the document tree, the
// driver items it hides because the device pages own them, the printer tree's watched item,
// and the callbacks of both trees, which the pages also call when they are applied.
#pragma once

#include "common/page_data_block.h"

#include <prcomoem.h>

// The DMPubID the plug-in gives the driver's printer item that it watches ("Paper Source
// Unit"); a selection change of that item is written as "PaperSources".
inline constexpr BYTE kWatchedItemId = 101;

// OEMCUIP_DOCPROP builds the document tree's items, OEMCUIP_PRNPROP the printer tree's; any
// other mode fails with ERROR_INVALID_PARAMETER.
HRESULT DispatchCommonUIProp(DWORD mode, POEMCUIPPARAM param, PageDataBlock* block);

// Called twice by the driver: first without an item array, to learn how many items the
// plug-in adds (one on the document tree, none on the printer tree), then with it.
HRESULT BuildDocumentTreeItems(POEMCUIPPARAM param, PageDataBlock* block);
HRESULT BuildPrinterTreeItems(POEMCUIPPARAM param, PageDataBlock* block);

LONG APIENTRY DocumentTreeCallback(PCPSUICBPARAM callback, POEMCUIPPARAM param);
LONG APIENTRY PrinterTreeCallback(PCPSUICBPARAM callback, POEMCUIPPARAM param);

// The pages' block of an apply call: the pages call with a parameter that is zero but for the
// reason and UserData (no size, no dialog); the driver's own calls carry its own data, and
// answer null.
const PageCallbackBlock* PagesCallbackBlock(PCPSUICBPARAM callback);
// Tells the sheet of a page call that the pages were applied (CPSFUNC_SET_RESULT, 1) when
// its handle is a real one (above 0xFFFF).
void ReportSheetResult(const PageCallbackBlock* pages);
