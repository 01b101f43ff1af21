// The Layout page and its style dialog in the document sheet that QDUIPLUG builds under the
// host's driver: what a person chooses there reaches the DEVMODE the sheet hands back.
#include "../sheet_fixture.h"

#include <common/nup_style_dialog_ids.h>
#include <common/picture_library_ids.h>
#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/user_control.h>

namespace qdtest {
namespace {

class LayoutSheetTest : public PageSheetTest {};

// Chooses the item holding the value, as a person does.
bool Choose(HWND window, int list, int32_t value) {
    HWND combo = GetDlgItem(window, list);
    LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        if (static_cast<int32_t>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) ==
            value)
            return qd::ChooseItem(combo, static_cast<int>(i));
    return false;
}

TEST_F(LayoutSheetTest, TheChosenLayoutReachesTheDevmode) {
    qd::OnModalDialog(IDD_QDIMG_NUP_STYLE, [](HWND dialog) {
        EXPECT_TRUE(Choose(dialog, IDC_STYLE_ORDER, 7));
        qd::Click(GetDlgItem(dialog, IDC_STYLE_BORDER));
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    RunDocumentSheet([&](SheetSession& session) {
        HWND page = session.Page(IDD_LAYOUT);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(Choose(page, IDC_NUP, 2));
        ASSERT_TRUE(Choose(page, IDC_DOUBLE_SIDES, 1));
        ASSERT_TRUE(qd::Click(GetDlgItem(page, IDC_NUP_STYLE)));
        session.Ok();
    });
    EXPECT_TRUE(qd::ModalFailures().empty());
    EXPECT_EQ(Settings().Nup, 2);
    EXPECT_EQ(Settings().NupStyle, 7);
    EXPECT_EQ(Settings().BorderLine, 1);
    uint8_t doubleSides = Settings().DoubleSides;
    EXPECT_TRUE(doubleSides == 2 || doubleSides == 3) << int(doubleSides);
    EXPECT_EQ(devmode.publicPart()->dmDuplex, doubleSides);
}

} // namespace
} // namespace qdtest
