// Document pages with the favourites row on a printer of the spooler: a page made from the
// Basics template whose procedure passes every message to the favourites row first and then
// to the model page (collate bound through the change protocol), the sheet's printer, and
// favourites written to the printer's shared store and the user's personal store before the
// page opens.
#pragma once

#include "../page_fixture.h"

#include "stores/easyset_list.h"

#include <spooled_printer.h>

#include <memory>
#include <string>
#include <vector>

namespace qdtest {

// The kinds of a favourite, as the stores number them.
inline constexpr int kShared = kEasySetShared;
inline constexpr int kPersonal = kEasySetPersonal;

struct StoredFavourite {
    std::string name;
    int kind;
    uint16_t copies;
    bool builtIn = false;
};

class FavouritesTest : public PageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the favourites into their stores, in this order, replacing what they held.
    void Store(const std::vector<StoredFavourite>& favourites);
    // The names and kinds the stores hold now, shared ones first, as a new sheet reads them.
    std::vector<std::pair<std::string, int>> StoredNames();
    // The page with the favourites row; the first page opened makes the sheet's list.
    HWND OpenFavouritesPage();

    EasySetList* SheetList() const { return host.block.WorkArea.EasySets; }
    // The texts of the combo's entries and the index of the selected one.
    static std::vector<std::u16string> ComboEntries(HWND page);
    static int ComboSelection(HWND page);
    std::string SettingsFavouriteName() const;

    std::unique_ptr<SpooledPrinter> printer;
};

// Shared favourites "S0", "S1", ... then personal ones "P0", "P1", ..., each of two copies.
std::vector<StoredFavourite> Numbered(int shared, int personal);
// A favourite whose settings are the defaults with these copies.
EasySetRecord FavouriteRecord(const std::string& name, uint16_t copies);

} // namespace qdtest
