// The Basics page inside the document sheet that QDUIPLUG builds for the printer "T610 PS":
// the printer's custom papers and, when the printer allows them, its server forms join the
// paper list and lend the record their sizes; what OK leaves in the DEVMODE.
#include "../sheet_fixture.h"

#include "settings/custom_paper_data.h"

#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/user_control.h>

#include <gmock/gmock.h>

#include <cstring>

namespace qdtest {
namespace {

// The same name adds the form to the printer and finds it in the page's paper list.
constexpr char16_t kWideForm[] = u"Poster 250x350";

// Before the sheet runs, SetUp opens the test printer with full access, adds a 250 by 350 mm
// server form and stores one custom paper, Cards, as printer data. Sizes here are thousandths of a
// millimetre, which the record holds as tenths, so 100000 becomes 1000.
class BasicsSheetTest : public PageSheetTest {
protected:
    void SetUp() override {
        PageSheetTest::SetUp();
        PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
        ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &printer, &access));
        FORM_INFO_1W form = {
            FORM_USER, const_cast<LPWSTR>(kWideForm), {250000, 350000}, {0, 0, 250000, 350000}};
        ASSERT_TRUE(AddFormW(printer, 1, reinterpret_cast<BYTE*>(&form)));
        CustomPaperData custom{};
        custom.count = 1;
        // Ten bytes copy the five UTF-16 characters of Cards, and the zeroed record supplies the
        // terminator.
        std::memcpy(custom.papers[0].name, u"Cards", 10);
        custom.papers[0].id = 512;
        custom.papers[0].width = 100000;
        custom.papers[0].length = 148000;
        SetData(u"CustomPaperData", &custom, sizeof custom);
    }
    void TearDown() override {
        if (printer)
            ClosePrinter(printer);
    }
    // The switch is stored as a two-byte binary value under UseServerPaper.
    void AllowServerForms(uint16_t allow) { SetData(u"UseServerPaper", &allow, sizeof allow); }
    void SetData(const char16_t* name, const void* data, DWORD size) {
        ASSERT_EQ(SetPrinterDataW(printer, const_cast<LPWSTR>(name), REG_BINARY,
                                  static_cast<BYTE*>(const_cast<void*>(data)), size),
                  static_cast<DWORD>(ERROR_SUCCESS));
    }
    static int IndexOfText(HWND page, const char16_t* text) {
        // Searching from -1 covers the whole list, and the result is negative when the text is
        // absent.
        return static_cast<int>(SendDlgItemMessageW(page, IDC_PAPER_SIZE, CB_FINDSTRINGEXACT,
                                                    static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>(text)));
    }

    HANDLE printer = nullptr;
};

TEST_F(BasicsSheetTest, CustomPapersAndServerFormsLendTheirSizes) {
    AllowServerForms(1);
    int16_t formId = 0;
    RunDocumentSheet([&](SheetSession& session) {
        HWND page = session.Page(IDD_BASICS);
        ASSERT_NE(page, nullptr);
        DocSettings* live = session.Settings(page);
        int cards = IndexOfText(page, u"Cards");
        ASSERT_GE(cards, 0);
        ASSERT_TRUE(qd::ChooseItem(GetDlgItem(page, IDC_PAPER_SIZE), cards));
        EXPECT_EQ(+live->PaperSize, 512);
        EXPECT_EQ(+live->FormWidth, 1000);
        EXPECT_EQ(+live->FormLength, 1480);

        int wide = IndexOfText(page, kWideForm);
        ASSERT_GE(wide, 0);
        ASSERT_TRUE(qd::ChooseItem(GetDlgItem(page, IDC_PAPER_SIZE), wide));
        formId = live->PaperSize;
        // The id is read back after the choice rather than predicted, and only its top four bits
        // are checked.
        EXPECT_EQ(formId & 0xF000, 0x1000);
        EXPECT_EQ(+live->FormWidth, 2500);
        EXPECT_EQ(+live->FormLength, 3500);
        // OK ends the session, so the stored settings below are read after the sheet closes.
        session.Ok();
    });
    EXPECT_EQ(+Settings().PaperSize, formId);
    EXPECT_EQ(+Settings().PaperWidth, 2500) << "the geometry follows the form";
}

TEST_F(BasicsSheetTest, WithoutServerFormsTheListHoldsNone) {
    AllowServerForms(0);
    RunDocumentSheet([&](SheetSession& session) {
        HWND page = session.Page(IDD_BASICS);
        ASSERT_NE(page, nullptr);
        EXPECT_LT(IndexOfText(page, kWideForm), 0);
        // Turning server forms off removes the form but leaves the custom paper listed.
        EXPECT_GE(IndexOfText(page, u"Cards"), 0);
        session.Cancel();
    });
}

} // namespace
} // namespace qdtest
