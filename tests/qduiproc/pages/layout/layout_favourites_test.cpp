// The favourites row on the Layout page: a chosen favourite's layout shows at once, and a
// change of the layout leaves the favourite.
#include "../favourites/favourites_fixture.h"

#include "pages/page_procedures.h"

#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/user_control.h>

namespace qdtest {
namespace {

class LayoutFavouritesTest : public FavouritesTest {};

int32_t ChosenNup(HWND page) {
    HWND list = GetDlgItem(page, IDC_NUP);
    LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
    return static_cast<int32_t>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

TEST_F(LayoutFavouritesTest, AChosenFavouritesLayoutShowsAndAChangeLeavesIt) {
    Store({{"Draft", kEasySetShared, 2}});
    host.settings.Nup = 2;
    HWND page = OpenPage(IDD_LAYOUT, Prc_DocPaper2Proc);
    ASSERT_EQ(ComboEntries(page).front(), u"Draft");

    ASSERT_TRUE(qd::ChooseItem(GetDlgItem(page, IDC_EASYSET_LIST), 0));
    EXPECT_EQ(host.settings.Nup, FavouriteRecord("Draft", 2).Settings.Nup);
    EXPECT_EQ(ChosenNup(page), host.settings.Nup) << "the page refreshed from the record";
    EXPECT_EQ(SettingsFavouriteName(), "Draft");

    ASSERT_TRUE(qd::ChooseItem(GetDlgItem(page, IDC_NUP), 1));
    EXPECT_EQ(SettingsFavouriteName(), "");
    EXPECT_EQ(ComboEntries(page).back(), u"Untitled");
}

} // namespace
} // namespace qdtest
