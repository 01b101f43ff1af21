// The Version page in the document sheet that QDUIPLUG builds: its picture, the printer's
// driver, the version line and the maker's notice, from the capability file or built in; its
// help; and its picture freed with the page.
#include "sheet_fixture.h"

#include <driver_mode.h>

#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/gdi_control.h>
#include <qd/platform.h>
#include <qd/user_control.h>
#include <version_notice.h>

#include <nlohmann/json.hpp>

namespace qdtest {
namespace {

std::u16string TextOf(HWND page, int control) {
    // The 260-character buffer bounds what is read back from each control.
    WCHAR text[260] = {};
    GetDlgItemTextW(page, control, text, 260);
    return text;
}

class VersionSheetTest : public PageSheetTest {};

TEST_F(VersionSheetTest, ShowsThePictureTheDriverTheVersionAndTheNotice) {
    bool seen = false;
    RunDocumentSheet([&](SheetSession& session) {
        HWND page = session.Page(IDD_VERSION);
        ASSERT_NE(page, nullptr);
        seen = true;
        // The driver name is read from the sheet's printer.
        EXPECT_EQ(TextOf(page, IDC_DRIVER_NAME), u"T610 PostScript");
        EXPECT_EQ(TextOf(page, IDC_VERSION_TEXT), u"Version 2.50");
        EXPECT_EQ(TextOf(page, IDC_VERSION_SPARE), u"");
        EXPECT_EQ(TextOf(page, IDC_NOTICE_LINE1), u"T610 Series PostScript Plug-in");
        EXPECT_EQ(TextOf(page, IDC_NOTICE_LINE2), u"Copyright (C) BRELIX QUENTAR");
        EXPECT_EQ(TextOf(page, IDC_NOTICE_LINE3), u"All rights reserved.");

        HWND picture = GetDlgItem(page, IDC_VERSION_PICTURE);
        auto bitmap =
            reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        GetObjectW(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 176);
        RECT client{}, place{};
        GetClientRect(page, &client);
        GetWindowRect(picture, &place);
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&place), 2);
        // Centred: the left margin and the right margin of the picture differ by at most one
        // pixel.
        EXPECT_LE(std::abs(place.left - (client.right - place.right)), 1) << "centred";

        // Painting the page first lets the pixel read below show what the picture control drew.
        qd::Paint(page);
        HDC dc = GetDC(picture);
        EXPECT_EQ(qd::PixelAt(dc, 10, 10), RGB(230, 240, 250)) << "the picture is shown";
        ReleaseDC(picture, dc);
    });
    EXPECT_TRUE(seen);
    EXPECT_TRUE(qd::ModalFailures().empty());
}

TEST_F(VersionSheetTest, WithoutTheFilesTextsTheBuiltInLinesShow) {
    // A capability file that has only the Prop_Version and Version keywords: its Version text
    // replaces the word before the number, while the notice lines have nothing in the file to take
    // from.
    UseCapabilitySource({{{"name", "Property_7"},
                          {"items",
                           {{{"keyword", "Prop_Version"}, {"text", "About"}},
                            {{"keyword", "Version"}, {"text", "Release"}}}}}});
    RunDocumentSheet([&](SheetSession& session) {
        HWND page = session.Page(IDD_VERSION);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(TextOf(page, IDC_VERSION_TEXT), u"Release 2.50");
        // The empty u"" literal joined to the macro makes the built-in narrow text a UTF-16
        // literal.
        EXPECT_EQ(TextOf(page, IDC_NOTICE_LINE1), u"" NOTICE_LINE1_TEXT);
        EXPECT_EQ(TextOf(page, IDC_NOTICE_LINE3), u"" NOTICE_LINE3_TEXT);
    });
}

TEST_F(VersionSheetTest, HelpHasThePagesContextAndNoControlHelp) {
    RunDocumentSheet([&](SheetSession& session) {
        HWND page = session.Page(IDD_VERSION);
        ASSERT_NE(page, nullptr);
        // PSN_HELP opens the page's help context, and the context-help request on a control is the
        // second request.
        session.Notify(page, PSN_HELP);
        qd::RequestHelp(GetDlgItem(page, IDC_DRIVER_NAME));
    });
    std::vector<qd::HelpRequest> requests = qd::HelpRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].command, UINT(HELP_CONTEXT));
    EXPECT_EQ(requests[0].data, 9000u);
    EXPECT_EQ(requests[0].file, qdhost::DriverFolder(qdhost::DriverMode::User) + u"\\QD.HLP");
    EXPECT_EQ(requests[1].command, UINT(HELP_WM_HELP));
    // The page lists eight controls for WM_HELP, each with 0xFFFFFFFF as its context, which gives
    // no topic for any of them.
    EXPECT_EQ(requests[1].pairs.size(), 8u);
    for (auto [control, context] : requests[1].pairs)
        EXPECT_EQ(context, 0xFFFFFFFFu) << control;
}

TEST_F(VersionSheetTest, EachSheetLoadsThePictureAnewAndFreesIt) {
    std::vector<HBITMAP> pictures;
    std::vector<size_t> objects;
    for (int run = 0; run < 3; ++run) {
        RunDocumentSheet([&](SheetSession& session) {
            HWND page = session.Page(IDD_VERSION);
            pictures.push_back(reinterpret_cast<HBITMAP>(
                SendDlgItemMessageW(page, IDC_VERSION_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0)));
        });
        // The live GDI object count is taken after each sheet has closed.
        objects.push_back(qd::LiveGdiObjects());
    }
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_NE(pictures[0], nullptr);
    // Equal counts after each run show that the bitmap a sheet loads is freed with its page rather
    // than kept or leaked.
    EXPECT_EQ(objects[1], objects[0]) << "nothing left behind by a sheet";
    EXPECT_EQ(objects[2], objects[1]);
}

} // namespace
} // namespace qdtest
