// The Quality and Cover Page pages in the document sheet that QDUIPLUG builds: the favourites
// row and the summary pane on each, and choices made on the pages and in the font settings
// dialog from the picture library reach the DEVMODE on OK.
#include "sheet_fixture.h"

#include <common/picture_library_ids.h>
#include <common/quality_dialog_ids.h>
#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/gdi_control.h>
#include <qd/user_control.h>

namespace qdtest {
namespace {

class QualityCoverSheetTest : public PageSheetTest {};

// Whether painting the pane drew anything on it.
bool PaneDrawn(HWND pane) {
    qd::ClearDrawJournal();
    qd::Paint(pane);
    for (const qd::DrawRecord& record : qd::DrawJournal())
        if (record.window == pane)
            return true;
    return false;
}

TEST_F(QualityCoverSheetTest, EachPageHasTheFavouritesRowAndTheSummaryPane) {
    RunDocumentSheet([&](SheetSession& session) {
        for (int id : {IDD_QUALITY, IDD_COVER_PAGE}) {
            HWND page = session.Page(id);
            ASSERT_NE(page, nullptr);
            EXPECT_GT(SendDlgItemMessageW(page, IDC_EASYSET_LIST, CB_GETCOUNT, 0, 0), 0) << id;
            EXPECT_TRUE(PaneDrawn(GetDlgItem(page, IDC_SUMMARY_PANE))) << id;
        }
        session.Cancel();
    });
}

TEST_F(QualityCoverSheetTest, ChoicesOnThePagesAndInTheFontDialogReachTheDevmode) {
    RunDocumentSheet([&](SheetSession& session) {
        HWND quality = session.Page(IDD_QUALITY);
        ASSERT_NE(quality, nullptr);
        qd::ChooseItem(GetDlgItem(quality, IDC_EXPOSURE), 1);
        qd::Click(GetDlgItem(quality, IDC_GRAYSCALE));
        qd::OnModalDialog(IDD_QDIMG_FONT_SETTINGS, [](HWND dialog) {
            qd::ChooseItem(GetDlgItem(dialog, IDC_FS_DOWNLOAD), 1);
            qd::Click(GetDlgItem(dialog, IDOK));
        });
        qd::Click(GetDlgItem(quality, IDC_FONT_SETTING));

        HWND cover = session.Page(IDD_COVER_PAGE);
        ASSERT_NE(cover, nullptr);
        qd::ChooseItem(GetDlgItem(cover, IDC_FRONT_COVER), 1);
        qd::ChooseItem(GetDlgItem(cover, IDC_FRONT_COVER_TRAY), 5);
        session.Ok();
    });
    EXPECT_TRUE(qd::ModalFailures().empty());
    EXPECT_EQ(Settings().Exposure, 2);
    EXPECT_EQ(Settings().SelectColor, 1);
    EXPECT_EQ(Settings().FontDownload, 1);
    EXPECT_EQ(Settings().FrontCover, 1);
    EXPECT_EQ(int{Settings().FCoverTray}, 4) << "the bypass tray";
}

} // namespace
} // namespace qdtest
