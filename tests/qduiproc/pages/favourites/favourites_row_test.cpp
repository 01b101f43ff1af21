// The favourites row of a document page: the combo lists the sheet's favourites, choosing one
// applies it to the records and the driver's items, any later change makes the settings
// untitled again, and Save is offered only while there is room for another favourite.
#include "favourites_fixture.h"

#include <common/picture_library_ids.h>
#include <page_control_ids.h>
#include <qd/gdi_control.h>
#include <qd/spooler_control.h>
#include <qd/user_control.h>

#include <cstring>

namespace qdtest {
namespace {

// These helpers reach the row's combo and its Save button through the base fixture's Control.
class FavouritesRowTest : public FavouritesTest {
protected:
    HWND Combo(HWND page) const { return Control(page, IDC_EASYSET_LIST); }
    bool SaveEnabled(HWND page) const { return IsWindowEnabled(Control(page, IDC_EASYSET_SAVE)); }
};

TEST_F(FavouritesRowTest, ListsTheFavouritesInTheirOrderWithTheUntitledEntryLast) {
    Store({{"Draft", kShared, 2}, {"Mine", kPersonal, 3}});
    HWND page = OpenFavouritesPage();
    // The favourites appear in stored order, with Untitled appended because a fresh sheet's
    // settings name no favourite.
    EXPECT_EQ(ComboEntries(page), (std::vector<std::u16string>{u"Draft", u"Mine", u"Untitled"}));
    // Index 2 is Untitled. Two favourites leave room, so Save is enabled.
    EXPECT_EQ(ComboSelection(page), 2);
    EXPECT_TRUE(SaveEnabled(page));
}

TEST_F(FavouritesRowTest, ChoosingAFavouriteAppliesItAndAChangeMakesTheSettingsUntitled) {
    // The driver is given a copies/collate item, so the copies sent with a chosen favourite show
    // up in host.driver.updates.
    OPTITEM copies{};
    copies.DMPubID = DMPUB_COPIES_COLLATE;
    host.SetDriverItems({copies});
    Store({{"Draft", kShared, 2}, {"Mine", kPersonal, 3}});
    HWND page = OpenFavouritesPage();

    // Index 1 is "Mine" with 3 copies, and the 3 is expected in the record, the devmode and the
    // driver's last update.
    ASSERT_TRUE(qd::ChooseItem(Combo(page), 1));
    EXPECT_EQ(uint16_t{host.settings.Copies}, 3);
    EXPECT_EQ(host.devmode.dmCopies, 3);
    EXPECT_EQ(SettingsFavouriteName(), "Mine");
    EXPECT_EQ(uint8_t{host.settings.EasySetKind}, kPersonal);
    ASSERT_FALSE(host.driver.updates.empty());
    EXPECT_EQ(host.driver.updates.back().selection, 3) << "the driver's copies follow";
    EXPECT_GE(ChangeCount(page), 1);
    // While a favourite is current, the Untitled entry is gone and Save is disabled.
    EXPECT_EQ(ComboEntries(page), (std::vector<std::u16string>{u"Draft", u"Mine"}));
    EXPECT_EQ(ComboSelection(page), 1);
    EXPECT_FALSE(SaveEnabled(page));

    // Clicking collate is a change: the name clears, the list has no current favourite, Untitled
    // returns at index 2 and Save comes back.
    qd::Click(Control(page, IDC_COLLATE));
    EXPECT_EQ(SettingsFavouriteName(), "");
    EXPECT_EQ(GetCurrentEasySet(SheetList()), nullptr);
    EXPECT_EQ(ComboEntries(page).back(), u"Untitled");
    EXPECT_EQ(ComboSelection(page), 2);
    EXPECT_TRUE(SaveEnabled(page));
}

TEST_F(FavouritesRowTest, ChoosingTheUntitledEntryAppliesNothing) {
    Store({{"Draft", kShared, 2}});
    HWND page = OpenFavouritesPage();
    DocSettings before = host.settings;
    // With one favourite, index 1 is Untitled. The whole record is compared byte for byte, and no
    // change or driver update is expected.
    ASSERT_TRUE(qd::ChooseItem(Combo(page), 1));
    EXPECT_EQ(std::memcmp(&before, &host.settings, sizeof before), 0);
    EXPECT_EQ(ChangeCount(page), 0);
    EXPECT_TRUE(host.driver.updates.empty());
    EXPECT_EQ(ComboSelection(page), 1);
}

TEST_F(FavouritesRowTest, ANewSheetFindsTheFavouriteItsSettingsCameFrom) {
    Store({{"Draft", kShared, 2}, {"Mine", kPersonal, 3}});
    HWND page = OpenFavouritesPage();
    // Only the settings' favourite name survives the page. The reopened page must select Draft
    // from it, with no Untitled entry.
    ASSERT_TRUE(qd::ChooseItem(Combo(page), 0));
    DestroyWindow(page);
    EXPECT_EQ(SheetList(), nullptr) << "the page destroyed frees the sheet's list";

    page = OpenFavouritesPage();
    EXPECT_EQ(ComboEntries(page), (std::vector<std::u16string>{u"Draft", u"Mine"}));
    EXPECT_EQ(ComboSelection(page), 0);
}

TEST_F(FavouritesRowTest, SaveIsOfferedOnlyWhileAnotherFavouriteFits) {
    struct Case {
        bool administrator;
        int shared;
        int personal;
        bool enabled;
    };
    // An administrator can save while shared plus personal stays below 50. For a user, 30 shared
    // and 19 personal still leave room, while 20 personal alone do not.
    const Case cases[] = {
        {true, 29, 20, true},  // 49 in all
        {true, 30, 20, false}, // 50 in all
        {false, 30, 19, true}, // a user counts personal ones only
        {false, 0, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.administrator << " " << c.shared << " " << c.personal);
        Store(Numbered(c.shared, c.personal));
        // The rights are set after Store but before the page opens, then restored each round so
        // the next case stores as administrator.
        qd::SetPrinterAdministrator(c.administrator);
        HWND page = OpenFavouritesPage();
        EXPECT_EQ(SaveEnabled(page), c.enabled);
        DestroyWindow(page);
        qd::SetPrinterAdministrator(true);
    }
}

// Both pages share the sheet's list. Destroying the first frees it, yet the second must still
// paint, activate with only Untitled, and count a collate click.
TEST_F(FavouritesRowTest, APageLeftAfterTheListWasFreedDrawsAndRefreshesSafely) {
    Store({{"Draft", kShared, 2}});
    HWND first = OpenFavouritesPage();
    HWND second = OpenFavouritesPage();
    DestroyWindow(first);
    EXPECT_EQ(SheetList(), nullptr);
    qd::Paint(second);
    Notify(second, PSN_SETACTIVE);
    EXPECT_EQ(ComboEntries(second), (std::vector<std::u16string>{u"Untitled"}));
    qd::Click(Control(second, IDC_COLLATE));
    EXPECT_EQ(ChangeCount(second), 1);
}

TEST_F(FavouritesRowTest, TheOrderIsWrittenWhenThePageIsApplied) {
    Store({{"Draft", kShared, 2}, {"Mine", kPersonal, 3}});
    HWND page = OpenFavouritesPage();
    // Draft moves behind Mine in the sheet's list. Only PSN_APPLY writes that order, and the
    // reopened page reads it back.
    MoveEasySetToEnd(SheetList(), GetFirstEasySet(SheetList()), SheetList());
    Notify(page, PSN_APPLY);
    DestroyWindow(page);
    page = OpenFavouritesPage();
    EXPECT_EQ(ComboEntries(page), (std::vector<std::u16string>{u"Mine", u"Draft", u"Untitled"}));
}

TEST_F(FavouritesRowTest, ASharedFavouriteIsDrawnWithItsMarkBeforeItsName) {
    Store({{"Draft", kShared, 2}, {"Mine", kPersonal, 3}});
    HWND page = OpenFavouritesPage();
    HWND combo = Combo(page);
    // LOWORD of the dialog base units is the horizontal base unit in pixels.
    int unit = LOWORD(GetDialogBaseUnits());
    struct Case {
        int entry;
        const char16_t* name;
        bool mark;
        int textLeft;
    };
    // The shared Draft has a half-unit margin, a 16-pixel mark, then a half-unit gap, so its text
    // starts at unit + 16. Mine has no mark, so its text starts at unit / 2.
    const Case cases[] = {{0, u"Draft", true, unit + 16}, {1, u"Mine", false, unit / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry);
        ASSERT_TRUE(qd::ChooseItem(combo, c.entry));
        // The journal is cleared so that only this repaint's records are scanned.
        qd::ClearDrawJournal();
        InvalidateRect(combo, nullptr, TRUE);
        qd::Paint(page);
        std::vector<WORD> blits;
        const qd::DrawRecord* text = nullptr;
        std::vector<qd::DrawRecord> journal = qd::DrawJournal();
        // The item's left edge is taken from the first FillRect in the combo, and every other
        // position is measured from it.
        int itemLeft = -1; // the item's background is filled first
        for (const qd::DrawRecord& record : journal) {
            if (record.window != combo)
                continue;
            if (itemLeft < 0 && record.call == "FillRect")
                itemLeft = record.rect.left;
            if (record.sourceId == IDB_QDIMG_SHARED_MARK ||
                record.sourceId == IDB_QDIMG_SHARED_MARK_MASK) {
                blits.push_back(record.sourceId);
                EXPECT_EQ(record.rect.left - itemLeft, unit / 2);
                EXPECT_EQ(record.rect.right - record.rect.left, 16);
            }
            if (record.call == "DrawTextW" && record.text == c.name)
                text = &record;
        }
        if (c.mark)
            EXPECT_EQ(blits,
                      (std::vector<WORD>{IDB_QDIMG_SHARED_MARK_MASK, IDB_QDIMG_SHARED_MARK}));
        else
            EXPECT_TRUE(blits.empty());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->rect.left - itemLeft, c.textLeft);
    }
}

} // namespace
} // namespace qdtest
