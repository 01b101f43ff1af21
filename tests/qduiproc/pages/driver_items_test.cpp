// The driver item bridge: matching items and options by text or resource id, the update
// sequence around the driver's call, the push of a whole settings record and of the
// installed options.
#include "model_page.h"
#include "driver_item_maker.h"
#include "page_fixture.h"

#include "pages/current_paper_list.h"
#include "pages/driver_items.h"
#include "settings/installed_option_tables.h"
#include "settings/module_state.h"
#include "settings/option_tables.h"

#include <page_template_ids.h>

namespace qdtest {
namespace {

// make owns the option arrays the items point into, so they stay valid for the whole test. Item
// indexes the host's items in the order they were given.
class DriverItemsTest : public PageTest {
protected:
    OPTITEM& Item(size_t index) { return host.items[index]; }
    PageContext* Context() { return host.DocumentContext(); }
    Items make;
};

// SameItemData compares text to text case-sensitively, and never matches a resource id with its
// decimal text or with empty text. SelectDriverItemOption then selects the option index whose data
// matches.
TEST_F(DriverItemsTest, TextsMatchTextsAndIdsMatchIdsByTheirLow16Bits) {
    EXPECT_TRUE(SameItemData(u"Letter", u"Letter"));
    EXPECT_FALSE(SameItemData(u"Letter", u"letter"));
    EXPECT_FALSE(SameItemData(Id(64754), u"64754"));
    EXPECT_FALSE(SameItemData(u"", Id(0)));

    host.SetDriverItems(
        {make.Add(DMPUB_ORIENTATION, u"Orientation", {Id(64753), u"Landscape", Id(64754)})});
    struct Case {
        LPCWSTR data;
        LONG selection;
    };
    // Sel is set to 5 before each case, so a miss must visibly write 0. Id(64754) is at index 2
    // and "Landscape" at 1. "Portrait" matches none of the options, so it selects 0.
    for (Case c :
         {Case{Id(64754), 2}, Case{u"Landscape", 1}, Case{Id(64753), 0}, Case{u"Portrait", 0}}) {
        Item(0).Sel = 5;
        SelectDriverItemOption(Context(), DMPUB_ORIENTATION, c.data);
        EXPECT_EQ(Item(0).Sel, c.selection) << "no match selects 0, not the old value";
    }
}

// Two items share DMPUB_DUPLEX and only the first is updated. It is shown and marked changed while
// the driver is called, then hidden again even though its flags were 0 before.
TEST_F(DriverItemsTest, OnlyTheFirstItemChangesAndIsHiddenAgainAfterTheDriversCall) {
    host.SetDriverItems({make.Add(DMPUB_DUPLEX, u"Duplex", {u"None", u"Long"}, 1, 0),
                         make.Add(DMPUB_DUPLEX, u"Duplex again", {u"None", u"Long"})});
    SetDriverItemSel(Context(), DMPUB_DUPLEX, 1);
    ASSERT_EQ(host.driver.updates.size(), 1u);
    const RecordingDriver::Update& update = host.driver.updates[0];
    EXPECT_EQ(update.item, &Item(0));
    EXPECT_EQ(update.flags & (OPTIF_HIDE | OPTIF_CHANGED), DWORD(OPTIF_CHANGED))
        << "shown and marked changed while the driver takes it";
    EXPECT_EQ(update.selection, 1);
    EXPECT_EQ(update.mode, DWORD(OEMCUIP_DOCPROP));
    EXPECT_EQ(update.object, &host.object);
    EXPECT_TRUE(Item(0).Flags & OPTIF_HIDE) << "hidden afterwards though it was not before";
    EXPECT_EQ(Item(1).Sel, 0);

    // The check calls toggle only OPTIF_ECB_CHECKED and leave Sel alone.
    SetDriverItemChecked(Context(), DMPUB_DUPLEX, TRUE);
    EXPECT_TRUE(Item(0).Flags & OPTIF_ECB_CHECKED);
    SetDriverItemChecked(Context(), DMPUB_DUPLEX, FALSE);
    EXPECT_FALSE(Item(0).Flags & OPTIF_ECB_CHECKED);
    EXPECT_EQ(Item(0).Sel, 1) << "the check leaves the selection";
    // With the two options "None" and "Long", the last one is index 1, which is where Sel already
    // was.
    SelectDriverItemLast(Context(), DMPUB_DUPLEX);
    EXPECT_EQ(Item(0).Sel, 1);
}

// An id name and a text name with the same digits are different items: each call reaches only the
// item named the same way.
TEST_F(DriverItemsTest, ItemsAreFoundByTextOrIdNames) {
    host.SetDriverItems({make.Add(0, Id(464), {}), make.Add(0, u"464", {})});
    SetDriverItemSelByName(Context(), Id(464), 3);
    SetDriverItemSelByName(Context(), u"464", 4);
    EXPECT_EQ(Item(0).Sel, 3);
    EXPECT_EQ(Item(1).Sel, 4);
}

// Nothing is updated in three cases: when no driver items are set, when the block's HostMarker is
// cleared, and when the context is null. Sel stays at 0.
TEST_F(DriverItemsTest, NothingHappensWithoutTheDriversItems) {
    SetDriverItemSel(Context(), DMPUB_DUPLEX, 1);
    host.SetDriverItems({make.Add(DMPUB_DUPLEX, u"Duplex", {u"None"})});
    host.block.HostMarker = 0;
    SetDriverItemSel(Context(), DMPUB_DUPLEX, 1);
    SetDriverItemSel(nullptr, DMPUB_DUPLEX, 1);
    EXPECT_TRUE(host.driver.updates.empty());
    EXPECT_EQ(Item(0).Sel, 0);
}

TEST_F(DriverItemsTest, AWholeRecordReachesTheDocumentItems) {
    WCHAR duplexNames[3][32];
    // Three consecutive strings from the image module give the duplex option names the push is
    // expected to match.
    for (int i = 0; i < 3; ++i)
        LoadStringW(GetImageModule(), 9015 + i, duplexNames[i], 32);
    host.SetDriverItems({
        make.Add(DMPUB_FORMNAME, u"Form", {u"A4", u"Letter", u"User"}),
        make.Add(DMPUB_ORIENTATION, u"Orientation", {Id(64753), Id(64754)}),
        make.Add(DMPUB_MEDIATYPE, u"Media", {u"x", MediaTable.rows[1].name}),
        make.Add(DMPUB_DEFSOURCE, u"Source", {u"x", u"y", TrayTable.rows[2].name}),
        make.Add(DMPUB_COPIES_COLLATE, u"Copies", {}),
        make.Add(DMPUB_NUP, u"Pages", {Id(64866), Id(64865), Id(64873)}),
        make.Add(DMPUB_DUPLEX, u"Duplex", {duplexNames[0], duplexNames[1], duplexNames[2]}),
        make.Add(DMPUB_ICMMETHOD, u"Method", {}),
        make.Add(DMPUB_ICMINTENT, u"Intent", {}),
        make.Add(DMPUB_TTOPTION, u"TrueType", {}),
    });
    DocSettings& s = host.settings;
    s.PaperSize = kPaperUser;
    s.Orientation = kOrientationLandscape;
    s.PaperType = static_cast<int16_t>(MediaTable.rows[1].id);
    s.InTray = static_cast<int16_t>(TrayTable.rows[2].id);
    s.Copies = 3;
    s.Collate = 0;
    s.OHP_Interleave = 1;
    s.Nup = kNupBooklet;
    s.DoubleSides = 3;
    s.IcmMode = 3;
    s.IcmMethod = 1;
    s.IcmIntent = 2;
    s.FontSubstitute = 1;
    // The copies item is checked first, so the push can be seen to clear the collate check because
    // Collate is 0.
    Item(4).Flags |= OPTIF_ECB_CHECKED;
    HWND page = OpenPage(IDD_BASICS, ModelPageProc);

    PushSettingsToDriver(page, Context());
    // The user paper size maps to the last form, index 2 of the three.
    EXPECT_EQ(Item(0).Sel, 2) << "the user size is the last form";
    EXPECT_EQ(Item(1).Sel, 1);
    EXPECT_EQ(Item(2).Sel, 1);
    EXPECT_EQ(host.devmode.dmMediaType, DWORD(s.PaperType));
    EXPECT_EQ(Item(3).Sel, 2);
    EXPECT_EQ(host.devmode.dmDefaultSource, s.InTray);
    // Copies 3 lands in Sel, and the uncollated copies clear the collate check.
    EXPECT_EQ(Item(4).Sel, 3);
    EXPECT_FALSE(Item(4).Flags & OPTIF_ECB_CHECKED);
    // Three uncollated copies rule out interleaving, so the push writes 0 back into the record and
    // counts one page change.
    EXPECT_EQ(s.OHP_Interleave, 0) << "no interleave with several uncollated copies";
    EXPECT_EQ(ChangeCount(page), 1);
    EXPECT_EQ(Item(5).Sel, 1) << "a booklet is one page per sheet to the driver";
    // DoubleSides 3 selects the third duplex name, index 2, and also sets dmDuplex to 3 in the
    // DEVMODE.
    EXPECT_EQ(Item(6).Sel, 2);
    EXPECT_EQ(host.devmode.dmDuplex, 3);
    EXPECT_EQ(s.IcmMethod, 2) << "the record itself is corrected";
    EXPECT_EQ(Item(7).Sel, 1);
    EXPECT_EQ(Item(8).Sel, 1);
    EXPECT_EQ(Item(9).Sel, 1);
    // Each item is hidden again after the push, whatever the driver was shown during it.
    for (const OPTITEM& item : host.items)
        EXPECT_TRUE(item.Flags & OPTIF_HIDE);
}

// Paper size 512 is found only through the current paper list. Without the list the form stays at
// 0. With "My Paper" listed under 512, the form of that text, index 1, is selected.
TEST_F(DriverItemsTest, ThePaperListNamesTheDriversForm) {
    host.SetDriverItems({make.Add(DMPUB_FORMNAME, u"Form", {u"A4", u"My Paper", u"User"})});
    PaperListEntry list[3] = {};
    lstrcpynW(list[0].name, u"A4", 32);
    list[0].id = kPaperA4;
    lstrcpynW(list[1].name, u"My Paper", 32);
    list[1].id = 512;
    host.settings.PaperSize = 512;
    HWND page = OpenPage(IDD_BASICS, ModelPageProc);
    PushSettingsToDriver(page, Context());
    EXPECT_EQ(Item(0).Sel, 0) << "without the Basics page's list the form stays";
    SetCurrentPaperList(list);
    PushSettingsToDriver(page, Context());
    // The list lives on this test's stack, so it is cleared before the test ends.
    SetCurrentPaperList(nullptr);
    EXPECT_EQ(Item(0).Sel, 1);
}

TEST_F(DriverItemsTest, InstalledOptionsReachTheInstallableItems) {
    const InstalledOptionTable* memory = FindInstalledOptionTable("OpMemory");
    // At least three rows are needed because row 2 is used below.
    ASSERT_GE(memory->Count(), 3u);
    host.SetDriverItems({
        make.Add(0, u"Installed Memory Size", {}, 2),
        make.Add(0, u"PrnModel", {}, 2),
        make.Add(0, u"PaperSources Unit", {}, 2),
        make.Add(0, u"Finisher", {}, 2),
        make.Add(0, u"PunchUnit", {}, 2),
        make.Add(0, u"MailBinKit", {}, 2),
        make.Add(0, u"SaddleKit", {}, 2),
        make.Add(0, u"PunchHole", {}, 2),
        make.Add(0, u"Duplex Unit", {}, 2),
        make.Add(0, u"Hard Disk", {}, 2),
        make.Add(0, u"Finisher", {}, 1),
        make.Add(0, u"Paper Size", {}, 2),
        make.Add(0, Id(kDriverAvailableMemoryName), {}, 2, 0),
    });
    DeviceOptions options{};
    // The memory item is expected to get Sel 2, the row's index, and not the row's value.
    options.OpMemory = static_cast<uint16_t>(memory->rows[2].value);
    options.PrnModel = 1;
    options.OpInTray = 2;
    options.OpOutTray = 3;
    options.OpPunchKit = 1;
    options.OpMailBinKit = 1;
    options.OpSaddleKit = 2;
    options.PunchHoleBits = 5;
    options.OpDuplex = 1;
    options.OpHDD = 0;
    // -7 marks items the push left untouched.
    for (OPTITEM& item : host.items)
        item.Sel = -7;
    PushDeviceOptionsToDriver(host.PrinterContext(), &options);

    // Expected values in item order. PunchHoleBits 5 gives 5 and OpSaddleKit 2 gives 0. The
    // level-1 Finisher and the unmatched "Paper Size" keep -7.
    const LONG expected[] = {2, 1, 2, 3, 1, 1, 0, 5, 1, 0, -7, -7, 12582};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(Item(i).Sel, expected[i]) << i;
    for (const RecordingDriver::Update& update : host.driver.updates)
        EXPECT_EQ(update.mode, DWORD(OEMCUIP_PRNPROP));
    EXPECT_FALSE(Item(12).Flags & OPTIF_HIDE) << "the available memory keeps its own hide flag";
    EXPECT_TRUE(Item(12).Flags & OPTIF_CHANGED);
}

TEST_F(DriverItemsTest, WithoutThePictureLibraryNoItemIsTakenForTheMemory) {
    host.SetDriverItems({make.Add(0, u"PrnModel", {}, 2), make.Add(0, u"Hard Disk", {}, 2)});
    // The image module is removed for this test and restored at its end, so later tests have it
    // again.
    SetImageModule(nullptr);
    DeviceOptions options{};
    options.PrnModel = 1;
    options.OpHDD = 1;
    PushDeviceOptionsToDriver(host.PrinterContext(), &options);
    EXPECT_EQ(Item(0).Sel, 1);
    EXPECT_EQ(Item(1).Sel, 0) << "an empty item name matches nothing";
    SetImageModule(images);
}

// OpMemory 3 has no row in the memory table. Neither memory item is changed, and no driver update
// is recorded at all.
TEST_F(DriverItemsTest, AMemorySizeTheTableLacksLeavesTheMemoryItems) {
    host.SetDriverItems({make.Add(0, u"Installed Memory", {}, 2),
                         make.Add(0, Id(kDriverAvailableMemoryName), {}, 2)});
    DeviceOptions options{};
    options.OpMemory = 3;
    PushDeviceOptionsToDriver(host.PrinterContext(), &options);
    EXPECT_TRUE(host.driver.updates.empty());
}

} // namespace
} // namespace qdtest
