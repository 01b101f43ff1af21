// The Save, Edit and apply-options dialogs of the favourites row, played by a person: what
// they write to the stores and the sheet's list, what they refuse, and what a user who does
// not administer the printer may change.
#include "favourites_fixture.h"

#include "pages/favourites/easyset_dialog_ids.h"
#include "settings/text_tables.h"

#include <common/picture_library_ids.h>
#include <page_control_ids.h>
#include <qd/spooler_control.h>
#include <qd/user_control.h>

#include <algorithm>

namespace qdtest {
namespace {

using Names = std::vector<std::pair<std::string, int>>;

// Returns the general message with the given number. Number 0 is the text the message boxes use as
// their caption.
std::u16string GeneralText(int number) {
    return MessageSlot(kGeneralMessages, static_cast<uint32_t>(number));
}

bool Enabled(HWND dialog, int control) {
    return IsWindowEnabled(GetDlgItem(dialog, control));
}

bool Checked(HWND dialog, int control) {
    return IsDlgButtonChecked(dialog, control) == BST_CHECKED;
}

class FavouritesDialogsTest : public FavouritesTest {
protected:
    // Opens the page, plays the dialog of the button with the handler, and answers the page.
    HWND RunFromPage(int button, int templateId, const qd::DialogHandler& handler) {
        HWND page = OpenFavouritesPage();
        qd::OnModalDialog(templateId, handler);
        EXPECT_TRUE(qd::Click(Control(page, button)));
        EXPECT_TRUE(qd::ModalFailures().empty());
        return page;
    }
    HWND Save(const qd::DialogHandler& handler) {
        return RunFromPage(IDC_EASYSET_SAVE, IDD_QDIMG_SAVE_FAVOURITE, handler);
    }
    HWND Edit(const qd::DialogHandler& handler) {
        return RunFromPage(IDC_EASYSET_EDIT, IDD_QDIMG_EDIT_FAVOURITES, handler);
    }
    static HWND Item(HWND dialog, int control) { return GetDlgItem(dialog, control); }
    // Walks the sheet's list from first to last, so the names come back in list order.
    static std::vector<std::string> SheetNames(const EasySetList* list) {
        std::vector<std::string> names;
        for (EasySetNode* node = GetFirstEasySet(list); node; node = GetNextEasySet(node))
            names.emplace_back(node->Record.Name);
        return names;
    }
};

// Saving as personal adds "Weekly" after "Draft" in the store and makes it the sheet's current
// favourite. The favourite has the typed comment, the settings' copies and every apply flag. The
// settings take its name and kind; the page counts one change, adds and selects it in the combo,
// disables Save and moves the focus to the list.
TEST_F(FavouritesDialogsTest, SaveMakesTheSettingsANewCurrentFavouriteInItsStore) {
    Store({{"Draft", kShared, 2}});
    host.settings.Copies = 7;
    HWND page = Save([](HWND dialog) {
        qd::TypeText(Item(dialog, IDC_FAVOURITE_NAME), u"Weekly");
        qd::TypeText(Item(dialog, IDC_FAVOURITE_COMMENT), u"every monday");
        qd::Click(Item(dialog, IDC_FAVOURITE_PERSONAL));
        qd::Click(Item(dialog, IDOK));
    });
    EXPECT_EQ(StoredNames(), (Names{{"Draft", kShared}, {"Weekly", kPersonal}}));
    const EasySetNode* current = GetCurrentEasySet(SheetList());
    ASSERT_NE(current, nullptr);
    EXPECT_STREQ(current->Record.Comment, "every monday");
    EXPECT_EQ(uint16_t{current->Record.Settings.Copies}, 7);
    EXPECT_EQ(int32_t{current->Record.ApplyFlags}, kApplyEverything);
    EXPECT_EQ(SettingsFavouriteName(), "Weekly");
    EXPECT_EQ(uint8_t{host.settings.EasySetKind}, kPersonal);
    EXPECT_EQ(ChangeCount(page), 1);
    EXPECT_EQ(ComboEntries(page), (std::vector<std::u16string>{u"Draft", u"Weekly"}));
    EXPECT_EQ(ComboSelection(page), 1);
    EXPECT_FALSE(IsWindowEnabled(Control(page, IDC_EASYSET_SAVE)));
    EXPECT_EQ(GetFocus(), Control(page, IDC_EASYSET_LIST));
}

TEST_F(FavouritesDialogsTest, SaveRefusesAnEmptyNameAndANameItsKindHasAlready) {
    struct Case {
        std::u16string name;
        int kindButton;
        int message; // 0: saved
    };
    // An empty name gives message 14, and a name already in the shared store gives 17. The same
    // name in the personal store is allowed.
    const Case cases[] = {
        {u"", IDC_FAVOURITE_PERSONAL, 14},
        {u"Draft", IDC_FAVOURITE_SHARED, 17},
        {u"Draft", IDC_FAVOURITE_PERSONAL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.message);
        Store({{"Draft", kShared, 2}});
        // Message boxes build up across cases, so only the ones shown after this point count.
        size_t shownBefore = qd::MessageBoxesShown().size();
        if (c.message)
            qd::AnswerMessageBoxes({IDOK});
        HWND page = Save([&](HWND dialog) {
            qd::TypeText(Item(dialog, IDC_FAVOURITE_NAME), c.name);
            qd::Click(Item(dialog, c.kindButton));
            qd::Click(Item(dialog, IDOK));
            // A saved entry closes the dialog. A refused one keeps it open with the focus on the
            // name, and Cancel closes it.
            if (!c.message)
                return;
            EXPECT_EQ(GetFocus(), Item(dialog, IDC_FAVOURITE_NAME));
            qd::Click(Item(dialog, IDCANCEL));
        });
        auto boxes = qd::MessageBoxesShown();
        EXPECT_EQ(boxes.size() - shownBefore, c.message ? 1u : 0u);
        if (c.message) {
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes.back().text, GeneralText(c.message));
            EXPECT_EQ(boxes.back().caption, GeneralText(0));
            EXPECT_EQ(StoredNames(), (Names{{"Draft", kShared}}));
        } else {
            EXPECT_EQ(StoredNames(), (Names{{"Draft", kShared}, {"Draft", kPersonal}}));
        }
        // The page and the registered handlers are cleared, so no leftover handler plays into the
        // next case.
        DestroyWindow(page);
        qd::ForgetModalHandlers();
    }
}

TEST_F(FavouritesDialogsTest, SaveOffersOnlyTheKindsTheUserMayWriteAndThatHaveRoom) {
    struct Case {
        bool administrator;
        int shared;
        int personal;
        bool sharedChecked;
        bool sharedEnabled;
        bool personalEnabled;
    };
    // A non-administrator cannot choose shared. 20 personal or 30 shared favourites fill their
    // kind, which disables that button and checks the other.
    const Case cases[] = {
        {false, 0, 0, false, false, true},
        {true, 0, 0, true, true, true},
        {true, 0, 20, true, true, false},
        {true, 30, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.administrator << " " << c.shared << " " << c.personal);
        Store(Numbered(c.shared, c.personal));
        qd::SetPrinterAdministrator(c.administrator);
        HWND page = Save([&](HWND dialog) {
            EXPECT_EQ(Checked(dialog, IDC_FAVOURITE_SHARED), c.sharedChecked);
            EXPECT_EQ(Checked(dialog, IDC_FAVOURITE_PERSONAL), !c.sharedChecked);
            EXPECT_EQ(Enabled(dialog, IDC_FAVOURITE_SHARED), c.sharedEnabled);
            EXPECT_EQ(Enabled(dialog, IDC_FAVOURITE_PERSONAL), c.personalEnabled);
            qd::Click(Item(dialog, IDCANCEL));
        });
        DestroyWindow(page);
        qd::ForgetModalHandlers();
        // Administrator rights are put back for the next case and the tests that follow.
        qd::SetPrinterAdministrator(true);
    }
}

TEST_F(FavouritesDialogsTest, EditRenamesMovesAndDeletesAndOkWritesBothStores) {
    Store({{"Builtin", kShared, 1, true},
           {"Draft", kShared, 2},
           {"Mine", kPersonal, 3},
           {"Old", kPersonal, 4}});
    // YES answers the delete question in advance.
    qd::AnswerMessageBoxes({IDYES});
    // At index 2, "Mine" becomes "Mine2" and moves up to index 1. "Old", now at index 3, is
    // deleted, which empties the name edit.
    HWND page = Edit([](HWND dialog) {
        HWND list = Item(dialog, IDC_FAVOURITE_LIST);
        qd::ChooseItem(list, 2);
        qd::TypeText(Item(dialog, IDC_FAVOURITE_NAME), u"Mine2");
        qd::TypeText(Item(dialog, IDC_FAVOURITE_COMMENT), u"new comment");
        qd::Click(Item(dialog, IDC_FAVOURITE_UP));
        EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
        qd::ChooseItem(list, 3);
        qd::Click(Item(dialog, IDC_FAVOURITE_DELETE));
        EXPECT_EQ(GetWindowTextLengthW(Item(dialog, IDC_FAVOURITE_NAME)), 0);
        qd::Click(Item(dialog, IDOK));
    });
    auto boxes = qd::MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    // The question joins general messages 2 and 3, then " : " and the deleted name.
    EXPECT_EQ(boxes[0].text, GeneralText(2) + u"\n" + GeneralText(3) + u" : Old");
    EXPECT_EQ(boxes[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
    // The stores keep each kind together, shared first. The sheet list keeps the edited order.
    EXPECT_EQ(StoredNames(),
              (Names{{"Builtin", kShared}, {"Draft", kShared}, {"Mine2", kPersonal}}));
    EXPECT_EQ(SheetNames(SheetList()), (std::vector<std::string>{"Builtin", "Mine2", "Draft"}));
    EXPECT_STREQ(GetFirstEasySet(SheetList())->Next->Record.Comment, "new comment");
    EXPECT_EQ(ComboEntries(page),
              (std::vector<std::u16string>{u"Builtin", u"Mine2", u"Draft", u"Untitled"}));

    DestroyWindow(page);
    // A freshly opened page reads the stores again, so the same order shows that it was written.
    EXPECT_EQ(ComboEntries(OpenFavouritesPage()),
              (std::vector<std::u16string>{u"Builtin", u"Mine2", u"Draft", u"Untitled"}))
        << "the order was written too";
}

TEST_F(FavouritesDialogsTest, TheSettingsFollowTheirFavouriteThroughAnEdit) {
    struct Case {
        bool rename; // else delete
        std::string name;
        std::vector<std::u16string> entries;
    };
    const Case cases[] = {{true, "Mine2", {u"Draft", u"Mine2"}},
                          {false, "", {u"Draft", u"Untitled"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rename);
        Store({{"Draft", kShared, 2}, {"Mine", kPersonal, 3}});
        // The settings start with no favourite name, so only the choice in the combo sets "Mine".
        host.settings.EasySetName[0] = 0;
        host.settings.Copies = 1;
        HWND page = OpenFavouritesPage();
        ASSERT_TRUE(qd::ChooseItem(Control(page, IDC_EASYSET_LIST), 1));
        ASSERT_EQ(SettingsFavouriteName(), "Mine");
        int changes = ChangeCount(page);
        qd::AnswerMessageBoxes({IDYES});
        qd::OnModalDialog(IDD_QDIMG_EDIT_FAVOURITES, [&](HWND dialog) {
            qd::ChooseItem(Item(dialog, IDC_FAVOURITE_LIST), 1);
            if (c.rename)
                qd::TypeText(Item(dialog, IDC_FAVOURITE_NAME), u"Mine2");
            else
                qd::Click(Item(dialog, IDC_FAVOURITE_DELETE));
            qd::Click(Item(dialog, IDOK));
        });
        qd::Click(Control(page, IDC_EASYSET_EDIT));
        // A rename carries the new name into the settings, and a delete empties it. Either way the
        // page counts one more change and the combo keeps index 1 selected.
        EXPECT_EQ(SettingsFavouriteName(), c.name);
        EXPECT_EQ(ChangeCount(page), changes + 1);
        EXPECT_EQ(ComboEntries(page), c.entries);
        EXPECT_EQ(ComboSelection(page), 1);
        DestroyWindow(page);
        qd::ForgetModalHandlers();
    }
}

// Cancel undoes the kind change, rename, move and delete together. Both stores and the sheet list
// come back unchanged.
TEST_F(FavouritesDialogsTest, EditCancelledLeavesTheFavouritesAsTheyWere) {
    Store({{"Draft", kShared, 2}, {"Mine", kPersonal, 3}});
    qd::AnswerMessageBoxes({IDYES});
    Edit([](HWND dialog) {
        qd::ChooseItem(Item(dialog, IDC_FAVOURITE_LIST), 1);
        qd::Click(Item(dialog, IDC_FAVOURITE_SHARED));
        qd::TypeText(Item(dialog, IDC_FAVOURITE_NAME), u"Renamed");
        qd::Click(Item(dialog, IDC_FAVOURITE_UP));
        qd::ChooseItem(Item(dialog, IDC_FAVOURITE_LIST), 1);
        qd::Click(Item(dialog, IDC_FAVOURITE_DELETE));
        qd::Click(Item(dialog, IDCANCEL));
    });
    EXPECT_EQ(StoredNames(), (Names{{"Draft", kShared}, {"Mine", kPersonal}}));
    EXPECT_EQ(SheetNames(SheetList()), (std::vector<std::string>{"Draft", "Mine"}));
    EXPECT_EQ(uint8_t{host.settings.EasySetKind}, 0) << "the settings keep their kind";
}

TEST_F(FavouritesDialogsTest, EditLetsAPersonChangeOnlyWhatTheyMay) {
    constexpr int kEntryControls[] = {IDC_FAVOURITE_NAME,   IDC_FAVOURITE_COMMENT,
                                      IDC_FAVOURITE_DELETE, IDC_FAVOURITE_OPTIONS,
                                      IDC_FAVOURITE_SHARED, IDC_FAVOURITE_PERSONAL};
    struct Case {
        bool administrator;
        int entry;
        std::vector<bool> enabled; // in the order of kEntryControls
    };
    // Entry 0 is built in, entry 1 is shared and entry 2 is personal.
    const Case cases[] = {
        {true, 0, {false, false, false, false, false, false}}, // built in
        {true, 1, {true, true, true, true, true, true}},
        {false, 1, {false, false, false, false, false, false}}, // shared
        // A user's favourite may not become shared: the shared store is not theirs to write.
        {false, 2, {true, true, true, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.administrator << " entry " << c.entry);
        Store({{"Builtin", kShared, 1, true}, {"Draft", kShared, 2}, {"Mine", kPersonal, 3}});
        qd::SetPrinterAdministrator(c.administrator);
        HWND page = Edit([&](HWND dialog) {
            qd::ChooseItem(Item(dialog, IDC_FAVOURITE_LIST), c.entry);
            for (size_t i = 0; i < std::size(kEntryControls); ++i)
                EXPECT_EQ(Enabled(dialog, kEntryControls[i]), c.enabled[i]) << kEntryControls[i];
            // Up is disabled on the first entry and Down on the last, which is index 2 of three.
            EXPECT_EQ(Enabled(dialog, IDC_FAVOURITE_UP), c.entry > 0);
            EXPECT_EQ(Enabled(dialog, IDC_FAVOURITE_DOWN), c.entry < 2);
            qd::Click(Item(dialog, IDCANCEL));
        });
        DestroyWindow(page);
        qd::ForgetModalHandlers();
        qd::SetPrinterAdministrator(true);
    }
}

// A built-in entry can still be moved. It keeps BuiltIn in its new place, and as the last entry
// Down becomes disabled, so the focus moves to the list.
TEST_F(FavouritesDialogsTest, ABuiltInFavouriteMovesDown) {
    Store({{"Builtin", kShared, 1, true}, {"Draft", kShared, 2}});
    Edit([](HWND dialog) {
        qd::ChooseItem(Item(dialog, IDC_FAVOURITE_LIST), 0);
        qd::Click(Item(dialog, IDC_FAVOURITE_DOWN));
        EXPECT_EQ(GetFocus(), Item(dialog, IDC_FAVOURITE_LIST)) << "Down is disabled now";
        qd::Click(Item(dialog, IDOK));
    });
    EXPECT_EQ(SheetNames(SheetList()), (std::vector<std::string>{"Draft", "Builtin"}));
    EXPECT_EQ(GetNextEasySet(GetFirstEasySet(SheetList()))->Record.BuiltIn, 1);
}

// Renaming "A" to "B" is refused when the selection leaves it: one message 17, answered OK, and
// the selection stays. An empty name disables OK and the list until "C" is typed, which is stored
// in A's place.
TEST_F(FavouritesDialogsTest, EditKeepsEveryNameOfAKindUniqueAndNonEmpty) {
    Store({{"A", kPersonal, 2}, {"B", kPersonal, 3}});
    qd::AnswerMessageBoxes({IDOK});
    Edit([](HWND dialog) {
        HWND list = Item(dialog, IDC_FAVOURITE_LIST);
        qd::ChooseItem(list, 0);
        qd::TypeText(Item(dialog, IDC_FAVOURITE_NAME), u"B");
        qd::ChooseItem(list, 1);
        EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0) << "the taken name is refused";
        qd::TypeText(Item(dialog, IDC_FAVOURITE_NAME), u"");
        qd::PressKey(VK_DELETE);
        EXPECT_FALSE(Enabled(dialog, IDOK));
        EXPECT_FALSE(Enabled(dialog, IDC_FAVOURITE_LIST));
        qd::TypeText(Item(dialog, IDC_FAVOURITE_NAME), u"C");
        EXPECT_TRUE(Enabled(dialog, IDOK));
        qd::Click(Item(dialog, IDOK));
    });
    auto boxes = qd::MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, GeneralText(17));
    EXPECT_EQ(StoredNames(), (Names{{"C", kPersonal}, {"B", kPersonal}}));
}

TEST_F(FavouritesDialogsTest, AKindIsGivenOnlyWhereItHasRoom) {
    // 30 shared favourites fill that kind. "Mine" is put first, at list index 0.
    std::vector<StoredFavourite> favourites = Numbered(30, 0);
    favourites.insert(favourites.begin(), {"Mine", kPersonal, 2});
    Store(favourites);
    Edit([](HWND dialog) {
        qd::ChooseItem(Item(dialog, IDC_FAVOURITE_LIST), 0);
        qd::Click(Item(dialog, IDC_FAVOURITE_SHARED));
        EXPECT_TRUE(Checked(dialog, IDC_FAVOURITE_PERSONAL)) << "30 shared ones exist";
        // Making "S0" personal frees one shared place, so "Mine" can then become shared.
        qd::ChooseItem(Item(dialog, IDC_FAVOURITE_LIST), 1);
        qd::Click(Item(dialog, IDC_FAVOURITE_PERSONAL));
        EXPECT_TRUE(Checked(dialog, IDC_FAVOURITE_PERSONAL));
        qd::ChooseItem(Item(dialog, IDC_FAVOURITE_LIST), 0);
        qd::Click(Item(dialog, IDC_FAVOURITE_SHARED));
        EXPECT_TRUE(Checked(dialog, IDC_FAVOURITE_SHARED)) << "a shared place came free";
        qd::Click(Item(dialog, IDOK));
    });
    Names stored = StoredNames();
    EXPECT_EQ(stored.size(), 31u);
    EXPECT_EQ(
        std::count(stored.begin(), stored.end(), std::pair<std::string, int>{"Mine", kShared}), 1);
    EXPECT_EQ(
        std::count(stored.begin(), stored.end(), std::pair<std::string, int>{"S0", kPersonal}), 1);
}

TEST_F(FavouritesDialogsTest, OptionsChooseWhatApplyingAFavouriteReplaces) {
    Store({{"Mine", kPersonal, 2}});
    qd::OnModalDialog(IDD_QDIMG_FAVOURITE_OPTIONS, [](HWND dialog) {
        EXPECT_TRUE(Checked(dialog, IDC_FAVOURITE_RECALL_PAPER));
        EXPECT_TRUE(Checked(dialog, IDC_FAVOURITE_RECALL_COPIES));
        qd::Click(Item(dialog, IDC_FAVOURITE_RECALL_PAPER));
        qd::Click(Item(dialog, IDOK));
    });
    // The options handler above runs when the Edit dialog's Options button is clicked. Unchecking
    // paper clears both the paper size and orientation flags.
    HWND page = Edit([](HWND dialog) {
        qd::ChooseItem(Item(dialog, IDC_FAVOURITE_LIST), 0);
        qd::Click(Item(dialog, IDC_FAVOURITE_OPTIONS));
        qd::Click(Item(dialog, IDOK));
    });
    EXPECT_EQ(int32_t{GetFirstEasySet(SheetList())->Record.ApplyFlags},
              kApplyEverything & ~(kApplyPaperSize | kApplyOrientation));

    qd::OnModalDialog(IDD_QDIMG_FAVOURITE_OPTIONS, [](HWND dialog) {
        EXPECT_FALSE(Checked(dialog, IDC_FAVOURITE_RECALL_PAPER));
        qd::Click(Item(dialog, IDC_FAVOURITE_RECALL_COPIES));
        qd::Click(Item(dialog, IDC_FAVOURITE_DEFAULT));
        EXPECT_TRUE(Checked(dialog, IDC_FAVOURITE_RECALL_PAPER));
        EXPECT_TRUE(Checked(dialog, IDC_FAVOURITE_RECALL_COPIES));
        qd::Click(Item(dialog, IDOK));
    });
    // The earlier Edit handler is still registered, so this click plays it again, now with the new
    // options handler. Default there checks every box again.
    qd::Click(Control(page, IDC_EASYSET_EDIT));
    // After Default, the three lowest apply flags are all set again.
    EXPECT_EQ(GetFirstEasySet(SheetList())->Record.ApplyFlags & 7, 7);
}

} // namespace
} // namespace qdtest
