// The device-capability answers from the T610 tables and a record: counts, buffers, names
// cut to their slots, the record's own form paper, and queries that change nothing.
#include "cap_sources.h"
#include "settings_fixture.h"

#include "settings/device_capabilities.h"
#include "settings/option_tables.h"
#include "settings/paper_ids.h"
#include "settings/paper_lookup.h"

#include <common/doc_settings_defaults.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace qdtest;

// SetUp loads the T610 tables, fills the record with defaults and gives the DEVMODE the header
// fields that the DC_FIELDS, DC_SIZE, DC_EXTRA, DC_VERSION and DC_DRIVER queries echo back.
class DeviceCapabilitiesTest : public SettingsCoreTest {
protected:
    void SetUp() override {
        SettingsCoreTest::SetUp();
        LoadT610();
        InitDocSettingsDefaults(&record);
        devmode.dmSize = sizeof(DEVMODEW);
        devmode.dmDriverExtra = sizeof(DocSettings);
        devmode.dmSpecVersion = DM_SPECVERSION;
        devmode.dmDriverVersion = 0x0562;
        devmode.dmFields = DM_PAPERSIZE | DM_COPIES;
    }

    // A null output asks for the answer only. A buffer, when given, receives the items.
    LONG Ask(DWORD index, void* output = nullptr) {
        return Prc_DeviceCapabilities(&devmode, &record, nullptr, index, output);
    }

    DEVMODEW devmode = {};
    DocSettings record;
};

TEST_F(DeviceCapabilitiesTest, ScalarAnswers) {
    // DC_MINEXTENT and DC_MAXEXTENT answer a pair packed as y in the high word and x in the low
    // word: 1000 * 65536 + 1000 = 65537000, and 2970 * 65536 + 2100 = 194644020. With 0x10000 set,
    // DC_BINS still answers 7.
    const std::pair<DWORD, LONG> answers[] = {
        {DC_FIELDS, DM_PAPERSIZE | DM_COPIES},
        {DC_DUPLEX, 1},
        {DC_SIZE, sizeof(DEVMODEW)},
        {DC_EXTRA, sizeof(DocSettings)},
        {DC_VERSION, DM_SPECVERSION},
        {DC_DRIVER, 0x0562},
        {DC_MINEXTENT, 65537000},
        {DC_MAXEXTENT, 194644020},
        {DC_ENUMRESOLUTIONS, 1},
        {DC_TRUETYPE, DCTT_SUBDEV},
        {DC_ORIENTATION, 90},
        {DC_COPIES, 9999},
        {DC_COLLATE, 0},
        {DC_STAPLE, 0},
        {DC_COLORDEVICE, 1},
        {DC_PAPERS, 37},
        {DC_BINS, 7},
        {DC_MEDIATYPES, 14},
        {0x10000 | DC_BINS, 7}, // only the low 16 bits name the capability
    };
    for (auto [index, answer] : answers)
        EXPECT_EQ(Ask(index), answer) << index;
    // Each of these indices answers -1.
    for (DWORD index : {0u, 14u, 19u, 20u, 21u, 23u, 24u, 25u, 26u, 27u, 28u, 31u, 33u, 36u, 999u})
        EXPECT_EQ(Ask(index), -1) << index;
}

// For every index from 0 to 36, a missing DEVMODE or a missing record answers -1.
TEST_F(DeviceCapabilitiesTest, NoDevModeOrRecordAnswersMinusOne) {
    for (DWORD index = 0; index <= 36; ++index) {
        EXPECT_EQ(Prc_DeviceCapabilities(nullptr, &record, nullptr, index, nullptr), -1);
        EXPECT_EQ(Prc_DeviceCapabilities(&devmode, nullptr, nullptr, index, nullptr), -1);
    }
}

// The defaults answer DCTT_SUBDEV and 90. FontSubstitute 1 gives DCTT_DOWNLOAD, 2 gives 0, and
// LandscapeRotation 1 turns 90 into 270.
TEST_F(DeviceCapabilitiesTest, AnswersFollowTheRecord) {
    record.FontSubstitute = 1;
    record.LandscapeRotation = 1;
    EXPECT_EQ(Ask(DC_TRUETYPE), DCTT_DOWNLOAD);
    EXPECT_EQ(Ask(DC_ORIENTATION), 270);
    record.FontSubstitute = 2;
    EXPECT_EQ(Ask(DC_TRUETYPE), 0);
}

// With a buffer, the same pairs are written as two LONGs, matching the packed scalars: 1000 by
// 1000, a maximum y of 2970, and 600 by 600 dots.
TEST_F(DeviceCapabilitiesTest, PairsAreWrittenAsTwoLongs) {
    POINT pair = {};
    Ask(DC_MINEXTENT, &pair);
    EXPECT_EQ(pair.x, 1000);
    EXPECT_EQ(pair.y, 1000);
    Ask(DC_MAXEXTENT, &pair);
    EXPECT_EQ(pair.y, 2970);
    Ask(DC_ENUMRESOLUTIONS, &pair);
    EXPECT_EQ(pair.x, 600);
    EXPECT_EQ(pair.y, 600);
}

// A form paper (0x1003) in the record adds a 38th entry behind the 37 table papers. Its id, the
// record's form size and the server form's name appear at index 37. Names take 64-WCHAR slots, so
// entry 9's name starts at names[9 * 64].
TEST_F(DeviceCapabilitiesTest, AServerFormIsOfferedBehindTheTable) {
    record.PaperSize = 0x1003;
    record.FormWidth = 1111;
    record.FormLength = 2222;
    memcpy(CurrentServerForm.name, u"Shop form", sizeof u"Shop form");
    ASSERT_EQ(Ask(DC_PAPERS), 38);
    std::vector<WORD> ids(38);
    std::vector<POINT> sizes(38);
    std::vector<WCHAR> names(38 * 64);
    EXPECT_EQ(Ask(DC_PAPERS, ids.data()), 38);
    EXPECT_EQ(Ask(DC_PAPERSIZE, sizes.data()), 38);
    EXPECT_EQ(Ask(DC_PAPERNAMES, names.data()), 38);
    EXPECT_EQ(ids[1], 9);
    EXPECT_EQ(ids[37], 0x1003);
    EXPECT_EQ(sizes[1].x, 2100);
    EXPECT_EQ(sizes[37].x, 1111);
    EXPECT_EQ(sizes[37].y, 2222);
    EXPECT_EQ(Text(&names[9 * 64]), u"8 1/2x14");
    EXPECT_EQ(Text(&names[37 * 64]), u"Shop form");
    EXPECT_EQ(Ask(DC_MEDIAREADY), 38);
}

// Paper sizes are read without side effects: the record and SavedUserSize are byte-identical after
// the query, and the last entry reports the record's own user size.
TEST_F(DeviceCapabilitiesTest, PaperSizesChangeNeitherTheRecordNorTheSavedUserSize) {
    record.PaperSize = 266;
    record.UserPaper_Width = 1000;
    record.UserPaper_Length = 1500;
    DocSettings before = record;
    UserSizeMemory memory = SavedUserSize;
    std::vector<POINT> sizes(37);
    Ask(DC_PAPERSIZE, sizes.data());
    EXPECT_EQ(memcmp(&before, &record, sizeof record), 0);
    EXPECT_EQ(memcmp(&memory, &SavedUserSize, sizeof memory), 0);
    EXPECT_EQ(sizes[28].x, 2152) << "A4F";
    EXPECT_EQ(sizes[36].x, 1000) << "the user-defined size is the record's";
}

// A 31-character tray name is cut to 23 characters plus a terminator in its 24-WCHAR slot.
// Sentinel values show that nothing is written past two bins, two name slots or fourteen media
// types.
TEST_F(DeviceCapabilitiesTest, TraysAndMediaWithTheirNamesCutToTheSlots) {
    LoadSource({Section("InTray", {OptionItem("InTrayAuto", 7), OptionItem("InTray1", 257)},
                        "InTrayAuto")});
    TrayTable.rows[1].name[0] = u'L';
    for (int i = 1; i < 31; ++i)
        TrayTable.rows[1].name[i] = u'a' + i % 26;
    TrayTable.rows[1].name[31] = 0;
    std::vector<WORD> bins(3, 0xEEEE);
    std::vector<WCHAR> names(3 * 24, u'#');
    EXPECT_EQ(Ask(DC_BINS, bins.data()), 2);
    EXPECT_EQ(Ask(DC_BINNAMES, names.data()), 2);
    EXPECT_EQ(bins[1], 257);
    EXPECT_EQ(bins[2], 0xEEEE);
    EXPECT_EQ(Text(&names[24]).size(), 23u);
    EXPECT_EQ(names[48], u'#');
    std::vector<DWORD> media(15, 0xEEEEEEEE);
    std::vector<WCHAR> mediaNames(14 * 64);
    EXPECT_EQ(Ask(DC_MEDIATYPES, media.data()), 14);
    EXPECT_EQ(Ask(DC_MEDIATYPENAMES, mediaNames.data()), 14);
    EXPECT_EQ(media[0], 257u);
    EXPECT_EQ(media[13], 260u);
    EXPECT_EQ(media[14], 0xEEEEEEEEu);
    EXPECT_EQ(Text(&mediaNames[13 * 64]), u"Transparency");
}

} // namespace
