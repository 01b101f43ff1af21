// The sub-dialog launcher: the template as it stands on the NT family, a copy with the GUI
// font on other hosts, and the font patch of plain and extended templates.
#include "page_fixture.h"

#include "fixtures/sub_dialog_ids.h"
#include "pages/dialog_font_patch.h"
#include "pages/sub_dialogs.h"
#include "settings/module_state.h"

#include <qd/kernel_control.h>
#include <qd/platform.h>
#include <qd/user_control.h>

#include <cstring>

namespace qdtest {
namespace {

// memcpy reads the two bytes without assuming alignment, which a template offset does not give.
WORD WordAt(const std::vector<BYTE>& bytes, size_t at) {
    WORD value;
    std::memcpy(&value, bytes.data() + at, 2);
    return value;
}

// Where the font of a template without menu and class lies, as the test reads it.
struct FontLayout {
    // Offset of the font block, which starts with the point size.
    size_t block;
    std::u16string face;
    // Offset of the first dialog item, rounded up to a DWORD boundary.
    size_t items;
};

FontLayout LayoutOf(const std::vector<BYTE>& bytes) {
    // An extended template carries 0xFFFF as its signature at offset 2, after the version word.
    bool extended = WordAt(bytes, 2) == 0xFFFF;
    // The fixed header is 18 bytes for a plain template (style, extended style, item count, x, y,
    // cx, cy) and 26 for an extended one (version, signature and help ID come first).
    size_t at = extended ? 26 : 18;
    at += 4; // no menu, no class
    // Skips the title string up to its zero terminator; the font block follows that terminator.
    while (WordAt(bytes, at))
        at += 2;
    FontLayout layout{at + 2, u"", 0};
    // The face name comes after the point size in a plain template, and after point size, weight,
    // italic and charset (6 bytes) in an extended one.
    at = layout.block + (extended ? 6 : 2);
    for (; WordAt(bytes, at); at += 2)
        layout.face.push_back(static_cast<char16_t>(WordAt(bytes, at)));
    // Items start on a 4-byte boundary after the face's terminator; a terminator at 52 gives
    // (54+3)&~3 = 56, and one at 50 gives 52.
    layout.items = (at + 2 + 3) & ~size_t{3};
    return layout;
}

LOGFONTW GuiFont() {
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    return font;
}

// Holds the lParam of the last WM_INITDIALOG, so the tests can see which init parameter reached
// the dialog.
int InitParameter = 0;

INT_PTR CALLBACK TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        InitParameter = static_cast<int>(lParam);
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    // TRUE on WM_INITDIALOG lets the system set the default focus; everything else is reported
    // unhandled.
    return message == WM_INITDIALOG;
}

class SubDialogTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // The module holds the dialog templates these tests load and run.
        module = LoadLibraryW(qd::WindowsPathFromHost(QD_SUB_DIALOG_MODULE).c_str());
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override {
        PageTest::TearDown();
        FreeLibrary(module);
        // Tests that switch to Windows 98 would otherwise leave that version set for the tests
        // that follow.
        qd::SetOsVersion(qd::Windows10());
    }
    std::vector<BYTE> Resource(int id) {
        HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
        auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
        return std::vector<BYTE>(bytes, bytes + SizeofResource(module, found));
    }
    std::vector<BYTE> Patched(const std::vector<BYTE>& source, DWORD room) {
        // The buffer is filled with 0xCD so that bytes the patch never writes stay recognisable.
        std::vector<BYTE> copy(room, 0xCD);
        EXPECT_TRUE(PatchDialogTemplateFont(source.data(), static_cast<DWORD>(source.size()),
                                            copy.data(), room));
        return copy;
    }
    // The face of the font the dialog was laid out with.
    static std::u16string FaceOf(HWND dialog) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        return font.lfFaceName;
    }

    HMODULE module = nullptr;
};

TEST_F(SubDialogTest, TheFontIsReplacedAndTheItemsMovedBehindTheNewFace) {
    LOGFONTW gui = GuiFont();
    // Converts the GUI font's pixel height to points at 96 DPI with integer truncation; a height
    // of -11 gives 11*72/96 = 8.
    WORD points = static_cast<WORD>((gui.lfHeight < 0 ? -gui.lfHeight : gui.lfHeight) * 72 / 96);
    for (int id : {IDD_PLAIN_FONT, IDD_EXTENDED_FONT}) {
        SCOPED_TRACE(id);
        std::vector<BYTE> source = Resource(id);
        std::vector<BYTE> copy = Patched(source, static_cast<DWORD>(source.size() * 2));
        FontLayout before = LayoutOf(source);
        FontLayout after = LayoutOf(copy);
        // With a face of the same length the items would not move, and the moved-items check would
        // prove nothing.
        EXPECT_NE(before.face, gui.lfFaceName) << "the test needs a face of another length";
        EXPECT_EQ(after.face, std::u16string(gui.lfFaceName));
        EXPECT_EQ(after.block, before.block);
        EXPECT_EQ(WordAt(copy, after.block), points);
        EXPECT_EQ(after.items % 4, 0u);
        // Keeps the comparison of the moved items within the copy's bounds.
        ASSERT_LE(after.items + source.size() - before.items, copy.size());
        EXPECT_TRUE(
            std::equal(source.begin() + before.items, source.end(), copy.begin() + after.items))
            << "the items are moved unchanged";
        EXPECT_TRUE(std::equal(source.begin(), source.begin() + before.block, copy.begin()))
            << "the header stays";
        // Only an extended font block holds weight, italic and charset, at offsets 2, 4 and 5 of
        // the block.
        if (id == IDD_EXTENDED_FONT) {
            EXPECT_EQ(WordAt(copy, after.block + 2), WORD(gui.lfWeight));
            EXPECT_EQ(copy[after.block + 4], gui.lfItalic);
            EXPECT_EQ(copy[after.block + 5], gui.lfCharSet);
        }
    }
}

TEST_F(SubDialogTest, TemplatesWithoutAFontOrWithDamageAreCopiedUnchanged) {
    std::vector<BYTE> copy;
    // Templates without a font, or with the fixed system font, come back byte for byte; the patch
    // still reports success.
    for (int id : {IDD_NO_FONT, IDD_FIXED_SYSTEM_FONT}) {
        std::vector<BYTE> plain = Resource(id);
        copy = Patched(plain, static_cast<DWORD>(plain.size() * 2));
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), copy.begin())) << id;
    }

    std::vector<BYTE> source = Resource(IDD_PLAIN_FONT);
    FontLayout layout = LayoutOf(source);
    // Cut 4 bytes into the font block, so the face name has no terminator within the source.
    std::vector<BYTE> cut(source.begin(), source.begin() + layout.block + 4);
    copy = Patched(cut, static_cast<DWORD>(source.size() * 2));
    EXPECT_TRUE(std::equal(cut.begin(), cut.end(), copy.begin())) << "a face that runs out";

    std::vector<BYTE> shortFace = Resource(IDD_EXTENDED_FONT);
    // With room equal to the source size, the copy with the longer GUI face would not fit, so the
    // source is copied unchanged instead.
    copy = Patched(shortFace, static_cast<DWORD>(shortFace.size()));
    EXPECT_TRUE(std::equal(shortFace.begin(), shortFace.end(), copy.begin()))
        << "a patched copy that would not fit the buffer";
    // Only room smaller than the source makes the patch fail.
    std::vector<BYTE> small(source.size() - 1);
    EXPECT_FALSE(PatchDialogTemplateFont(source.data(), static_cast<DWORD>(source.size()),
                                         small.data(), static_cast<DWORD>(small.size())));
}

TEST_F(SubDialogTest, TheTemplatesRoomIsTwiceItsSize) {
    // With no buffer the call returns the room it needs, twice the resource size.
    DWORD room = LoadDialogTemplate(module, IDD_PLAIN_FONT, nullptr, 0);
    EXPECT_EQ(room, Resource(IDD_PLAIN_FONT).size() * 2);
    std::vector<BYTE> buffer(room);
    EXPECT_EQ(LoadDialogTemplate(module, IDD_PLAIN_FONT, buffer.data(), room), room);
    EXPECT_EQ(LayoutOf(buffer).face, std::u16string(GuiFont().lfFaceName));
    // One byte less than the room is refused with 0, as is a template ID the module lacks.
    EXPECT_EQ(LoadDialogTemplate(module, IDD_PLAIN_FONT, buffer.data(), room - 1), 0u);
    EXPECT_EQ(LoadDialogTemplate(module, 999, nullptr, 0), 0u);
}

TEST_F(SubDialogTest, OnTheNtFamilyTheTemplateRunsAsItStands) {
    std::u16string face;
    qd::OnModalDialog(IDD_PLAIN_FONT, [&](HWND dialog) {
        face = FaceOf(dialog);
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    // The fixture's default version is Windows 10, where the template is run unpatched, keeping
    // its own face and passing 77 to WM_INITDIALOG.
    EXPECT_EQ(RunSubDialog(module, sheet, IDD_PLAIN_FONT, TestDialogProc, 77), IDOK);
    EXPECT_EQ(InitParameter, 77);
    EXPECT_EQ(face, u"MS Sans Serif");
    EXPECT_TRUE(qd::ModalFailures().empty());
}

TEST_F(SubDialogTest, OnOtherHostsACopyWithTheGuiFontRuns) {
    qd::SetOsVersion(qd::Windows98());
    std::u16string face;
    // The patched copy is found by its dialog title, since it no longer comes from a resource ID.
    qd::OnModalDialog(u"Extended Font Dialog", [&](HWND dialog) {
        face = FaceOf(dialog);
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(RunSubDialog(module, sheet, IDD_EXTENDED_FONT, TestDialogProc, 5), IDOK);
    EXPECT_EQ(InitParameter, 5);
    EXPECT_EQ(face, std::u16string(GuiFont().lfFaceName));
    EXPECT_TRUE(qd::ModalFailures().empty());
}

TEST_F(SubDialogTest, AMissingTemplateIsNotConfirmed) {
    for (qd::OsVersion version : {qd::Windows10(), qd::Windows98()}) {
        qd::SetOsVersion(version);
        // A missing template gives -1 on both paths, which is neither IDOK nor IDCANCEL.
        EXPECT_EQ(RunSubDialog(module, sheet, 999, TestDialogProc, 0), -1);
    }
}

TEST_F(SubDialogTest, PictureLibraryDialogsShareThePagesContext) {
    SetImageModule(module);
    PageContext* context = host.DocumentContext();
    LPARAM received = 0;
    qd::OnModalDialog(IDD_NO_FONT, [&](HWND dialog) {
        received = GetWindowLongPtrW(dialog, DWLP_USER);
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    // The procedure stores the lParam of WM_INITDIALOG as the page context, so DWLP_USER shows
    // what RunImageDialog passed.
    auto keeping = [](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
        if (message == WM_INITDIALOG)
            StorePageContext(dialog, lParam);
        return TestDialogProc(dialog, message, wParam, lParam);
    };
    EXPECT_EQ(RunImageDialog(sheet, context, IDD_NO_FONT, keeping), IDOK);
    EXPECT_EQ(received, reinterpret_cast<LPARAM>(context));
    // Gives the image module back to the fixture's own module for the tests that follow.
    SetImageModule(images);
}

} // namespace
} // namespace qdtest
