// The driver's own common-UI items: the document tree (paper form, orientation, copies and
// collation, paper source, media, duplex, pages per sheet, colour matching, TrueType fonts and
// the driver's further options) and the printer tree (the installable options and the
// available memory). Each item carries its kind in UserData; taking an item back writes its
// selection into the DEVMODE or the printer's settings.
#pragma once

#include "driver_services.h"

#include <compstui.h>
#include <windows.h>

#include <deque>
#include <string>
#include <vector>

namespace qdhost {

// Driver string resources that name items (the item's pName is the id).
inline constexpr WORD kTrueTypeDownloadName = 459;
inline constexpr WORD kNt4PagesPerSheetName = 464;
inline constexpr WORD kOutputOptionName = 471;
inline constexpr WORD kAvailableMemoryName = 400;
inline constexpr WORD kCtrlDName = 407;
// Driver resources that name the options of the orientation and pages-per-sheet items.
inline constexpr WORD kPortraitOption = 64753;
inline constexpr WORD kLandscapeOption = 64754;
inline constexpr WORD kPagesPerSheetOptions[] = {64865, 64866, 64867, 64868, 64869, 64870, 64873};

// A form the document tree offers, with the paper id it gives the DEVMODE.
struct DriverForm {
    std::u16string name;
    short paperId;
};

// The driver's settings that have no DEVMODE field of their own.
struct DriverOwnSettings {
    LONG pagesPerSheet = 0; // position in kPagesPerSheetOptions
    LONG availableMemory = 11534;
};

// Items with the texts, option types and options they point to; the items move into the
// sheet's array, the rest stays here for the life of the sheet.
class DriverItems {
public:
    std::vector<OPTITEM> items;

    OPTITEM& Add(BYTE level, LPWSTR name, BYTE dmPubId, ULONG_PTR kind);
    // A text the items may point to.
    LPWSTR Text(const std::u16string& text);
    // Gives the item an option type of this kind with these options (texts or resource ids).
    void Options(OPTITEM& item, BYTE type, const std::vector<LPWSTR>& options);
    void CheckBox(OPTITEM& item, const std::u16string& title, bool checked);

private:
    std::deque<std::u16string> texts_;
    std::deque<OPTTYPE> types_;
    std::deque<std::vector<OPTPARAM>> params_;
    std::deque<EXTCHKBOX> checkBoxes_;
};

// The document tree for a DEVMODE; on Windows NT 4.0 it has the pages-per-sheet item of that
// system as well.
void BuildDocumentItems(DriverItems& tree, const DEVMODEW& devmode,
                        const std::vector<DriverForm>& forms, const DriverOwnSettings& own,
                        bool nt4);
// Takes a document item's selection into the DEVMODE or the driver's own settings.
void TakeDocumentItem(const OPTITEM& item, DEVMODEW& devmode, const std::vector<DriverForm>& forms,
                      DriverOwnSettings& own);

void BuildPrinterItems(DriverItems& tree, const InstallableOptions& options,
                       const DriverOwnSettings& own);
// Takes a printer item's selection into the installable options or the driver's settings.
void TakePrinterItem(const OPTITEM& item, InstallableOptions& options, DriverOwnSettings& own);

} // namespace qdhost
