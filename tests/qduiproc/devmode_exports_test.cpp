// The DEVMODE exports on the T610 tables: merging a DEVMODE's choices into the record,
// updating the public part from it, resetting both, and the user-defined size that driver
// papers borrow.
#include "settings_fixture.h"

#include "settings/devmode_exports.h"
#include "settings/paper_ids.h"
#include "settings/paper_lookup.h"

#include <common/doc_settings_defaults.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using namespace qdtest;

// Copies the built-in options with OpDuplex set to the given value.
DeviceOptions WithDuplexUnit(uint16_t installed) {
    DeviceOptions options = kBuiltInDeviceOptions;
    options.OpDuplex = installed;
    return options;
}

class DevModeTest : public SettingsCoreTest {
protected:
    void SetUp() override {
        SettingsCoreTest::SetUp();
        LoadT610();
        InitDocSettingsDefaults(&record);
        in.dmSize = out.dmSize = sizeof(DEVMODEW);
    }

    // Every merge must return the out DEVMODE's dmFormName. Null options stand for no installed
    // options.
    void Merge(DWORD fields, const DeviceOptions* options = nullptr) {
        in.dmFields = fields;
        EXPECT_EQ(Prc_MergeDMode(&out, &record, nullptr, &in, nullptr, options), out.dmFormName);
    }

    DocSettings record;
    DEVMODEW in = {};
    DEVMODEW out = {};
};

// One merge scenario. prepare edits the record and the incoming DEVMODE, fields becomes dmFields,
// and check inspects the merged record.
struct MergeCase {
    const char* name;
    std::function<void(DocSettings&, DEVMODEW&)> prepare;
    DWORD fields;
    bool duplexUnit; // installed options given, with or without a duplex unit
    bool noOptions;
    std::function<void(const DocSettings&)> check;
};

// Besides the named duplex and paper cases, zero or negative copies give 1 and positive copies are
// taken, while orientation 2 is taken and 3 leaves the default 1.
const MergeCase kMergeCases[] = {
    {"DuplexSetsTheCorner", [](DocSettings&, DEVMODEW& in) { in.dmDuplex = DMDUP_VERTICAL; },
     DM_DUPLEX, true, false,
     [](const DocSettings& r) {
         // Long-edge duplex with a duplex unit sets corner 0.
         EXPECT_EQ(+r.DoubleSides, DMDUP_VERTICAL);
         EXPECT_EQ(+r.BindingCorner, 0);
     }},
    {"DuplexWithoutOptionsStaysSimplex",
     [](DocSettings&, DEVMODEW& in) { in.dmDuplex = DMDUP_VERTICAL; }, DM_DUPLEX, false, true,
     [](const DocSettings& r) {
         // Without installed options, duplex is refused: the record stays simplex with a free
         // corner.
         EXPECT_EQ(+r.DoubleSides, DMDUP_SIMPLEX);
         EXPECT_EQ(+r.BindingCorner, kBindingCornerFree);
     }},
    {"DuplexWithoutTheUnitStaysSimplex",
     [](DocSettings&, DEVMODEW& in) { in.dmDuplex = DMDUP_HORIZONTAL; }, DM_DUPLEX, false, false,
     [](const DocSettings& r) { EXPECT_EQ(+r.DoubleSides, DMDUP_SIMPLEX); }},
    {"ShortEdgeTwoUpPortrait",
     [](DocSettings& r, DEVMODEW& in) {
         // Short-edge duplex with two-up portrait gives corner 4.
         r.Nup = kNup2;
         in.dmDuplex = DMDUP_HORIZONTAL;
     },
     DM_DUPLEX, true, false,
     [](const DocSettings& r) {
         EXPECT_EQ(+r.DoubleSides, DMDUP_HORIZONTAL);
         EXPECT_EQ(+r.BindingCorner, 4);
     }},
    {"ShortEdgeLandscapeAfterTheFixUp",
     [](DocSettings& r, DEVMODEW& in) {
         // Short-edge duplex in landscape also ends at corner 4.
         r.Orientation = kOrientationLandscape;
         in.dmDuplex = DMDUP_HORIZONTAL;
     },
     DM_DUPLEX, true, false, [](const DocSettings& r) { EXPECT_EQ(+r.BindingCorner, 4); }},
    {"BookletKeepsItsCornerAndGetsItsOrder",
     [](DocSettings& r, DEVMODEW& in) {
         // A booklet keeps its free corner and gets NupStyle 8.
         r.Nup = kNupBooklet;
         in.dmDuplex = DMDUP_VERTICAL;
     },
     DM_DUPLEX, true, false,
     [](const DocSettings& r) {
         EXPECT_EQ(+r.DoubleSides, DMDUP_VERTICAL);
         EXPECT_EQ(+r.BindingCorner, kBindingCornerFree);
         EXPECT_EQ(+r.NupStyle, 8);
     }},
    {"ZeroCopiesGiveOne", [](DocSettings&, DEVMODEW& in) { in.dmCopies = 0; }, DM_COPIES, false,
     true, [](const DocSettings& r) { EXPECT_EQ(+r.Copies, 1); }},
    {"NegativeCopiesGiveOne", [](DocSettings&, DEVMODEW& in) { in.dmCopies = -4; }, DM_COPIES,
     false, true, [](const DocSettings& r) { EXPECT_EQ(+r.Copies, 1); }},
    {"CopiesAreTaken", [](DocSettings&, DEVMODEW& in) { in.dmCopies = 12; }, DM_COPIES, false, true,
     [](const DocSettings& r) { EXPECT_EQ(+r.Copies, 12); }},
    {"AnUnknownPaperChangesNothing", [](DocSettings&, DEVMODEW& in) { in.dmPaperSize = 9999; },
     DM_PAPERSIZE, false, true,
     [](const DocSettings& r) {
         // An unknown paper id leaves the default paper 9 and its width 2100 untouched.
         EXPECT_EQ(+r.PaperSize, 9);
         EXPECT_EQ(+r.PaperWidth, 2100);
     }},
    {"AnUnknownPaperBesideAServerFormChangesNothing",
     [](DocSettings& r, DEVMODEW& in) {
         // Beside a form paper, an unknown id keeps 0x1003, and the width stays at the default
         // 2100.
         r.PaperSize = 0x1003;
         in.dmPaperSize = 9999;
     },
     DM_PAPERSIZE, false, true,
     [](const DocSettings& r) {
         EXPECT_EQ(+r.PaperSize, 0x1003);
         EXPECT_EQ(+r.PaperWidth, 2100);
     }},
    {"AnotherFormBesideAFormTakesTheFormSize",
     [](DocSettings& r, DEVMODEW& in) {
         // Moving from one form (0x1003) to another (515) takes the record's FormWidth and
         // FormLength as the paper size, with margin 2 set to 43.
         r.PaperSize = 0x1003;
         r.FormWidth = 1234;
         r.FormLength = 2345;
         in.dmPaperSize = 515;
     },
     DM_PAPERSIZE, false, true,
     [](const DocSettings& r) {
         EXPECT_EQ(+r.PaperSize, 515);
         EXPECT_EQ(+r.PaperWidth, 1234);
         EXPECT_EQ(+r.PaperLength, 2345);
         EXPECT_EQ(+r.PaperMargins[2], 43);
     }},
    {"TheSamePaperKeepsSizeMarginsAndZoom",
     [](DocSettings& r, DEVMODEW& in) {
         // Reselecting the current paper 9 keeps the edited width, margin and zoom.
         r.PaperWidth = 2000;
         r.PaperMargins[0] = 7;
         r.ZoomNum = 77;
         r.OutPaperSize = 8;
         in.dmPaperSize = 9;
     },
     DM_PAPERSIZE, false, true,
     [](const DocSettings& r) {
         EXPECT_EQ(+r.PaperWidth, 2000);
         EXPECT_EQ(+r.PaperMargins[0], 7);
         EXPECT_EQ(+r.ZoomNum, 77);
     }},
    {"ANewPaperTakesItsSizeAndTheAutomaticZoom",
     [](DocSettings& r, DEVMODEW& in) {
         // Switching to paper 8 while the output paper is 9 takes paper 8's length of 4200 and a
         // zoom of 70.
         r.OutPaperSize = 9;
         in.dmPaperSize = 8;
     },
     DM_PAPERSIZE, false, true,
     [](const DocSettings& r) {
         EXPECT_EQ(+r.PaperSize, 8);
         EXPECT_EQ(+r.PaperLength, 4200);
         EXPECT_EQ(+r.ZoomNum, 70);
     }},
    {"TheOriginalOutputSizeFollowsThePaper", [](DocSettings&, DEVMODEW& in) { in.dmPaperSize = 1; },
     DM_PAPERSIZE, false, true,
     [](const DocSettings& r) {
         // Letter-sized paper 1 sets the output size to 2159 by 2794 tenths of a millimetre, and
         // the zoom becomes 100.
         EXPECT_EQ(+r.OutPaperWidth, 2159);
         EXPECT_EQ(+r.OutPaperLength, 2794);
         EXPECT_EQ(+r.ZoomNum, 100);
     }},
    {"OrientationOneOrTwo", [](DocSettings&, DEVMODEW& in) { in.dmOrientation = 2; },
     DM_ORIENTATION, false, true, [](const DocSettings& r) { EXPECT_EQ(+r.Orientation, 2); }},
    {"OrientationThreeIsIgnored", [](DocSettings&, DEVMODEW& in) { in.dmOrientation = 3; },
     DM_ORIENTATION, false, true, [](const DocSettings& r) { EXPECT_EQ(+r.Orientation, 1); }},
    {"KnownMediaAndTray",
     [](DocSettings&, DEVMODEW& in) {
         // Known media and tray ids are taken as given.
         in.dmMediaType = 266;
         in.dmDefaultSource = 258;
     },
     DM_MEDIATYPE | DM_DEFAULTSOURCE, false, true,
     [](const DocSettings& r) {
         EXPECT_EQ(+r.PaperType, 266);
         EXPECT_EQ(+r.InTray, 258);
     }},
    {"UnknownMediaAndTray",
     [](DocSettings&, DEVMODEW& in) {
         // Unknown media and tray ids leave the defaults 257 and 7.
         in.dmMediaType = 999;
         in.dmDefaultSource = 999;
     },
     DM_MEDIATYPE | DM_DEFAULTSOURCE, false, true,
     [](const DocSettings& r) {
         EXPECT_EQ(+r.PaperType, 257);
         EXPECT_EQ(+r.InTray, 7);
     }},
    {"TheOfferedResolution",
     [](DocSettings& r, DEVMODEW& in) {
         // A print quality and y resolution of 600 under DM_PRINTQUALITY sets ResolutionExtra to
         // 848.
         r.ResolutionExtra = 1;
         in.dmPrintQuality = in.dmYResolution = 600;
     },
     DM_PRINTQUALITY, false, true,
     [](const DocSettings& r) { EXPECT_EQ(+r.ResolutionExtra, 848); }},
    {"AnotherResolution",
     [](DocSettings& r, DEVMODEW& in) {
         // A quality of 300 under DM_YRESOLUTION leaves ResolutionExtra at 1.
         r.ResolutionExtra = 1;
         in.dmPrintQuality = 300;
         in.dmYResolution = 600;
     },
     DM_YRESOLUTION, false, true, [](const DocSettings& r) { EXPECT_EQ(+r.ResolutionExtra, 1); }},
    {"FieldsPastTheDeclaredSizeAreNotRead",
     [](DocSettings&, DEVMODEW& in) {
         // dmMediaType lies after dmICMMethod, so cutting dmSize there puts it beyond the declared
         // size, and the default 257 stays.
         in.dmSize = offsetof(DEVMODEW, dmICMMethod);
         in.dmMediaType = 266;
     },
     DM_MEDIATYPE, false, true, [](const DocSettings& r) { EXPECT_EQ(+r.PaperType, 257); }},
};

class MergeTest : public DevModeTest, public ::testing::WithParamInterface<MergeCase> {};

// Applies the case, merges, and then checks that the out DEVMODE carries the record's paper.
TEST_P(MergeTest, TakesTheChoicesOfTheDevMode) {
    const MergeCase& c = GetParam();
    c.prepare(record, in);
    DeviceOptions options = WithDuplexUnit(c.duplexUnit ? 1 : 0);
    Merge(c.fields, c.noOptions ? nullptr : &options);
    c.check(record);
    EXPECT_EQ(out.dmPaperSize, record.PaperSize) << "the out DEVMODE follows the record";
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeTest, ::testing::ValuesIn(kMergeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// dmFields and anything the record lacks keep their values, and the scale and colour are fixed at
// 100 and colour. A PaperType of -2 becomes 0xFFFFFFFE. The device name is cut to 31 characters
// plus a terminator.
TEST_F(DevModeTest, TheUpdateWritesThePublicFieldsOnly) {
    record.SelectColor = 1;
    record.PaperType = -2;
    record.Copies = 3;
    out.dmFields = 0x1234;
    out.dmScale = 50;
    LPWSTR name = Prc_UpdateCmnDModeArea(&out, &record, nullptr,
                                         u"A printer whose name is longer than the field");
    EXPECT_EQ(name, out.dmFormName);
    EXPECT_EQ(out.dmFields, 0x1234u);
    EXPECT_EQ(out.dmColor, DMCOLOR_COLOR) << "also for greyscale settings";
    EXPECT_EQ(out.dmScale, 100);
    EXPECT_EQ(out.dmCopies, 3);
    EXPECT_EQ(out.dmMediaType, 0xFFFFFFFEu) << "sign-extended";
    EXPECT_EQ(out.dmPrintQuality, 600);
    EXPECT_EQ(out.dmTTOption, DMTT_BITMAP);
    EXPECT_EQ(Text(out.dmFormName), u"A4");
    EXPECT_EQ(Text(out.dmDeviceName), u"A printer whose name is longer ");
}

// The declared size ends at dmFormName: dmPaperSize before it is written, while dmMediaType and
// dmFormName after it keep their values.
TEST_F(DevModeTest, TheUpdateWritesNothingPastTheDeclaredSize) {
    out.dmSize = offsetof(DEVMODEW, dmFormName);
    out.dmMediaType = 77;
    memset(out.dmFormName, 0x55, sizeof out.dmFormName);
    Prc_UpdateCmnDModeArea(&out, &record, nullptr, nullptr);
    EXPECT_EQ(out.dmPaperSize, 9);
    EXPECT_EQ(out.dmMediaType, 77u);
    EXPECT_EQ(out.dmFormName[0], 0x5555);
}

// A server form (0x1002) takes its name from CurrentServerForm, and custom paper 514 takes its
// name from CurrentCustomPaperName.
TEST_F(DevModeTest, AFormPaperIsNamedByTheBasicsPagesChoice) {
    record.PaperSize = 0x1002;
    memcpy(CurrentServerForm.name, u"Ledger Plus", sizeof u"Ledger Plus");
    Prc_UpdateCmnDModeArea(&out, &record, nullptr, nullptr);
    EXPECT_EQ(Text(out.dmFormName), u"Ledger Plus");
    record.PaperSize = 514;
    memcpy(CurrentCustomPaperName, u"Cards", sizeof u"Cards");
    Prc_UpdateCmnDModeArea(&out, &record, nullptr, nullptr);
    EXPECT_EQ(Text(out.dmFormName), u"Cards");
}

// A record filled with 0x5A is rebuilt from the defaults. Reset answers 1 even with all pointers
// null, a merge without an out DEVMODE answers nullptr, and NormalizeDMode leaves the record
// byte-identical.
TEST_F(DevModeTest, ResetFillsDefaultsAndThePublicPart) {
    memset(&record, 0x5A, sizeof record);
    EXPECT_EQ(Prc_ResetDocDMode(&out, &record, nullptr, u"T610"), 1);
    EXPECT_EQ(memcmp(record.Signature, "SPLX", 4), 0);
    EXPECT_EQ(+record.BindingCorner, kBindingCornerFree);
    EXPECT_EQ(out.dmPaperSize, 9);
    EXPECT_EQ(Text(out.dmDeviceName), u"T610");
    EXPECT_EQ(Prc_ResetDocDMode(nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(Prc_MergeDMode(nullptr, &record, nullptr, &in, nullptr, nullptr), nullptr);
    EXPECT_EQ(Prc_GetDriverVersion(), 562);
    EXPECT_EQ(GetFormFileName(), 1);
    DocSettings before = record;
    Prc_NormalizeDMode(&out, &record, nullptr, nullptr);
    EXPECT_EQ(memcmp(&before, &record, sizeof record), 0);
}

// The user-defined size lends its fields to driver papers and gets the user's own size back.
class UserSizeTest : public DevModeTest {
protected:
    void SelectPaper(int16_t id) {
        in.dmPaperSize = id;
        Merge(DM_PAPERSIZE);
    }
    void EditUserSize(int16_t width, int16_t length) {
        record.UserPaper_Width = width;
        record.UserPaper_Length = length;
    }
};

// The user size is 1000 by 1500 tenths of a millimetre. Paper 266 writes its width of 3022 into
// the user-size fields, and reselecting the user size restores 1000 by 1500. The inch fields
// become 3.937 and 5.906 inches, rounded to 394 and 591 hundredths.
TEST_F(UserSizeTest, ADriverPaperGivesTheUserSizeBack) {
    record.PaperSize = kPaperUser;
    EditUserSize(1000, 1500);
    SelectPaper(266);
    EXPECT_EQ(+record.PaperWidth, 3022);
    EXPECT_EQ(+record.UserPaper_Width, 3022) << "A3F lends its size to the user-size fields";
    SelectPaper(kPaperUser);
    EXPECT_EQ(+record.PaperWidth, 1000);
    EXPECT_EQ(+record.UserPaper_Length, 1500);
    EXPECT_EQ(+record.UserPaper_WidthInch, 394);
    EXPECT_EQ(+record.UserPaper_LengthInch, 591);
}

// Edits made while the user size is selected, and while driver paper 288 holds the fields, both
// survive the return to the user size: 1200 after the update, and 1300 by 1900 at the end.
TEST_F(UserSizeTest, AnEditedUserSizeIsNeverOverwritten) {
    record.PaperSize = kPaperUser;
    EditUserSize(1000, 1500);
    SelectPaper(266);
    SelectPaper(kPaperUser);
    EditUserSize(1200, 1800);
    Prc_UpdateCmnDModeArea(&out, &record, nullptr, nullptr);
    EXPECT_EQ(+record.UserPaper_Width, 1200);
    SelectPaper(288);
    EditUserSize(1300, 1900); // edited while the driver paper lent its size
    SelectPaper(kPaperUser);
    EXPECT_EQ(+record.UserPaper_Width, 1300);
    EXPECT_EQ(+record.UserPaper_Length, 1900);
}

} // namespace
