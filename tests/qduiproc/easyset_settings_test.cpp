// What favourites do to a sheet's settings: the apply flags that keep the current paper,
// orientation and copies, the favourite the settings came from (the built-in one for an
// empty name), shared favourites matched and applied without their passwords, and a sheet's
// list loaded in the saved order.
#include "stores_fixture.h"

#include <default_exports.h>
#include <easyset_order.h>
#include <easyset_settings.h>
#include <easyset_save.h>
#include <easyset_store.h>

#include "settings/devmode_exports.h"
#include "settings/module_attach.h"

#include <cstring>

using namespace qdtest;

namespace {

// Each test starts from reset settings filled with their defaults. The public DEVMODE is derived
// from those settings, and then an empty favourites list is created, which TearDown frees before
// the stores' own teardown.
class EasySetSettingsTest : public StoresTest {
protected:
    void SetUp() override {
        StoresTest::SetUp();
        ResetSettingsCore();
        InitDocSettingsDefaults(&settings);
        // The derived DEVMODE has to match the settings before any test changes them, because
        // ApplyEasySetToSettings and LoadEasySets read both.
        Follow();
        list = CreateEasySetList();
    }
    void TearDown() override {
        FreeEasySetList(list);
        StoresTest::TearDown();
    }

    // The public DEVMODE after the settings, as the driver keeps it.
    void Follow() {
        // The mask names only paper, orientation and copies. A test that changes those settings
        // calls Follow again so the DEVMODE keeps up with them.
        devmode = {};
        devmode.dmSize = sizeof devmode;
        devmode.dmFields = DM_PAPERSIZE | DM_ORIENTATION | DM_COPIES;
        Prc_UpdateCmnDModeArea(&devmode, &settings, nullptr, kPrinter);
    }

    // Each field gets its own byte, fill, fill + 1 and fill + 2, so a field copied from the wrong
    // place shows up.
    static void SetPasswords(DocSettings& s, BYTE fill) {
        std::memset(s.UserPassword, fill, sizeof s.UserPassword);
        std::memset(s.DepartmentPassword, fill + 1, sizeof s.DepartmentPassword);
        std::memset(s.SecuredJobPassword, fill + 2, sizeof s.SecuredJobPassword);
    }

    // Only one byte of each field is sampled: the 65th of the user password, the 9th of the
    // department password and the first of the secured job one. With fill 0x41 they must read
    // 0x41, 0x42 and 0x43.
    static bool HasPasswords(const DocSettings& s, BYTE fill) {
        return s.UserPassword[64] == fill && s.DepartmentPassword[8] == fill + 1 &&
               s.SecuredJobPassword[0] == fill + 2;
    }

    // A favourite of the current settings under a name.
    EasySetRecord FavouriteOfSettings(const char* name, int32_t applyFlags = kApplyEverything) {
        // The record carries the current settings, so it matches them as they stand until a test
        // changes them.
        EasySetRecord record = Favourite(name);
        record.Settings = settings;
        record.ApplyFlags = applyFlags;
        return record;
    }

    // The fixture's DEVMODE and settings are the current state. The node's favourite is applied
    // onto them into the two outputs.
    void Apply(const EasySetNode* node, DocSettings& out, DEVMODEW& outDevmode) {
        ApplyEasySetToSettings(node, admin, &devmode, &settings, &outDevmode, &out, &options);
    }

    DocSettings settings = {};
    DEVMODEW devmode = {};
    DeviceOptions options = kBuiltInDeviceOptions;
    EasySetList* list = nullptr;
};

// The favourite has the built-in paper, portrait and one copy. The current settings have A3,
// landscape and five copies. Each flag brings over only its own part from the favourite, while
// staple and N-up always come from the favourite, as do its name and kind.
TEST_F(EasySetSettingsTest, ApplyFlagsKeepTheCurrentPaperOrientationAndCopies) {
    EasySetRecord favourite = Favourite("Stapled");
    favourite.Settings.Staple = 1;
    favourite.Settings.Nup = 2;
    settings.PaperSize = 8; // A3
    settings.PaperWidth = 2970;
    settings.PaperLength = 4200;
    settings.Orientation = kOrientationLandscape;
    settings.Copies = 5;
    Follow();
    struct Case {
        int32_t flags;
        int16_t paper;
        uint8_t orientation;
        uint16_t copies;
    } cases[] = {
        {0, 8, 2, 5},
        {kApplyPaperSize, 9, 2, 5},
        {kApplyOrientation, 8, 1, 5},
        {kApplyCopies, 8, 2, 1},
        {kApplyEverything, 9, 1, 1},
    };
    // The list is cleared each round so it holds only the favourite with this round's flags.
    for (const Case& c : cases) {
        favourite.ApplyFlags = c.flags;
        ClearEasySetList(list);
        EasySetNode* node = AppendEasySet(list, &favourite, kEasySetPersonal);
        DocSettings out = {};
        DEVMODEW outDevmode = {};
        Apply(node, out, outDevmode);
        EXPECT_EQ(out.PaperSize, c.paper) << c.flags;
        // The width follows the paper: 2970 when A3 is kept, and 2100 for the favourite's paper 9.
        EXPECT_EQ(out.PaperWidth, c.paper == 8 ? 2970 : 2100) << c.flags;
        EXPECT_EQ(out.Orientation, c.orientation) << c.flags;
        EXPECT_EQ(out.Copies, c.copies) << c.flags;
        EXPECT_EQ(out.Staple, 1) << c.flags;
        EXPECT_EQ(out.Nup, 2) << c.flags;
        EXPECT_STREQ(out.EasySetName, "Stapled");
        EXPECT_EQ(out.EasySetKind, kEasySetPersonal);
        EXPECT_EQ(outDevmode.dmPaperSize, c.paper) << c.flags;
        EXPECT_EQ(outDevmode.dmCopies, c.copies) << c.flags;
        // The field mask is the current DEVMODE's, whatever the flags.
        EXPECT_EQ(outDevmode.dmFields, devmode.dmFields);
    }
}

// With no node, the outputs are byte-for-byte copies of the current settings and DEVMODE. With no
// DEVMODE either, the output settings are not written at all, so their Size stays 0.
TEST_F(EasySetSettingsTest, WithoutAFavouriteOrARecordApplyingCopiesOrDoesNothing) {
    settings.Copies = 4;
    DocSettings out = {};
    DEVMODEW outDevmode = {};
    Apply(nullptr, out, outDevmode);
    EXPECT_EQ(std::memcmp(&out, &settings, sizeof out), 0);
    EXPECT_EQ(std::memcmp(&outDevmode, &devmode, sizeof devmode), 0);
    DocSettings untouched = {};
    ApplyEasySetToSettings(nullptr, admin, nullptr, &settings, &outDevmode, &untouched, &options);
    EXPECT_EQ(untouched.Size, 0u);
    EXPECT_EQ(EasySetEffectiveSettings(admin, nullptr, &options, nullptr), nullptr);
}

// The built-in favourite is registered for the printer, which makes it "Default", and a personal
// "Other" with three copies is saved beside it.
TEST_F(EasySetSettingsTest, AnEmptyRecordedNameMatchesTheBuiltInFavourite) {
    ASSERT_TRUE(Prc_RegDefEasySet(kPrinter, 1));
    EasySetRecord other = FavouriteOfSettings("Other");
    other.Settings.Copies = 3;
    AppendEasySet(list, &other, kEasySetPersonal);
    ASSERT_TRUE(SavePersonalEasySets(list, kMakerName, kPrinter));

    // An empty or unknown name falls to the built-in favourite while copies stay at 1. "Other"
    // matches only under its own kind. Two copies leave the built-in one unmatched, so nothing is
    // current.
    struct Case {
        const char* recorded;
        uint8_t kind;
        uint16_t copies;
        const char* current; // "" for none
    } cases[] = {
        {"", 0, 1, "Default"},    {"Gone", 1, 1, "Default"}, // a favourite that no longer exists
        {"Other", 1, 3, "Other"}, {"Other", 0, 3, ""},       // of the other kind
        {"", 0, 2, ""},
    };
    // Follow runs for each case so that the DEVMODE carries the case's copies when the list is
    // loaded.
    for (const Case& c : cases) {
        CopyBoundedText(settings.EasySetName, c.recorded);
        settings.EasySetKind = c.kind;
        settings.Copies = c.copies;
        Follow();
        EasySetList* loaded = LoadEasySets(admin, &devmode, &settings, kMakerName, &options);
        ASSERT_NE(loaded, nullptr);
        EasySetNode* current = GetCurrentEasySet(loaded);
        // No current favourite is compared as "".
        EXPECT_STREQ(current ? current->Record.Name : "", c.current) << c.recorded << c.copies;
        FreeEasySetList(loaded);
    }
}

// Both favourites are made while the settings carry passwords of 0x41, 0x42 and 0x43, and both are
// saved and read back after a restart.
TEST_F(EasySetSettingsTest, ASharedFavouriteIsStoredWithoutPasswordsAndStillMatched) {
    SetPasswords(settings, 0x41);
    EasySetRecord shared = FavouriteOfSettings("Shared");
    EasySetRecord personal = FavouriteOfSettings("Personal");
    AppendEasySet(list, &shared, kEasySetShared);
    AppendEasySet(list, &personal, kEasySetPersonal);
    ASSERT_TRUE(SaveSharedEasySets(list, kPrinter));
    ASSERT_TRUE(SavePersonalEasySets(list, kMakerName, kPrinter));
    Restart();

    // Each favourite is still matched by name and kind, although the shared one was stored without
    // the passwords the settings still carry.
    for (const char* name : {"Shared", "Personal"}) {
        CopyBoundedText(settings.EasySetName, name);
        settings.EasySetKind = name[0] == 'S' ? kEasySetShared : kEasySetPersonal;
        EasySetList* loaded = LoadEasySets(admin, &devmode, &settings, kMakerName, &options);
        ASSERT_NE(GetCurrentEasySet(loaded), nullptr) << name;
        EXPECT_STREQ(GetCurrentEasySet(loaded)->Record.Name, name);
        FreeEasySetList(loaded);
    }

    // Applied to settings with other passwords: the shared favourite keeps them, the
    // personal one brings its own.
    EasySetList* loaded = LoadEasySets(admin, &devmode, &settings, kMakerName, &options);
    // The current settings now hold 0x61 passwords, so the two favourites can be told apart by
    // which passwords end up in the output.
    SetPasswords(settings, 0x61);
    for (EasySetNode* node = GetFirstEasySet(loaded); node; node = GetNextEasySet(node)) {
        DocSettings out = {};
        DEVMODEW outDevmode = {};
        Apply(node, out, outDevmode);
        EXPECT_TRUE(HasPasswords(out, node->Kind == kEasySetShared ? 0x61 : 0x41))
            << node->Record.Name;
        // Selecting by the applied output's name and kind makes the node just applied the current
        // one.
        SelectMatchingEasySet(admin, &outDevmode, &out, &options, node->Record.Name, node->Kind,
                              loaded);
        EXPECT_EQ(GetCurrentEasySet(loaded), node) << node->Record.Name;
    }
    FreeEasySetList(loaded);
}

// A refresh keeps the current favourite while the settings still equal its record. After staple is
// changed to 2, the refresh clears it.
TEST_F(EasySetSettingsTest, RefreshingDropsAFavouriteTheSettingsNoLongerMatch) {
    EasySetRecord record = FavouriteOfSettings("Mine");
    EasySetNode* node = AppendEasySet(list, &record, kEasySetPersonal);
    SelectEasySet(list, node);
    RefreshCurrentEasySet(list, &devmode, &settings, &options, admin);
    EXPECT_EQ(GetCurrentEasySet(list), node);
    settings.Staple = 2;
    RefreshCurrentEasySet(list, &devmode, &settings, &options, admin);
    EXPECT_EQ(GetCurrentEasySet(list), nullptr);
}

// The order names "Personal" and then "Second shared". The second entry's Kind is left zero, which
// is the shared kind that Names reads as "/shared". "First shared" is not in the order and loads
// after the ordered two.
TEST_F(EasySetSettingsTest, ASheetLoadsBothKindsInTheSavedOrder) {
    AppendFavourite(list, "First shared", kEasySetShared);
    AppendFavourite(list, "Second shared", kEasySetShared);
    AppendFavourite(list, "Personal", kEasySetPersonal);
    ASSERT_TRUE(SaveSharedEasySets(list, kPrinter));
    ASSERT_TRUE(SavePersonalEasySets(list, kMakerName, kPrinter));
    EasySetOrderList order = {};
    order.Count = 2;
    CopyBoundedText(order.Entries[0].Name, "Personal");
    order.Entries[0].Kind = kEasySetPersonal;
    CopyBoundedText(order.Entries[1].Name, "Second shared");
    ASSERT_TRUE(WriteEasySetOrder(kMakerName, kPrinter, &order));
    Restart();
    EasySetList* loaded = LoadEasySets(admin, &devmode, &settings, kMakerName, &options);
    std::vector<std::string> names;
    for (EasySetNode* node = GetFirstEasySet(loaded); node; node = GetNextEasySet(node))
        names.push_back(node->Record.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Personal", "Second shared", "First shared"}));
    FreeEasySetList(loaded);
}

} // namespace
