// Dialog templates as llvm-rc compiles them, in both forms: every field read, and written back
// to the same bytes; templates cut short are refused.
#include "template_writer.h"
#include "user_test_fixture.h"

#include <gmock/gmock.h>

using namespace usertest;
using qd::user::DialogTemplate;
using qd::user::ParseDialogTemplate;

namespace {

// Copies the dialog resource out of the test module, so the vector owns its bytes. It is empty,
// after a failed expectation, when the resource is missing.
class DialogTemplateTest : public UserTest {
protected:
    std::vector<BYTE> Resource(int id) {
        HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
        EXPECT_NE(resource, nullptr);
        if (!resource)
            return {};
        auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
        return std::vector<BYTE>(data, data + SizeofResource(module, resource));
    }
};

TEST_F(DialogTemplateTest, ReadsTheExtendedForm) {
    std::vector<BYTE> bytes = Resource(IDD_FORM);
    auto t = ParseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->extended);
    EXPECT_EQ(t->helpId, 4711u);
    EXPECT_EQ(t->style & (DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU),
              DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(std::vector<short>({t->x, t->y, t->cx, t->cy}),
              std::vector<short>({10, 10, 200, 160}));
    EXPECT_EQ(t->title, u"Form");
    EXPECT_TRUE(t->hasFont);
    EXPECT_EQ(t->pointSize, 9);
    EXPECT_EQ(t->weight, 400);
    EXPECT_EQ(t->charset, 0x80);
    EXPECT_EQ(t->typeface, u"MS Shell Dlg");
    // The ordinal class in item 0 resolves to the name "Static"; item 3 is the up-down control and
    // item 13 the default OK button.
    ASSERT_EQ(t->items.size(), 15u);

    const auto& label = t->items[0];
    EXPECT_TRUE(label.windowClass.isOrdinal);
    EXPECT_EQ(qd::user::ControlClassName(label.windowClass), u"Static");
    EXPECT_EQ(label.title.text, u"&Name");
    EXPECT_EQ(label.id, static_cast<DWORD>(IDC_NAME_LABEL));

    const auto& spin = t->items[3];
    EXPECT_EQ(qd::user::ControlClassName(spin.windowClass), u"msctls_updown32");
    EXPECT_EQ(spin.style & (UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS),
              static_cast<DWORD>(UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS));
    EXPECT_EQ(std::vector<short>({spin.x, spin.y, spin.cx, spin.cy}),
              std::vector<short>({90, 22, 9, 14}));

    const auto& ok = t->items[13];
    EXPECT_EQ(qd::user::ControlClassName(ok.windowClass), u"Button");
    // BS_TYPEMASK keeps only the button type bits, so the other style flags do not affect the
    // comparison.
    EXPECT_EQ(ok.style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(ok.id, static_cast<DWORD>(IDOK));
}

// In the classic form, the picture control's class is given as the text "Static" rather than an
// ordinal. Its title is the ordinal 1166, which ControlTitle shows as "#1166".
TEST_F(DialogTemplateTest, ReadsTheClassicForm) {
    std::vector<BYTE> bytes = Resource(IDD_CLASSIC);
    auto t = ParseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->extended);
    EXPECT_EQ(std::vector<short>({t->x, t->y, t->cx, t->cy}),
              std::vector<short>({20, 30, 120, 60}));
    EXPECT_TRUE(t->style & WS_VISIBLE);
    EXPECT_EQ(t->pointSize, 8);
    EXPECT_EQ(t->typeface, u"MS Shell Dlg");
    ASSERT_EQ(t->items.size(), 4u);

    const auto& picture = t->items[0];
    EXPECT_FALSE(picture.windowClass.isOrdinal);
    EXPECT_EQ(picture.windowClass.text, u"Static");
    EXPECT_TRUE(picture.title.isOrdinal);
    EXPECT_EQ(picture.title.ordinal, 1166);
    EXPECT_EQ(qd::user::ControlTitle(picture.title), u"#1166");
    EXPECT_EQ(picture.style & SS_TYPEMASK, static_cast<DWORD>(SS_BITMAP));

    EXPECT_EQ(qd::user::ControlClassName(t->items[1].windowClass), u"Edit");
    EXPECT_EQ(t->items[2].exStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
}

// Each of the seven templates must parse and then write back to exactly the bytes it was read
// from.
TEST_F(DialogTemplateTest, WritesBackTheBytesItRead) {
    for (int id : {IDD_FORM, IDD_CLASSIC, IDD_OWNER_DRAWN, IDD_CONFIRM, IDD_PAGE_GENERAL,
                   IDD_PAGE_PAPER, IDD_PAGE_ABOUT}) {
        std::vector<BYTE> bytes = Resource(id);
        auto t = ParseDialogTemplate(bytes.data(), bytes.size());
        ASSERT_TRUE(t) << id;
        EXPECT_EQ(WriteDialogTemplate(*t), bytes) << id;
    }
}

// Every size from 0 up to one short of the full length must be refused, so no prefix of either
// template parses.
TEST_F(DialogTemplateTest, RefusesEveryTemplateCutShort) {
    for (int id : {IDD_FORM, IDD_CLASSIC}) {
        std::vector<BYTE> bytes = Resource(id);
        for (size_t size = 0; size < bytes.size(); ++size)
            EXPECT_FALSE(ParseDialogTemplate(bytes.data(), size)) << id << " cut at " << size;
    }
}

// Builds a template in memory for both forms, with a menu ordinal, a window class given by name
// and two identical items that carry creation data. Reading the second item checks that parsing
// continues past the first item's 3 bytes of creation data.
TEST(DialogTemplateFields, MenuClassAndCreationDataSurviveBothForms) {
    for (bool extended : {false, true}) {
        DialogTemplate t;
        t.extended = extended;
        t.style = WS_POPUP | DS_SETFONT;
        t.menu = {true, true, 7, u""};
        t.windowClass = {true, false, 0, u"OwnClass"};
        t.title = u"T";
        t.hasFont = true;
        t.pointSize = 10;
        t.typeface = u"Face";
        qd::user::DialogItemTemplate item;
        item.windowClass = {true, true, 0x0080, u""};
        item.title = {true, true, 42, u""};
        item.id = 9;
        item.creationData = {1, 2, 3};
        t.items = {item, item};
        std::vector<BYTE> bytes = WriteDialogTemplate(t);
        auto read = ParseDialogTemplate(bytes.data(), bytes.size());
        ASSERT_TRUE(read) << extended;
        EXPECT_EQ(read->menu.ordinal, 7);
        EXPECT_EQ(read->windowClass.text, u"OwnClass");
        ASSERT_EQ(read->items.size(), 2u);
        EXPECT_EQ(read->items[1].creationData, std::vector<BYTE>({1, 2, 3}));
        EXPECT_EQ(read->items[1].title.ordinal, 42);
        // Writing the template that was read back in must give the same bytes again.
        EXPECT_EQ(WriteDialogTemplate(*read), bytes);
    }
}

} // namespace
