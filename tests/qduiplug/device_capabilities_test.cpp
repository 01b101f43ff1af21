// The plug-in's DeviceCapabilities answers over the T610 capability file and the printer's
// forms and printer data, and its colour profile answer.
#include "ui_plugin_fixture.h"

#include <cap_sources.h>

#include <gmock/gmock.h>

#include <array>

// Points compare by their coordinates (for the matchers).
inline bool operator==(const POINT& a, const POINT& b) {
    // The operator is declared at global scope, where POINT itself lives, so gmock's ElementsAre
    // and the comparisons it makes can find it when checking DC_PAPERSIZE entries.
    return a.x == b.x && a.y == b.y;
}

namespace {

using namespace qdtest;
using PaperName = std::array<WCHAR, 64>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Two papers: A4 (2100 x 2970) and a user size (256, 0 x 0).
class DeviceCapabilitiesTest : public UiPluginTest {
protected:
    void SetUp() override {
        UiPluginTest::SetUp();
        // Both rows are given to the capability source before Load() runs. Paper sizes are in
        // tenths of a millimetre, so A4 (id 9) is 2100 x 2970. The user paper row (id 256) has no
        // size.
        UseCapabilitySource({Section(
            "PaperSize", {PaperItem("A4", 9, 2100, 2970), PaperItem("UserPaper", 256, 0, 0)})});
        Load();
    }

    // Adds a user form of this size in millimetres.
    void AddForm(const char16_t* name, LONG widthMm, LONG lengthMm) {
        // FORM_INFO_1W sizes are in thousandths of a millimetre, so 297 mm becomes 297000. The
        // imageable area covers the whole form.
        FORM_INFO_1W form = {FORM_USER,
                             const_cast<LPWSTR>(name),
                             {widthMm * 1000, lengthMm * 1000},
                             {0, 0, widthMm * 1000, lengthMm * 1000}};
        // This ASSERT_TRUE only returns from AddForm, not from the calling test, so a failed add
        // shows up later as a wrong list of entries.
        ASSERT_TRUE(AddFormW(driver->printer(), 1, reinterpret_cast<LPBYTE>(&form)));
    }

    // The number of forms the printer has before any user form.
    static DWORD BuiltInFormCount(HANDLE printer) {
        // The first call has no buffer and only reports the bytes needed. The second call fills a
        // buffer of that size and returns the count.
        DWORD needed = 0, count = 0;
        EnumFormsW(printer, 1, nullptr, 0, &needed, &count);
        std::vector<BYTE> buffer(needed);
        EXPECT_TRUE(EnumFormsW(printer, 1, buffer.data(), needed, &needed, &count));
        return count;
    }

    // The name is read up to its first null, so the slot must hold a terminator within its 64
    // characters.
    static std::u16string Name(const PaperName& slot) { return slot.data(); }
};

TEST_F(DeviceCapabilitiesTest, UserFormsThatTheDeviceTakesFollowTheTableRows) {
    // The count is taken before any user form is added, so the added forms get the indices builtIn
    // + 1 to builtIn + 5 in the order they are added.
    DWORD builtIn = BuiltInFormCount(driver->printer());
    AddForm(u"Banner", 297, 1000);   // within the custom sizes
    AddForm(u"Too wide", 320, 600);  // wider than 311 mm, and than long paper allows
    AddForm(u"Too short", 100, 130); // shorter than 140 mm, no table size
    AddForm(u"Long A4", 210, 1100);  // long paper
    AddForm(u"Sheet A4", 210, 297);  // the size of the A4 row
    // Only three of the five forms are taken: Banner (builtIn + 1), Long A4 (+4) and Sheet A4
    // (+5). They follow the two table rows.
    EXPECT_THAT(CapabilityEntries<WORD>(DC_PAPERS),
                ElementsAre(9, 256, builtIn + 1, builtIn + 4, builtIn + 5));
    // The form sizes come back in tenths of a millimetre. For example, Banner at 297 x 1000 mm
    // gives 2970 x 10000, and Long A4 gives 2100 x 11000.
    EXPECT_THAT(CapabilityEntries<POINT>(DC_PAPERSIZE),
                ElementsAre(POINT{2100, 2970}, POINT{0, 0}, POINT{2970, 10000}, POINT{2100, 11000},
                            POINT{2100, 2970}));
    auto names = CapabilityEntries<PaperName>(DC_PAPERNAMES);
    ASSERT_EQ(names.size(), 5u);
    // The answered name is a display name, not the table key "A4".
    EXPECT_EQ(Name(names[0]), u"A4 paper");
    EXPECT_EQ(Name(names[2]), u"Banner");
    EXPECT_EQ(CapabilityEntries<PaperName>(DC_MEDIAREADY).size(), 5u);
}

TEST_F(DeviceCapabilitiesTest, WithoutTheFormsOnlyTheTableRowsAreAnswered) {
    AddForm(u"Banner", 297, 1000);
    DWORD count = 0;
    // The printer handle is made up and cannot be opened, so no forms are enumerated. Only the
    // count is asked for, since the output is null.
    EXPECT_EQ(Plugin()->DeviceCapabilities(nullptr, reinterpret_cast<HANDLE>(0x1234), nullptr,
                                           DC_PAPERS, nullptr, nullptr, nullptr, 0, &count),
              S_OK);
    EXPECT_EQ(count, 2u);
}

struct BinCase {
    const char* what;
    // The bytes are stored as a little-endian REG_DWORD, so {2, 0, 0, 0} holds class 2.
    std::vector<BYTE> paperSources; // empty: no value
    std::vector<WORD> bins;
};

TEST_F(DeviceCapabilitiesTest, BinsFollowThePaperSourceClass) {
    // The driver is released first and loaded again only after QDDEVCAP.VPD has been removed from
    // the driver folder, so the bins are answered without that file.
    driver.reset();
    RemoveFromDriverFolder("QDDEVCAP.VPD");
    Load();
    const BinCase cases[] = {
        {"no value: class 1", {}, {7, 257, 258, 259, 4}},
        {"class 0", {0, 0, 0, 0}, {7, 257, 258, 4}},
        {"class 2", {2, 0, 0, 0}, {7, 257, 258, 259, 260, 4}},
        {"class 3", {3, 0, 0, 0}, {7, 257, 258, 261, 4}},
        {"another class", {9, 0, 0, 0}, {7, 257, 258, 259, 260, 261, 4}},
    };
    // All cases share one printer, and each case leaves its PaperSources value in place. The case
    // with no value must therefore run first.
    for (const BinCase& c : cases) {
        if (!c.paperSources.empty())
            SetValue(u"PaperSources", REG_DWORD, c.paperSources);
        EXPECT_THAT(CapabilityEntries<WORD>(DC_BINS), ElementsAreArray(c.bins)) << c.what;
    }
    // The names come from the last case, which has seven bins. Slot 6 is the name for bin 4, the
    // last one in that list.
    auto names = CapabilityEntries<std::array<WCHAR, 24>>(DC_BINNAMES);
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(std::u16string(names[6].data()), u"Bypass Tray");
}

TEST_F(DeviceCapabilitiesTest, CopiesCollateStapleAndFields) {
    DWORD result = 0;
    // A null output asks only for the answer, here the copy limit.
    EXPECT_EQ(driver->DeviceCapabilities(DC_COPIES, nullptr, 0, &result), S_OK);
    EXPECT_EQ(result, 9999u);
    WORD output[4];
    result = 0;
    // With an output buffer the call answers E_NOTIMPL, yet it still sets the result.
    EXPECT_EQ(driver->DeviceCapabilities(DC_COPIES, output, 0, &result), E_NOTIMPL);
    EXPECT_EQ(result, 9999u) << "answered all the same";
    EXPECT_EQ(driver->DeviceCapabilities(DC_COLLATE, nullptr, 0, &result), S_OK);
    EXPECT_EQ(result, 0u) << "no LDCol value";
    // LDCol is stored as REG_SZ with DWORD bytes. The collate answer reads it anyway.
    SetValue(u"LDCol", REG_SZ, {1, 0, 0, 0});
    SetValue(u"Finisher", REG_DWORD, {1, 0, 0, 0});
    EXPECT_EQ(driver->DeviceCapabilities(DC_COLLATE, nullptr, 0, &result), S_OK);
    EXPECT_EQ(result, 1u) << "read whatever its type";
    EXPECT_EQ(driver->DeviceCapabilities(DC_STAPLE, nullptr, 0, &result), S_OK);
    EXPECT_EQ(result, 1u);
    // DC_FIELDS answers with the input bits ORed with the paper length, paper width and default
    // source bits.
    EXPECT_EQ(driver->DeviceCapabilities(DC_FIELDS, nullptr, DM_ORIENTATION, &result), S_OK);
    EXPECT_EQ(result, DWORD(DM_ORIENTATION | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_DEFAULTSOURCE));
    // The value 77 shows that the unsupported DC_DUPLEX leaves the result unchanged.
    result = 77;
    EXPECT_EQ(driver->DeviceCapabilities(DC_DUPLEX, nullptr, 0, &result), E_NOTIMPL);
    EXPECT_EQ(result, 77u);
}

TEST_F(DeviceCapabilitiesTest, ColourProfileNeedsRoomFor24Bytes) {
    BYTE profile[32] = {};
    // 24 bytes is the size the call reports as needed. Exactly that much room succeeds.
    ULONG size = 24;
    FLONG flags = 0;
    EXPECT_EQ(driver->QueryColorProfile(profile, &size, &flags), S_OK);
    EXPECT_EQ(std::u16string(reinterpret_cast<const WCHAR*>(profile)), u"ZAW-PS.ICM");
    EXPECT_EQ(size, 24u);
    EXPECT_EQ(flags, FLONG(QCP_PROFILEDISK));
    // The first pass uses a 23-byte buffer and the second uses a null buffer with size 0. Each
    // pass fails, reports the 24 bytes needed and sets ERROR_INSUFFICIENT_BUFFER.
    for (BYTE* buffer : {profile, static_cast<BYTE*>(nullptr)}) {
        size = buffer ? 23 : 0;
        EXPECT_EQ(driver->QueryColorProfile(buffer, &size, &flags), E_FAIL);
        EXPECT_EQ(size, 24u);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    }
    size = 24;
    // With QCP_SOURCEPROFILE and null handles, the plug-in call fails even though it has 24 bytes
    // of room.
    EXPECT_EQ(Plugin()->QueryColorProfile(nullptr, nullptr, nullptr, nullptr, QCP_SOURCEPROFILE,
                                          profile, &size, &flags),
              E_FAIL);
}

} // namespace
