// The T610 rule file of the build against the settings: for every rule, settings that make it
// act and settings that keep it quiet. An automatic change sets its target in a pass over the
// page; a conflict marks its option in that pass and refuses the option, with its message,
// when the user then picks it; a status hint flags the Basics page.
#include "constraint_fixture.h"

#include "constraints/constraint_engine.h"
#include "constraints/constraint_check.h"
#include "constraints/feature_lookup.h"
#include "constraints/status_hints.h"
#include "settings/constraint_table.h"
#include "settings/installed_option_tables.h"

#include <common/doc_settings_defaults.h>

#include <gtest/gtest.h>
#include <qd/platform.h>

#include <cstring>

namespace {

using namespace qdtest;

using RecordSetup = void (*)(DocSettings&, DeviceOptions&);

// One row per T610 rule: the rule's index in the loaded table, a setup under which that rule must
// act, and a setup under which it must stay quiet.
struct RuleCase {
    const char* name;
    size_t rule; // its place in data/t610/constraints.json
    // Applied to fresh default settings and device options before the page opens, so each setup
    // only states what differs from the defaults.
    RecordSetup acts;
    RecordSetup quiet;
};

// Values of the T610 tables.
constexpr uint8_t kDuplex = 2; // long edge, the binding corner being 0
// kTransparency and kTray4 share the value 260, but one is only stored in PaperType and the other
// only in InTray, so they never meet.
constexpr int16_t kPlain = 257, kEnvelope = 263, kTransparency = 260, kThick3 = 273;
constexpr int16_t kTray3 = 259, kTray4 = 260, kLct = 261, kBypass = 4, kTrayAuto = 7;
// Values for DeviceOptions::OpInTray, paired in the cases with the InTray values above.
constexpr uint16_t kOpTray3 = 1, kOpTray34 = 2, kOpLct = 3;

// Row i must test rule i: EveryRuleHasItsCasesAndTheDefaultsBreakNone fails when a row is
// inserted, dropped or reordered against the rule file.
const RuleCase kCases[] = {
    {"NoDuplexUnitMakesSimplex", 0,
     [](DocSettings& s, DeviceOptions& o) {
         // The quiet setup only asks for duplex and leaves OpDuplex at its default, so the case
         // passes only while the default device options keep duplex allowed.
         o.OpDuplex = 0;
         s.DoubleSides = kDuplex;
     },
     [](DocSettings& s, DeviceOptions&) { s.DoubleSides = kDuplex; }},
    {"OneSidedMediaMakeSimplex", 1,
     [](DocSettings& s, DeviceOptions&) {
         // Both setups ask for duplex and differ only in paper type, so the change to simplex
         // depends on the media alone.
         s.PaperType = kThick3;
         s.DoubleSides = kDuplex;
     },
     [](DocSettings& s, DeviceOptions&) {
         s.PaperType = kPlain;
         s.DoubleSides = kDuplex;
     }},
    {"BypassTrayMakesSimplex", 2,
     [](DocSettings& s, DeviceOptions&) {
         // Only the input tray differs between the two setups, so the bypass tray alone decides
         // the change.
         s.InTray = kBypass;
         s.DoubleSides = kDuplex;
     },
     [](DocSettings& s, DeviceOptions&) {
         s.InTray = kTrayAuto;
         s.DoubleSides = kDuplex;
     }},
    {"DuplexOnOneSidedMedia", 3, [](DocSettings& s, DeviceOptions&) { s.PaperType = kEnvelope; },
     [](DocSettings& s, DeviceOptions&) { s.PaperType = kPlain; }},
    {"DuplexFromTheBypassTray", 4, [](DocSettings& s, DeviceOptions&) { s.InTray = kBypass; },
     [](DocSettings& s, DeviceOptions&) { s.InTray = kTrayAuto; }},
    {"DuplexWithoutDuplexUnit", 5, [](DocSettings&, DeviceOptions& o) { o.OpDuplex = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpDuplex = 1; }},
    {"EnvelopeSizesMakeEnvelopeMedia", 6,
     [](DocSettings& s, DeviceOptions&) {
         // Both setups keep plain paper, so only the paper size decides whether the rule rewrites
         // the paper type.
         s.PaperSize = 20;
         s.PaperType = kPlain;
     },
     [](DocSettings& s, DeviceOptions&) {
         s.PaperSize = 9;
         s.PaperType = kPlain;
     }},
    {"BookletWithoutDuplexUnit", 7, [](DocSettings&, DeviceOptions& o) { o.OpDuplex = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpDuplex = 1; }},
    {"BookletOnTransparencies", 8,
     [](DocSettings& s, DeviceOptions&) { s.PaperType = kTransparency; },
     [](DocSettings& s, DeviceOptions&) { s.PaperType = kThick3; }},
    {"BookletsAreNotStapled", 9,
     [](DocSettings& s, DeviceOptions& o) {
         // Both setups have the same output tray option and staple setting, so the Nup value alone
         // makes the rule act.
         o.OpOutTray = 1;
         s.Nup = 6;
         s.Staple = 1;
     },
     [](DocSettings& s, DeviceOptions& o) {
         o.OpOutTray = 1;
         s.Nup = 2;
         s.Staple = 1;
     }},
    {"NoFinisherStopsStapling", 10,
     [](DocSettings& s, DeviceOptions& o) {
         // Stapling stays requested in both setups; only the output tray option changes, from 0 to
         // 3.
         o.OpOutTray = 0;
         s.Staple = 4;
     },
     [](DocSettings& s, DeviceOptions& o) {
         o.OpOutTray = 3;
         s.Staple = 4;
     }},
    {"Staple1NeedsAFinisher", 11, [](DocSettings&, DeviceOptions& o) { o.OpOutTray = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpOutTray = 1; }},
    {"Staple2NeedsAFinisher", 12, [](DocSettings&, DeviceOptions& o) { o.OpOutTray = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpOutTray = 2; }},
    {"Staple1LeftNeedsAFinisher", 13, [](DocSettings&, DeviceOptions& o) { o.OpOutTray = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpOutTray = 4; }},
    {"Staple1RightNeedsAFinisher", 14, [](DocSettings&, DeviceOptions& o) { o.OpOutTray = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpOutTray = 5; }},
    {"NoPunchKitStopsPunching", 15,
     [](DocSettings& s, DeviceOptions& o) {
         // The punch setting is the same in both setups, so the punch kit option alone decides the
         // rule.
         o.OpPunchKit = 0;
         s.Punch = 3;
     },
     [](DocSettings& s, DeviceOptions& o) {
         o.OpPunchKit = 1;
         s.Punch = 3;
     }},
    {"Punch2NeedsAPunchKit", 16, [](DocSettings&, DeviceOptions& o) { o.OpPunchKit = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpPunchKit = 1; }},
    {"Punch3NeedsAPunchKit", 17, [](DocSettings&, DeviceOptions& o) { o.OpPunchKit = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpPunchKit = 1; }},
    {"Punch4NeedsAPunchKit", 18, [](DocSettings&, DeviceOptions& o) { o.OpPunchKit = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpPunchKit = 1; }},
    {"NoSaddleKitStopsFolding", 19,
     [](DocSettings& s, DeviceOptions& o) {
         // The fold setting is kept and only the saddle kit option is toggled.
         o.OpSaddleKit = 0;
         s.Fold = 3;
     },
     [](DocSettings& s, DeviceOptions& o) {
         o.OpSaddleKit = 1;
         s.Fold = 3;
     }},
    {"FoldCenterStapleNeedsASaddleKit", 20,
     [](DocSettings&, DeviceOptions& o) { o.OpSaddleKit = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpSaddleKit = 1; }},
    {"FoldStapleNeedsASaddleKit", 21, [](DocSettings&, DeviceOptions& o) { o.OpSaddleKit = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpSaddleKit = 1; }},
    {"FoldNeedsASaddleKit", 22, [](DocSettings&, DeviceOptions& o) { o.OpSaddleKit = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpSaddleKit = 1; }},
    {"NoMailBinKitMakesAutoOutput", 23,
     [](DocSettings& s, DeviceOptions& o) {
         // OutTray 16 is requested in both setups; only the mail bin kit option differs.
         o.OpMailBinKit = 0;
         s.OutTray = 16;
     },
     [](DocSettings& s, DeviceOptions& o) {
         o.OpMailBinKit = 1;
         s.OutTray = 16;
     }},
    {"OutBin1NeedsAMailBinKit", 24, [](DocSettings&, DeviceOptions& o) { o.OpMailBinKit = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpMailBinKit = 1; }},
    {"OutBin2NeedsAMailBinKit", 25, [](DocSettings&, DeviceOptions& o) { o.OpMailBinKit = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpMailBinKit = 1; }},
    {"OutBin3NeedsAMailBinKit", 26, [](DocSettings&, DeviceOptions& o) { o.OpMailBinKit = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpMailBinKit = 1; }},
    {"OutBin4NeedsAMailBinKit", 27, [](DocSettings&, DeviceOptions& o) { o.OpMailBinKit = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpMailBinKit = 1; }},
    {"NoPaperUnitMakesAutoTray", 28,
     [](DocSettings& s, DeviceOptions& o) {
         // The same LCT tray is requested in both setups; the quiet one installs the unit that
         // serves it.
         o.OpInTray = 0;
         s.InTray = kLct;
     },
     [](DocSettings& s, DeviceOptions& o) {
         o.OpInTray = kOpLct;
         s.InTray = kLct;
     }},
    {"Tray3UnitMakesAutoTray", 29,
     [](DocSettings& s, DeviceOptions& o) {
         // Tray 4 is requested in both setups; the unit with tray 3 only makes it act, and the
         // unit with trays 3 and 4 keeps it quiet.
         o.OpInTray = kOpTray3;
         s.InTray = kTray4;
     },
     [](DocSettings& s, DeviceOptions& o) {
         o.OpInTray = kOpTray34;
         s.InTray = kTray4;
     }},
    {"Tray34UnitMakesAutoTray", 30,
     [](DocSettings& s, DeviceOptions& o) {
         // The LCT is requested in both setups; the tray 3 and 4 unit makes the rule act and the
         // LCT unit does not.
         o.OpInTray = kOpTray34;
         s.InTray = kLct;
     },
     [](DocSettings& s, DeviceOptions& o) {
         o.OpInTray = kOpLct;
         s.InTray = kLct;
     }},
    {"LctUnitMakesAutoTray", 31,
     [](DocSettings& s, DeviceOptions& o) {
         // Tray 3 is requested in both setups; the LCT unit makes the rule act and the tray 3 unit
         // does not.
         o.OpInTray = kOpLct;
         s.InTray = kTray3;
     },
     [](DocSettings& s, DeviceOptions& o) {
         o.OpInTray = kOpTray3;
         s.InTray = kTray3;
     }},
    {"Tray3NeedsItsUnit", 32, [](DocSettings&, DeviceOptions& o) { o.OpInTray = kOpLct; },
     [](DocSettings&, DeviceOptions& o) { o.OpInTray = kOpTray34; }},
    {"Tray4NeedsItsUnit", 33, [](DocSettings&, DeviceOptions& o) { o.OpInTray = kOpTray3; },
     [](DocSettings&, DeviceOptions& o) { o.OpInTray = kOpTray34; }},
    {"LctNeedsItsUnit", 34, [](DocSettings&, DeviceOptions& o) { o.OpInTray = kOpTray34; },
     [](DocSettings&, DeviceOptions& o) { o.OpInTray = kOpLct; }},
    {"NoLctMakesTray1Covers", 35,
     [](DocSettings& s, DeviceOptions& o) {
         // The front cover tray asks for the LCT in both setups; only the installed input unit
         // differs.
         o.OpInTray = kOpTray3;
         s.FCoverTray = kLct;
     },
     [](DocSettings& s, DeviceOptions& o) {
         o.OpInTray = kOpLct;
         s.FCoverTray = kLct;
     }},
    {"InterleaveOnlyWithTransparencies", 36,
     [](DocSettings& s, DeviceOptions&) {
         // Interleaving is on in both setups, so the paper type alone decides the rule.
         s.PaperType = kPlain;
         s.OHP_Interleave = 1;
     },
     [](DocSettings& s, DeviceOptions&) {
         s.PaperType = kTransparency;
         s.OHP_Interleave = 1;
     }},
    {"NoHardDiskStopsStoring", 37,
     [](DocSettings& s, DeviceOptions& o) {
         // Job retention 2 is kept in both setups; only the hard disk option is toggled.
         o.OpHDD = 0;
         s.JobRetention = 2;
     },
     [](DocSettings& s, DeviceOptions& o) {
         o.OpHDD = 1;
         s.JobRetention = 2;
     }},
    {"StoreJobNeedsAHardDisk", 38, [](DocSettings&, DeviceOptions& o) { o.OpHDD = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpHDD = 1; }},
    {"PrintHoldNeedsAHardDisk", 39, [](DocSettings&, DeviceOptions& o) { o.OpHDD = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpHDD = 1; }},
    {"ProofPrintNeedsAHardDisk", 40, [](DocSettings&, DeviceOptions& o) { o.OpHDD = 0; },
     [](DocSettings&, DeviceOptions& o) { o.OpHDD = 1; }},
    {"SecuredJobWithoutWatermark", 41, [](DocSettings& s, DeviceOptions&) { s.Watermark = 2; },
     [](DocSettings& s, DeviceOptions&) { s.Watermark = 0; }},
    {"GrayscaleMakesAutoColorMatching", 42,
     [](DocSettings& s, DeviceOptions&) {
         // The text colour matching value is the same in both setups; SelectColor alone makes the
         // rule act.
         s.SelectColor = 1;
         s.ColorMatch_Text = 2;
     },
     [](DocSettings& s, DeviceOptions&) {
         s.SelectColor = 0;
         s.ColorMatch_Text = 2;
     }},
    {"OutputSizeHint", 43, [](DocSettings& s, DeviceOptions&) { s.OutPaperSize = 9; },
     [](DocSettings& s, DeviceOptions&) { s.OutPaperSize = 357; }},
    {"SecuredJobHint", 44, [](DocSettings& s, DeviceOptions&) { s.JobRetention = 3; },
     [](DocSettings& s, DeviceOptions&) { s.JobRetention = 0; }},
};

// Narrows a rule keyword to a std::string for lookups and traces; it stops at the first zero or
// after kRuleKeywordChars, so a keyword that fills its field without a terminator still ends.
std::string Ascii(const char16_t* keyword) {
    std::string text;
    for (size_t i = 0; i < qd::kRuleKeywordChars && keyword[i]; ++i)
        text += static_cast<char>(keyword[i]);
    return text;
}

class T610RulesTest : public ConstraintTest {
protected:
    // The T610 rules are loaded after the base setup, so every test and every parameter runs
    // against the same table.
    void SetUp() override {
        ConstraintTest::SetUp();
        LoadT610Rules();
    }

    // Fresh records and page, changed by the setup, after one pass over the Basics page.
    void OpenWith(RecordSetup setup) {
        // Resetting the interface and the engine first keeps marks, hints and shown messages of an
        // earlier OpenWith in the same test from leaking into this one.
        qd::ResetUserInterface();
        ResetConstraintEngine();
        InitDocSettingsDefaults(&settings);
        // Set before the case's setup, so kDuplex means long edge as its comment states, unless a
        // setup changes the corner itself.
        settings.BindingCorner = 0;
        options = DefaultDeviceOptions;
        // The setup runs before OpenPage, so the page opens on the changed records rather than on
        // the defaults.
        setup(settings, options);
        OpenPage();
        // Taken after OpenPage and before the pass, so a later comparison sees only what the pass
        // over page 100 changed.
        before = settings;
        ASSERT_EQ(PagePass(100), kConstraintDone);
        // A pass applies rules without asking the user, so any message box here is a failure of
        // its own.
        EXPECT_TRUE(qd::MessageBoxesShown().empty()) << "a page pass asks nothing";
    }

    // No bounds check; the parameterised test asserts the index against ruleCount before calling
    // this.
    const ConstraintRule& Rule(size_t index) const { return Constraints.rules[index]; }
    std::string Target(const ConstraintRule& rule) const {
        return Ascii(rule.targetFeature.feature);
    }
    std::string Option(const ConstraintRule& rule) const { return Ascii(rule.targetOption.option); }
    // Returns the argument of the first action with this code, or -1 when the rule has none; for
    // example, actions {conflict 7, status 3} give Argument(rule, kActionStatus) = 3.
    int32_t Argument(const ConstraintRule& rule, int32_t code) const {
        for (uint8_t i = 0; i < rule.actionCount; ++i)
            if (rule.actions[i].code == code)
                return rule.actions[i].argument;
        return -1;
    }
    // Walks StatusHints up to the entry whose message is zero and returns the hint whose message
    // matches the rule's status argument, or nullptr when none does.
    StatusHint* HintOf(const ConstraintRule& rule) {
        for (StatusHint* hint = StatusHints; hint->message; ++hint)
            if (hint->message == Argument(rule, qd::kActionStatus))
                return hint;
        return nullptr;
    }

    // The user picks the rule's target option: refused with the rule's message, or not.
    void PickTarget(const ConstraintRule& rule, bool refused) {
        uint32_t answer = Choose(Target(rule).c_str(), Option(rule).c_str());
        EXPECT_EQ(answer == kConstraintConflict, refused);
        // The expected text comes from the conflict message table, by the rule's conflict
        // argument.
        std::u16string message = Message(kConflictMessages, Argument(rule, qd::kActionConflict));
        bool shown = false;
        // A substring search, because the shown text wraps the rule's message in a fixed prefix,
        // as the exact text checked in AForbiddenChangeIsRefusedOrCorrectedWithItsMessage shows.
        for (const std::u16string& text : MessageTexts())
            shown = shown || text.find(message) != std::u16string::npos;
        // Checked both ways: a refusal must show the message, and an accepted pick must not.
        EXPECT_EQ(shown, refused) << qd::ToUtf8(message);
    }

    // The settings as they stood before the last page pass; OpenWith refills it.
    DocSettings before{};
};

class T610RuleCaseTest : public T610RulesTest, public testing::WithParamInterface<RuleCase> {};

TEST_P(T610RuleCaseTest, ActsWhenItsConditionsHoldAndOnlyThen) {
    const RuleCase& c = GetParam();
    // Guards Rule(), which indexes the table unchecked.
    ASSERT_LT(c.rule, Constraints.header.ruleCount);
    const ConstraintRule& rule = Rule(c.rule);
    std::string target = Target(rule), option = Option(rule);
    // Every failure below then names the rule's target feature and option.
    SCOPED_TRACE(target + " " + option);
    switch (rule.kind) {
    case qd::kRuleAutoChange:
        OpenWith(c.acts);
        EXPECT_NE(memcmp(&before, &settings, sizeof settings), 0) << "the rule changed it";
        // Acting means the target now holds exactly the rule's option value, not merely some other
        // change.
        EXPECT_EQ(Value(target.c_str()), OptionValue(target.c_str(), option.c_str()));
        OpenWith(c.quiet);
        EXPECT_EQ(memcmp(&before, &settings, sizeof settings), 0) << "nothing changed";
        // Guards against a quiet setup that already holds the target value, where "nothing
        // changed" would prove nothing.
        EXPECT_NE(Value(target.c_str()), OptionValue(target.c_str(), option.c_str()));
        return;
    case qd::kRuleConflict:
        OpenWith(c.acts);
        // In a conflict the pass only marks the option and leaves the settings alone; the refusal
        // comes at the pick.
        EXPECT_EQ(Mark(target.c_str(), option.c_str()), 1);
        PickTarget(rule, true);
        OpenWith(c.quiet);
        EXPECT_EQ(Mark(target.c_str(), option.c_str()), 0);
        PickTarget(rule, false);
        return;
    case qd::kRuleStatusHint:
        OpenWith(c.acts);
        ASSERT_NE(HintOf(rule), nullptr);
        EXPECT_EQ(HintOf(rule)->active, 1);
        // An active hint also raises the flag of page 100.
        EXPECT_EQ(FindPageHintFlag(100)->flag, 1);
        OpenWith(c.quiet);
        EXPECT_EQ(HintOf(rule)->active, 0);
        return;
    }
    // Reached only for a rule kind outside the three handled above, since each case returns.
    FAIL() << "a rule of kind " << rule.kind;
}

// Each test is named after its case's name, so those names must be unique and valid GoogleTest
// identifiers.
INSTANTIATE_TEST_SUITE_P(EveryRule, T610RuleCaseTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RuleCase>& info) {
                             return info.param.name;
                         });

TEST_F(T610RulesTest, EveryRuleHasItsCasesAndTheDefaultsBreakNone) {
    ASSERT_EQ(Constraints.header.ruleCount, std::size(kCases));
    for (size_t i = 0; i < std::size(kCases); ++i)
        EXPECT_EQ(kCases[i].rule, i);
    // An empty setup: the defaults with binding corner 0 must pass through a page pass unchanged.
    OpenWith([](DocSettings&, DeviceOptions&) {});
    EXPECT_EQ(memcmp(&before, &settings, sizeof settings), 0);
}

TEST_F(T610RulesTest, AForbiddenChangeIsRefusedOrCorrectedWithItsMessage) {
    options.OpDuplex = 0;
    options.DisplayConstMsg = 1;
    // The options are changed before OpenPage, without OpenWith, so the page opens on the duplex
    // unit being absent.
    OpenPage();
    ASSERT_EQ(PagePass(101), kConstraintDone);
    // Picking duplex without the unit is refused with exactly one message: a fixed heading and
    // then the rule's text.
    EXPECT_EQ(Choose("DoubleSides", "Duplex"), kConstraintConflict);
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_EQ(MessageTexts()[0], u"The selected setting cannot be used:\r\n\n"
                                 u"Double-sided printing needs the duplex unit.");

    options.OpDuplex = 1;
    // A new pass after installing the unit lets the engine see the change before duplex is picked
    // again.
    ASSERT_EQ(PagePass(101), kConstraintDone);
    ASSERT_EQ(Choose("DoubleSides", "Duplex"), kConstraintDone);
    // The answer is queued before the pick that asks, so the change confirmation is accepted with
    // Yes.
    qd::AnswerMessageBoxes({IDYES});
    EXPECT_EQ(Choose("PaperType", "Envelope"), kConstraintDone);
    // Envelopes force single-sided printing, so the accepted pick moves DoubleSides from duplex
    // (2) back to 1.
    EXPECT_EQ(settings.DoubleSides, 1);
    EXPECT_EQ(Selected(1090), 0) << "Simplex";
    ASSERT_EQ(MessageTexts().size(), 2u);
    EXPECT_EQ(MessageTexts()[1],
              u"The following settings will be changed. Do you want to continue?\r\n\n"
              u"Print Type is set to Single Side: envelopes, transparencies, Thick 3 and "
              u"single-side paper cannot be printed on both sides.");
}

} // namespace
