// The Version page on page data of the test program: a printer whose driver cannot be read,
// and the overlay procedures that handle nothing.
#include "page_fixture.h"

#include "pages/page_procedures.h"

#include <page_control_ids.h>
#include <page_template_ids.h>

namespace qdtest {
namespace {

class VersionPageTest : public PageTest {};

TEST_F(VersionPageTest, APrinterWhoseDriverCannotBeReadLeavesTheNameEmpty) {
    host.sheet.hPrinter = reinterpret_cast<HANDLE>(0x4321);
    HWND page = OpenPage(IDD_VERSION, Prc_DocVersionProc);
    ASSERT_NE(page, nullptr);
    WCHAR text[64] = {u'x'};
    GetDlgItemTextW(page, IDC_DRIVER_NAME, text, 64);
    EXPECT_EQ(Text(text), u"");
    GetDlgItemTextW(page, IDC_VERSION_TEXT, text, 64);
    EXPECT_EQ(Text(text), u"Version 2.50");
    EXPECT_TRUE(host.applies.empty());
    Notify(page, PSN_APPLY);
    EXPECT_TRUE(host.applies.empty()) << "the Version page takes no part in apply";
}

TEST_F(VersionPageTest, TheOverlayProceduresHandleNothing) {
    for (DLGPROC procedure : {Prc_DocOverlayProc, Prc_DocOverlayProc_PS})
        for (UINT message : {UINT(WM_INITDIALOG), UINT(WM_COMMAND), UINT(WM_NOTIFY)})
            EXPECT_EQ(procedure(nullptr, message, 0, 0), FALSE);
}

} // namespace
} // namespace qdtest
