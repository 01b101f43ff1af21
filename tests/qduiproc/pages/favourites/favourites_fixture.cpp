/*
 * Builds the favourites fixture around a spooled printer that SetUp binds to the sheet, together
 * with an A4 portrait, one-copy devmode. Store writes favourites through a temporary list into the
 * shared, personal and order stores before a page opens. StoredNames reads them back as a new
 * sheet would. OpenFavouritesPage uses a procedure that lets the favourites area see each message
 * before the model page answers it. TearDown frees the sheet's list, clears the pointer and
 * restores administrator rights and modal handlers, so the next test inherits none of them.
 */
#include "favourites_fixture.h"

#include "../model_page.h"

#include "pages/favourites/easyset_area.h"
#include "stores/easyset_save.h"
#include "stores/value_store.h"

#include <common/bounded_text.h>
#include <common/doc_settings_defaults.h>
#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/spooler_control.h>
#include <qd/user_control.h>

namespace qdtest {
namespace {

// The favourites area's return value is dropped, so the dialog manager always gets the model
// page's answer.
INT_PTR CALLBACK FavouritesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    EasySetAreaProc(page, message, wParam, lParam);
    return ModelPageProc(page, message, wParam, lParam);
}

// Owns a temporary list for one scope, so it is freed even when an ASSERT returns early from Store
// or StoredNames.
struct ListHolder {
    EasySetList* list = CreateEasySetList();
    ~ListHolder() { FreeEasySetList(list); }
};

} // namespace

EasySetRecord FavouriteRecord(const std::string& name, uint16_t copies) {
    EasySetRecord record = {};
    SetEasySetHeader(&record);
    // The source length includes the terminating null (size() + 1), and the destination's full
    // array size is passed.
    CopyBoundedText(record.Name, sizeof record.Name, name.c_str(), name.size() + 1);
    CopyBoundedText(record.Comment, "a favourite's comment");
    // The settings start from the defaults, and only Copies is overridden, so a favourite's
    // settings differ from the defaults in copies alone.
    record.ApplyFlags = kApplyEverything;
    InitDocSettingsDefaults(&record.Settings);
    record.Settings.Copies = copies;
    return record;
}

// For example, Numbered(2, 1) gives S0 and S1 as shared and P0 as personal, each with 2 copies.
std::vector<StoredFavourite> Numbered(int shared, int personal) {
    std::vector<StoredFavourite> favourites;
    for (int i = 0; i < shared; ++i)
        favourites.push_back({"S" + std::to_string(i), kEasySetShared, 2});
    for (int i = 0; i < personal; ++i)
        favourites.push_back({"P" + std::to_string(i), kEasySetPersonal, 2});
    return favourites;
}

void FavouritesTest::SetUp() {
    PageTest::SetUp();
    printer = std::make_unique<SpooledPrinter>();
    // If the printer did not open, the ASSERT ends SetUp before the sheet is given a null handle.
    ASSERT_NE(printer->handle(), nullptr);
    host.sheet.hPrinter = printer->handle();
    host.devmode.dmSpecVersion = DM_SPECVERSION;
    host.devmode.dmSize = sizeof(DEVMODEW);
    // Only paper size, orientation and copies are marked valid in the devmode.
    host.devmode.dmFields = DM_PAPERSIZE | DM_ORIENTATION | DM_COPIES;
    host.devmode.dmPaperSize = DMPAPER_A4;
    host.devmode.dmOrientation = DMORIENT_PORTRAIT;
    host.devmode.dmCopies = 1;
}

void FavouritesTest::TearDown() {
    qd::ForgetModalHandlers();
    qd::SetPrinterAdministrator(true);
    FreeEasySetList(host.block.WorkArea.EasySets);
    // Cleared after freeing, so SheetList reads null and a later free does not see the old
    // pointer.
    host.block.WorkArea.EasySets = nullptr;
    // The printer goes before the base TearDown, the reverse of SetUp's order.
    printer.reset();
    PageTest::TearDown();
}

void FavouritesTest::Store(const std::vector<StoredFavourite>& favourites) {
    ListHolder held;
    for (const StoredFavourite& favourite : favourites) {
        EasySetRecord record = FavouriteRecord(favourite.name, favourite.copies);
        record.BuiltIn = favourite.builtIn ? 1 : 0;
        // A failed append ends Store at once, and held still frees whatever was appended.
        ASSERT_NE(AppendEasySet(held.list, &record, favourite.kind), nullptr);
    }
    // All three stores are written from the one mixed list, and the order store is written last.
    ASSERT_TRUE(SaveSharedEasySets(held.list, kSpooledPrinterName));
    ASSERT_TRUE(SavePersonalEasySets(held.list, kMakerName, kSpooledPrinterName));
    ASSERT_TRUE(SaveEasySetOrder(held.list, kMakerName, kSpooledPrinterName));
}

std::vector<std::pair<std::string, int>> FavouritesTest::StoredNames() {
    ListHolder held;
    // Shared favourites are read before personal ones, which gives the shared-first order the
    // header promises.
    ReadSharedEasySets(printer->handle(), held.list);
    ReadPersonalEasySets(kMakerName, kSpooledPrinterName, held.list);
    std::vector<std::pair<std::string, int>> names;
    for (EasySetNode* node = GetFirstEasySet(held.list); node; node = GetNextEasySet(node))
        names.emplace_back(node->Record.Name, node->Kind);
    return names;
}

HWND FavouritesTest::OpenFavouritesPage() {
    return OpenPage(IDD_BASICS, FavouritesPageProc);
}

std::vector<std::u16string> FavouritesTest::ComboEntries(HWND page) {
    return qd::ComboItemTexts(GetDlgItem(page, IDC_EASYSET_LIST));
}

int FavouritesTest::ComboSelection(HWND page) {
    return static_cast<int>(SendDlgItemMessageW(page, IDC_EASYSET_LIST, CB_GETCURSEL, 0, 0));
}

std::string FavouritesTest::SettingsFavouriteName() const {
    // The name array may fill without a terminator, so BoundedLength caps the length at its size;
    // an empty name yields "".
    return std::string(host.settings.EasySetName,
                       BoundedLength(host.settings.EasySetName, sizeof host.settings.EasySetName));
}

} // namespace qdtest
