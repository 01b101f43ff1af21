// The paper list of the Basics page on the T610 tables: table papers, the printer's custom
// papers from "CustomPaperData", and the server's forms that the device prints and that no
// other entry names.
#include "settings_fixture.h"
#include "spooler_fixture.h"

#include "settings/cap_loader.h"
#include "settings/module_attach.h"
#include "settings/paper_list.h"

#include <qd/kernel_control.h>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace qdtest;

// Names are copied two bytes per character, up to kCustomPaperNameChars, with no terminator added.
// The edges are given as size minus margin, so Cards (100000 × 148000, margin 5000) gets a right
// edge of 95000 and a bottom edge of 143000.
CustomPaperEntry Custom(const std::u16string& name, int16_t id, int32_t width, int32_t length,
                        int32_t margin) {
    CustomPaperEntry paper = {};
    memcpy(paper.name, name.data(), std::min(name.size(), kCustomPaperNameChars) * 2);
    paper.id = id;
    paper.width = width;
    paper.length = length;
    paper.left = paper.top = margin;
    paper.right = width - margin;
    paper.bottom = length - margin;
    return paper;
}

class PaperListTest : public SpoolerTest {
protected:
    // The country code and the T610 table are set before any list is built. The two custom papers
    // take list slots 37 and 38.
    void SetUp() override {
        SpoolerTest::SetUp();
        qd::SetUserCountryCode(49);
        ResetSettingsCore();
        std::vector<unsigned char> bytes = T610Bytes();
        LoadDevCapImage(qd::CapImage{bytes.data(), static_cast<uint32_t>(bytes.size())},
                        &PaperTable);
        custom.count = 2;
        custom.papers[0] = Custom(u"Cards", 512, 100000, 148000, 5000);
        custom.papers[1] = Custom(u"Twenty characters!!!", 513, 200000, 300000, 4000);
    }

    void TearDown() override {
        FreePaperList(list);
        SpoolerTest::TearDown();
    }

    // Any earlier list is freed first, so one test can build several times.
    int Build(BOOL serverForms, const char16_t* printer = kPrinter) {
        FreePaperList(list);
        list = nullptr;
        return BuildPaperList(printer, &custom, serverForms, &list);
    }

    // Sizes are in 0.001 mm, and the printable area covers the whole form.
    void AddUserForm(const char16_t* name, LONG width, LONG length) {
        HANDLE printer = Open(PRINTER_ALL_ACCESS);
        ASSERT_NE(printer, nullptr);
        FORM_INFO_1W form = {
            FORM_USER, const_cast<LPWSTR>(name), {width, length}, {0, 0, width, length}};
        ASSERT_TRUE(AddFormW(printer, 1, reinterpret_cast<BYTE*>(&form)));
    }

    CustomPaperData custom = {};
    PaperListEntry* list = nullptr;
};

// The count is 37 table papers plus 2 custom ones. Custom sizes are divided by 100 into 0.1 mm, so
// 100000 becomes 1000 and a margin of 5000 becomes 50. The entry at index count is a zeroed
// terminator.
TEST_F(PaperListTest, TablePapersThenCustomPapers) {
    ASSERT_EQ(Build(FALSE), 39);
    EXPECT_EQ(Text(list[1].name), u"A4");
    EXPECT_EQ(list[1].margins[3], 43);
    const PaperListEntry& cards = list[37];
    EXPECT_EQ(Text(cards.name), u"Cards");
    EXPECT_EQ(cards.id, 512);
    EXPECT_EQ(cards.width, 1000);
    EXPECT_EQ(cards.length, 1480);
    for (int32_t margin : cards.margins)
        EXPECT_EQ(margin, 50);
    EXPECT_EQ(Text(list[38].name), u"Twenty characters!!!") << "a name that fills its field";
    EXPECT_EQ(list[39].id, 0) << "the zeroed entry behind the last";
}

// Server forms follow at index 39. Letter's and Tabloid's ids are checked against their places in
// the server's enumeration, while forms named like table or custom papers, or larger than the
// device, are left out.
TEST_F(PaperListTest, ServerFormsKeepTheirPlaceInTheEnumeration) {
    AddUserForm(u"Cards", 100000, 148000);
    AddUserForm(u"Banner", 210000, 1000000);
    AddUserForm(u"Poster", 600000, 900000);
    int count = Build(TRUE);
    std::vector<std::u16string> names;
    for (int i = 39; i < count; ++i)
        names.push_back(list[i].name);
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], u"Letter");
    EXPECT_EQ(list[39].id, 0x1001);
    EXPECT_EQ(list[39].width, 2159);
    EXPECT_EQ(list[39].margins[0], 43);
    EXPECT_EQ(names[2], u"Tabloid");
    EXPECT_EQ(list[41].id, 0x1003);
    auto listed = [&](const char16_t* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    EXPECT_FALSE(listed(u"A4")) << "named like a paper of the table";
    EXPECT_FALSE(listed(u"Cards")) << "named like a custom paper";
    EXPECT_TRUE(listed(u"Banner")) << "long paper";
    EXPECT_FALSE(listed(u"Poster")) << "larger than the device prints";
    EXPECT_FALSE(listed(u"C size sheet"));
}

// An unknown or null printer gives no server forms, so the count stays at 39. A null out pointer
// gives 0, and null custom data leaves only the 37 table papers.
TEST_F(PaperListTest, WithoutServerFormsOrAPrinter) {
    EXPECT_EQ(Build(TRUE, u"No such printer"), 39);
    EXPECT_EQ(Build(TRUE, nullptr), 39);
    EXPECT_EQ(BuildPaperList(kPrinter, &custom, TRUE, nullptr), 0);
    EXPECT_EQ(BuildPaperList(nullptr, nullptr, FALSE, &list), 37);
}

// The count is clamped to 0–10: 50 gives 37 + 10 = 47, and -3 gives 37.
TEST_F(PaperListTest, TheCustomCountIsKeptWithinItsTen) {
    custom.count = 50;
    EXPECT_EQ(Build(FALSE), 47);
    custom.count = -3;
    EXPECT_EQ(Build(FALSE), 37);
}

// Margins 2 and 3 are (size − edge) / 100, computed without wrapping. kMax − (−1) = 2147483648
// gives 21474836; kMin − 1 gives −21474836; kMax − kMin = 4294967295 gives 42949672; 5000 gives
// 50.
TEST_F(PaperListTest, CraftedCustomPapersGetTheirMarginsWithoutOverflow) {
    struct Case {
        int32_t size, edge; // 0.001 mm: the sheet's width or length, the printable area's edge
        int32_t margin;     // 0.1 mm
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    for (const Case& c :
         {Case{kMax, -1, 21474836}, Case{kMin, 1, -21474836}, Case{kMax, kMin, 42949672},
          Case{kMin, kMax, -42949672}, Case{100000, 95000, 50}}) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.edge);
        custom.papers[0].width = c.size;
        custom.papers[0].right = c.edge;
        custom.papers[0].length = c.size;
        custom.papers[0].bottom = c.edge;
        ASSERT_EQ(Build(FALSE), 39);
        EXPECT_EQ(list[37].margins[2], c.margin);
        EXPECT_EQ(list[37].margins[3], c.margin);
    }
}

// A form is rejected when its name matches a table paper or a custom paper exactly; a case change
// or one extra character is accepted. Widths must lie in 90000–311000 and lengths must not exceed
// 1200000, while a length of 139999 is too short. Unnamed forms are rejected.
TEST_F(PaperListTest, AcceptableServerForms) {
    struct Case {
        const char16_t* name;
        LONG width; // 0.001 mm
        LONG length;
        int accepted;
    };
    const Case cases[] = {
        {u"Shop", 210000, 297000, 1},
        {u"A4", 210000, 297000, 0},
        {u"a4", 210000, 297000, 1},
        {u"Cards", 210000, 297000, 0},
        {u"Twenty characters!!!", 210000, 297000, 0},
        {u"Twenty characters!!!?", 210000, 297000, 1},
        {u"Narrow", 89999, 200000, 0},
        {u"Wide", 311001, 400000, 0},
        {u"Short", 200000, 139999, 0},
        {u"LongestCustom", 311000, 1200000, 1},
        {u"LongPaper", 297000, 1200000, 1},
        {u"TooLong", 297000, 1200001, 0},
    };
    for (const Case& c : cases) {
        FORM_INFO_1W form = {FORM_USER, const_cast<LPWSTR>(c.name), {c.width, c.length}, {}};
        EXPECT_EQ(IsAcceptableServerForm(&custom, &form), c.accepted) << qd::ToUtf8(c.name);
    }
    FORM_INFO_1W unnamed = {};
    EXPECT_EQ(IsAcceptableServerForm(&custom, &unnamed), 0);
}

TEST_F(PaperListTest, CustomPaperDataIsReadFromThePrinter) {
    HANDLE printer = Open(PRINTER_ALL_ACCESS);
    ASSERT_NE(printer, nullptr);
    CustomPaperData read;
    // The 0x77 filling shows that a failed read still sets the count to 0, here when no value is
    // stored.
    memset(&read, 0x77, sizeof read);
    EXPECT_FALSE(ReadCustomPaperData(printer, &read));
    EXPECT_EQ(CustomPaperCount(&read), 0);
    std::vector<BYTE> stored(reinterpret_cast<BYTE*>(&custom),
                             reinterpret_cast<BYTE*>(&custom) + sizeof custom);
    ASSERT_EQ(SetData(printer, u"CustomPaperData", REG_BINARY, stored), ERROR_SUCCESS);
    EXPECT_TRUE(ReadCustomPaperData(printer, &read));
    EXPECT_EQ(memcmp(&read, &custom, sizeof read), 0);
    // A value of 700 bytes, larger than the record, is refused and again leaves a count of 0. The
    // unary plus makes gtest print the count as a number.
    stored.resize(700);
    ASSERT_EQ(SetData(printer, u"CustomPaperData", REG_BINARY, stored), ERROR_SUCCESS);
    EXPECT_FALSE(ReadCustomPaperData(printer, &read)) << "larger than the record";
    EXPECT_EQ(+read.count, 0);
}

} // namespace
