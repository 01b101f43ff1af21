// The constraint engine on a headless page: which rules a sweep looks at, automatic changes
// with their notice and question, conflicts, disabled controls, hint marks with their
// tooltips, status hints, and the records a check works on.
#include "constraint_fixture.h"

#include "fixtures/constraint_page_ids.h"

#include "constraints/constraint_engine.h"
#include "constraints/hint_areas.h"
#include "constraints/status_hints.h"
#include "settings/constraint_table.h"
#include "settings/module_state.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <commctrl.h>
#include <common/picture_library_ids.h>
#include <qd/gdi_control.h>
#include <qd/platform.h>

namespace {

using namespace qdtest;

// No duplex unit: Duplex becomes Simplex, with a notice, a greyed control and a hint mark.
constexpr const char* kNoDuplexUnit = R"([
    {"kind": "auto-change", "target": {"feature": "DoubleSides", "option": "Simplex"},
     "when": "OpDuplex == DisOpDuplex and DoubleSides != Simplex",
     "actions": ["disable", {"notice": 1}, {"tooltip": 1}]}])";

// Paper from the bypass tray cannot be printed on both sides.
constexpr const char* kBypassConflict = R"([
    {"kind": "conflict", "target": {"feature": "DoubleSides", "option": "Duplex"},
     "when": "InTray == InTrayManual", "actions": [{"conflict": 2}]}])";

// The rules of two rule arrays in one.
std::string Together(std::string first, const std::string& second) {
    // Swaps the first array's last ']' for a comma and drops the second array up to its first '['.
    // So "[a]" and "[b]" become "[a,b]".
    first.replace(first.rfind(']'), 1, ",");
    return first + second.substr(second.find('[') + 1);
}

// Heading and message are joined by "\r\n\n". The expected message box and tooltip texts are built
// this way, sometimes with nested calls.
std::u16string Joined(std::u16string heading, std::u16string message) {
    return heading + u"\r\n\n" + message;
}

// Hint dereferences FindHintArea's result, so it suits only marks listed in HintAreas. TipOver
// asks the tooltip for its text at the centre of the mark's rectangle on the page.
class ConstraintEngineTest : public ConstraintTest {
protected:
    const HintArea& Hint(int32_t mark) { return *FindHintArea(mark); }
    std::u16string HintText(int32_t mark) { return Hint(mark).text; }
    LRESULT ToolCount() { return SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0); }
    std::optional<std::u16string> TipOver(int32_t mark) {
        const RECT& r = Hint(mark).rect;
        return qd::TooltipTextAt(tooltip, page,
                                 POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
};

TEST_F(ConstraintEngineTest, SweepsSkipTheSkippedKindsAndEndAtAnEndRule) {
    // Every rule fires on Collate ON and sets its feature to off. So after one pass, each field
    // shows whether its own rule acted.
    vpdc::RuleModel model = ReadRules(R"([
        {"kind": "auto-change", "target": {"feature": "Staple", "option": "StapleOFF"},
         "when": "Collate == CollateON and Staple != StapleOFF", "actions": [{"notice": 5}]},
        {"kind": 1019, "target": {"feature": "Punch", "option": "PunchOFF"},
         "when": "Collate == CollateON and Punch != PunchOFF", "actions": [{"notice": 7}]},
        {"kind": 1023, "target": {"feature": "Fold", "option": "FoldOFF"},
         "when": "Collate == CollateON and Fold != FoldOFF", "actions": [{"notice": 8}]},
        {"kind": "auto-change", "target": {"feature": "Nup", "option": "1up"},
         "when": "Collate == CollateON and Nup != 1up", "actions": [{"notice": 5}]},
        {"kind": "auto-change", "target": {"feature": "OutTray", "option": "OutTrayAuto"},
         "when": "Collate == CollateON and OutTray != OutTrayAuto", "actions": [{"notice": 9}]},
        {"kind": "auto-change", "target": {"feature": "Rotate180", "option": "Rotate180OFF"},
         "when": "Collate == CollateON and Rotate180 != Rotate180OFF", "actions": [{"notice": 9}]}
    ])");
    model.rules[4].kind = 0; // an end rule: the rules from here on never act
    // The kind is changed on the read model, before LoadModel, so the engine receives the end rule
    // as it stands.
    LoadModel(model);
    settings.Collate = 1;
    settings.Staple = 1;
    settings.Punch = 2;
    settings.Fold = 1;
    settings.Nup = 2;
    settings.OutTray = 1;
    settings.Rotate180 = 1;
    OpenPage();
    EXPECT_EQ(PagePass(101), kConstraintDone);
    EXPECT_EQ(settings.Staple, 0);
    EXPECT_EQ(settings.Punch, 2) << "kind 1019 is skipped";
    EXPECT_EQ(settings.Fold, 1) << "kind 1023 is skipped";
    EXPECT_EQ(settings.Nup, 0) << "the skipped rules do not end the sweep";
    EXPECT_EQ(settings.OutTray, 1) << "the end rule itself does not act";
    EXPECT_EQ(settings.Rotate180, 1) << "nor the rules behind it";
}

// The question box appears only while DisplayConstMsg is set. Answering No leaves DoubleSides at 2
// and returns kConstraintDeclined. Yes, or messages off, changes it to 1 and returns
// kConstraintDone.
TEST_F(ConstraintEngineTest, AutomaticChangesAskFirstWhenMessagesAreOn) {
    struct Case {
        const char* what;
        uint16_t displayMessages;
        std::vector<int> answers;
        uint32_t result;
        uint8_t doubleSides;
        size_t boxes;
    };
    const Case cases[] = {
        {"answered No", 1, {IDNO}, kConstraintDeclined, 2, 1},
        {"answered Yes", 1, {IDYES}, kConstraintDone, 1, 1},
        {"messages off", 0, {}, kConstraintDone, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Message boxes, answers, marks and records carry over between cases, so each case starts
        // from a reset.
        qd::ResetUserInterface();
        ResetConstraintEngine();
        LoadRules(kNoDuplexUnit);
        options.OpDuplex = 0;
        options.DisplayConstMsg = c.displayMessages;
        settings.DoubleSides = 1;
        OpenPage();
        qd::AnswerMessageBoxes(c.answers);
        EXPECT_EQ(Choose("DoubleSides", "Duplex"), c.result);
        EXPECT_EQ(settings.DoubleSides, c.doubleSides);
        EXPECT_EQ(Selected(IDC_DOUBLE_SIDES), c.doubleSides == 1 ? 0 : 1) << "index in the list";
        bool declined = c.result == kConstraintDeclined;
        // The control, its label and its hint mark are disabled only when the change was made.
        EXPECT_EQ(Row("DoubleSides").disabled, !declined);
        EXPECT_EQ(Enabled(IDC_DOUBLE_SIDES), declined);
        EXPECT_EQ(Enabled(IDC_DOUBLE_SIDES_LABEL), declined) << "the companions follow";
        EXPECT_EQ(Hint(IDC_DOUBLE_SIDES_MARK).visible, !declined);
        std::vector<qd::MessageBoxRecord> boxes = qd::MessageBoxesShown();
        ASSERT_EQ(boxes.size(), c.boxes);
        if (c.boxes) {
            // The notice is change message 0 followed by message 1, the rule's notice number. The
            // caption is general message 0.
            EXPECT_EQ(boxes[0].text,
                      Joined(Message(kChangeMessages, 0), Message(kChangeMessages, 1)));
            EXPECT_EQ(boxes[0].caption, u"T610 Series");
            EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        }
    }
}

// With the bypass tray chosen, a first Choose of Duplex only marks it. The conflict box comes only
// when Duplex is chosen again while marked, so the user is refused only after being warned.
TEST_F(ConstraintEngineTest, AConflictIsReportedOnlyOnAnOptionAlreadyMarked) {
    LoadRules(kBypassConflict);
    settings.InTray = 4; // bypass tray
    OpenPage();
    EXPECT_EQ(Mark("DoubleSides", "Duplex"), 0);
    EXPECT_EQ(Choose("DoubleSides", "Duplex"), kConstraintDone) << "not marked yet";
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(Mark("DoubleSides", "Duplex"), 1) << "marked by this check";
    EXPECT_EQ(Mark("DoubleSides", "Simplex"), 0);

    // Choosing Simplex leaves Duplex's mark in place.
    EXPECT_EQ(Choose("DoubleSides", "Simplex"), kConstraintDone) << "another option is chosen";
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(Mark("DoubleSides", "Duplex"), 1);

    options.DisplayConstMsg = 0; // conflicts are reported whatever this says
    EXPECT_EQ(Choose("DoubleSides", "Duplex"), kConstraintConflict);
    std::vector<qd::MessageBoxRecord> boxes = qd::MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Joined(Message(kConflictMessages, 0), Message(kConflictMessages, 2)));
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONWARNING));

    // Any tray other than 4 no longer matches the conflict rule's condition.
    settings.InTray = 7;
    EXPECT_EQ(PagePass(101), kConstraintDone);
    EXPECT_EQ(Mark("DoubleSides", "Duplex"), 0) << "the mark goes when no rule holds";
}

TEST_F(ConstraintEngineTest, APagePassShowsNoMessageBox) {
    LoadRules(Together(kNoDuplexUnit, kBypassConflict));
    options.OpDuplex = 0;
    settings.DoubleSides = 2;
    settings.InTray = 4;
    OpenPage();
    // This call is the page pass under test, with 101 in the high word and 0 in the low word. Both
    // rules hold. The no-duplex change is made without a box, and Duplex is marked for the
    // conflict without a report.
    EXPECT_EQ(OnConstrainedControlChange(0, page, tooltip, 101 << 16), kConstraintDone);
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(settings.DoubleSides, 1) << "the change is made without asking";
    EXPECT_EQ(Mark("DoubleSides", "Duplex"), 1);
    EXPECT_EQ(PagePass(104), kConstraintDone) << "no feature of this page speaks of them";
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(ConstraintEngineTest, ControlsAreGreyedWhileTheCauseHolds) {
    // The last condition of a disabling rule counts as true: the control stays greyed after
    // the change has been made; a rule of one condition is evaluated whole.
    struct Case {
        // The rule's condition text, spliced into its JSON.
        const char* when;
        uint16_t outTray; // installed finisher
        uint8_t staple;
        bool greyed;
        uint8_t stapleAfter;
    };
    // Rows 1 and 2 show the two-condition rule greying Staple even when Staple is already off,
    // because the second condition counts as true. Row 4 greys with the single condition holding.
    // Rows 3 and 5 leave Staple on and enabled once a finisher is installed.
    const Case cases[] = {
        {"OpOutTray == OpOutTrayNone and Staple != StapleOFF", 0, 1, true, 0},
        {"OpOutTray == OpOutTrayNone and Staple != StapleOFF", 0, 0, true, 0},
        {"OpOutTray == OpOutTrayNone and Staple != StapleOFF", 1, 1, false, 1},
        {"OpOutTray == OpOutTrayNone", 0, 1, true, 0},
        {"OpOutTray == OpOutTrayNone", 1, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.when) + " " + std::to_string(c.outTray) + " " +
                     std::to_string(c.staple));
        qd::ResetUserInterface();
        ResetConstraintEngine();
        LoadRules(std::string(R"([{"kind": "auto-change",
            "target": {"feature": "Staple", "option": "StapleOFF"}, "when": ")") +
                  c.when + R"(", "actions": ["disable", {"tooltip": 6}]}])");
        options.OpOutTray = c.outTray;
        settings.Staple = c.staple;
        OpenPage();
        EXPECT_EQ(PagePass(101), kConstraintDone);
        EXPECT_EQ(settings.Staple, c.stapleAfter);
        EXPECT_EQ(Enabled(IDC_STAPLE), !c.greyed);
        EXPECT_EQ(Enabled(IDC_STAPLE_LABEL), !c.greyed);
        EXPECT_EQ(Hint(IDC_STAPLE_MARK).visible, c.greyed);
        RECT mark;
        GetWindowRect(GetDlgItem(page, IDC_STAPLE_MARK), &mark);
        EXPECT_EQ(mark.right > mark.left, c.greyed) << "a hidden mark shrinks to nothing";
    }
}

// Both rules hold for InTray3 and both name notice 10 and tooltip 10. The box and the tip list 10
// once, then the second rule's 4 or 2, each behind heading message 0.
TEST_F(ConstraintEngineTest, NoticesAndTooltipsNameEachMessageOnce) {
    LoadRules(R"([
        {"kind": "auto-change", "target": {"feature": "InTray", "option": "InTrayAuto"},
         "when": "OpInTray == OpInTrayNone and InTray == InTray3",
         "actions": [{"notice": 10}, {"tooltip": 10}]},
        {"kind": "auto-change", "target": {"feature": "InTray", "option": "InTrayAuto"},
         "when": "OpInTray == OpInTrayNone and InTray != InTrayAuto",
         "actions": [{"notice": 10}, {"tooltip": 10}, {"notice": 4}, {"tooltip": 2}]}])");
    options.OpInTray = 0;
    OpenPage();
    qd::AnswerMessageBoxes({IDYES});
    EXPECT_EQ(Choose("InTray", "InTray3"), kConstraintDone);
    EXPECT_EQ(int16_t{settings.InTray}, 7);
    EXPECT_EQ(MessageTexts(), std::vector<std::u16string>{Joined(
                                  Joined(Message(kChangeMessages, 0), Message(kChangeMessages, 10)),
                                  Message(kChangeMessages, 4))});
    std::u16string tip = Joined(Joined(Message(kToolTipMessages, 0), Message(kToolTipMessages, 10)),
                                Message(kToolTipMessages, 2));
    EXPECT_EQ(HintText(IDC_IN_TRAY_MARK), tip);
    EXPECT_EQ(TipOver(IDC_IN_TRAY_MARK), tip);
}

TEST_F(ConstraintEngineTest, HintToolsAreAddedOnceAndUpdated) {
    LoadRules(kNoDuplexUnit);
    options.OpDuplex = 0;
    OpenPage();
    // Counts only the marks that exist on this page, since the page holds only some of the
    // HintAreas entries.
    size_t marks = 0;
    for (const HintArea* entry = HintAreas; entry->control; ++entry)
        marks += GetDlgItem(page, entry->control) != nullptr;
    // Three passes must not add tools: each pass updates the tools already there.
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(PagePass(101), kConstraintDone);
    EXPECT_EQ(ToolCount(), static_cast<LRESULT>(marks)) << "one tool per mark on the page";
    std::u16string restricted = Joined(Message(kToolTipMessages, 0), Message(kToolTipMessages, 1));
    EXPECT_EQ(TipOver(IDC_DOUBLE_SIDES_MARK), restricted);
    EXPECT_EQ(TipOver(IDC_STAPLE_MARK), u"") << "each mark has a tool of its own";

    // With the duplex unit installed, the rule fails. The same tool stays, with empty text and the
    // mark hidden.
    options.OpDuplex = 1;
    EXPECT_EQ(PagePass(101), kConstraintDone);
    EXPECT_EQ(ToolCount(), static_cast<LRESULT>(marks));
    EXPECT_EQ(TipOver(IDC_DOUBLE_SIDES_MARK), u"") << "the tool's text follows the check";
    EXPECT_FALSE(Hint(IDC_DOUBLE_SIDES_MARK).visible);
}

// Only the page's own child windows stand on it: a mark of the same identifier inside
// another control of the page gets no tool and is left where it is.
TEST_F(ConstraintEngineTest, MarksInsideOtherControlsAreNotThePages) {
    LoadRules(kNoDuplexUnit);
    options.OpDuplex = 0;
    OpenPage();
    // The real mark is replaced by a control of the same identifier nested one level deeper.
    // GetDlgItem looks only at direct children, so the counted marks drop by one.
    DestroyWindow(GetDlgItem(page, IDC_DOUBLE_SIDES_MARK));
    HWND box = CreateWindowExW(0, u"STATIC", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, page,
                               nullptr, nullptr, nullptr);
    HWND inner = CreateWindowExW(0, u"STATIC", nullptr, WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, box,
                                 reinterpret_cast<HMENU>(IDC_DOUBLE_SIDES_MARK), nullptr, nullptr);
    size_t marks = 0;
    for (const HintArea* entry = HintAreas; entry->control; ++entry)
        marks += GetDlgItem(page, entry->control) != nullptr;
    EXPECT_EQ(PagePass(101), kConstraintDone);
    EXPECT_EQ(ToolCount(), static_cast<LRESULT>(marks));
    RECT rect;
    GetWindowRect(inner, &rect);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&rect), 2);
    // The nested control keeps its place in box, 5 to 25, so the pass neither moved nor resized
    // it.
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.right, 25);
}

// Points the engine at the picture library so that the mark is drawn from its bitmaps.
TEST_F(ConstraintEngineTest, TheHintMarkIsDrawnFromThePictureLibrary) {
    HMODULE images = LoadLibraryW(qd::WindowsPathFromHost(DriverDir() + "/QDIMAGES.DLL").c_str());
    ASSERT_NE(images, nullptr);
    SetImageModule(images);
    LoadRules(kNoDuplexUnit);
    options.OpDuplex = 0;
    OpenPage();
    qd::ClearDrawJournal();
    EXPECT_EQ(PagePass(101), kConstraintDone);
    HWND mark = GetDlgItem(page, IDC_DOUBLE_SIDES_MARK);
    std::vector<std::pair<DWORD, WORD>> blits;
    for (const qd::DrawRecord& record : qd::DrawJournal())
        if (record.call == "BitBlt" && record.window == mark)
            blits.emplace_back(record.rop, record.sourceId);
    // The mask is drawn with SRCAND and then the image with SRCINVERT, the two steps that let the
    // background show around the mark.
    EXPECT_EQ(blits, (std::vector<std::pair<DWORD, WORD>>{{SRCAND, IDB_QDIMG_HINT_MARK_MASK},
                                                          {SRCINVERT, IDB_QDIMG_HINT_MARK}}));
    HDC dc = GetDC(mark);
    EXPECT_EQ(qd::PixelAt(dc, 3, 7), RGB(224, 96, 16)) << "the disc";
    EXPECT_EQ(qd::PixelAt(dc, 7, 5), RGB(255, 255, 255)) << "the exclamation mark";
    ReleaseDC(mark, dc);
    // The engine is pointed away from the library before it is freed, so it keeps no handle to an
    // unloaded module.
    SetImageModule(nullptr);
    FreeLibrary(images);
}

TEST_F(ConstraintEngineTest, TheValueShownIsTheOneTheFieldHolds) {
    // Values wider than their fields: the byte field keeps 300 & 0xFF and the signed 16-bit
    // field 40000 - 65536; the controls show what the fields hold.
    LoadRules(R"([
        {"kind": "auto-change", "target": {"feature": "OutTray", "option": "OutTray1"},
         "when": "Collate == CollateON and OutTray == OutTrayAuto", "actions": [{"notice": 9}]},
        {"kind": "auto-change", "target": {"feature": "ZoomNum", "option": "40000"},
         "when": "Collate == CollateON and ZoomNum == 100", "actions": [{"notice": 9}]}])");
    // The OutTray items have ids 0, 300 and 44. Target id 300 is stored as 300 & 0xFF = 44, the
    // same value as Tray 2's id.
    LoadSource({{{"name", "OutTray"},
                 {"default", "OutTrayAuto"},
                 {"items",
                  {{{"keyword", "OutTrayAuto"}, {"text", "Auto"}, {"id", 0}},
                   {{"keyword", "OutTray1"}, {"text", "Tray 1"}, {"id", 300}},
                   {{"keyword", "OutTray2"}, {"text", "Tray 2"}, {"id", 44}}}}}},
               vpdc::CapChecks::FormatOnly);
    settings.Collate = 1;
    settings.OutTray = 0;
    settings.ZoomNum = 100;
    OpenPage();
    EXPECT_EQ(PagePass(100), kConstraintDone);
    EXPECT_EQ(settings.OutTray, 44);
    EXPECT_EQ(Selected(IDC_OUT_TRAY), 44);
    // 40000 - 65536 = -25536, and the edit control must show the same signed value.
    EXPECT_EQ(int16_t{settings.ZoomNum}, -25536);
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(page, IDC_ZOOM_NUM, &ok, TRUE)), -25536);
}

TEST_F(ConstraintEngineTest, ActionArgumentsOutsideTheTablesAreSkipped) {
    // Notice 202, tooltip 102, notice -1 and conflict 4000 fall outside their tables and are
    // skipped. Only tooltip 3 remains, so the mark's text is heading 0 plus message 3.
    vpdc::RuleModel model = ReadRules(Together(kNoDuplexUnit, kBypassConflict));
    model.rules[0].actions = {{qd::kActionNotice, 202},
                              {qd::kActionTooltip, 102},
                              {qd::kActionNotice, -1},
                              {qd::kActionTooltip, 3}};
    model.rules[1].actions = {{qd::kActionConflict, 4000}};
    LoadModel(model);
    options.OpDuplex = 0;
    settings.InTray = 4;
    OpenPage();
    EXPECT_EQ(PagePass(101), kConstraintDone);
    EXPECT_EQ(Mark("DoubleSides", "Duplex"), 1);
    // With the conflict's message skipped, choosing the marked Duplex is neither refused nor
    // asked: the change to Simplex is made silently.
    EXPECT_EQ(Choose("DoubleSides", "Duplex"), kConstraintDone)
        << "no message to show: neither refused nor asked";
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(settings.DoubleSides, 1);
    EXPECT_EQ(HintText(IDC_DOUBLE_SIDES_MARK),
              Joined(Message(kToolTipMessages, 0), Message(kToolTipMessages, 3)));
}

// The engine finds the records to check through the page's DWLP_USER pointer. It writes only the
// records that pointer names at call time, and with no pointer it returns kConstraintNoContext and
// writes nothing.
TEST_F(ConstraintEngineTest, ACheckWritesOnlyTheRecordsOfItsPage) {
    LoadRules(kNoDuplexUnit);
    options.OpDuplex = 0;
    options.DisplayConstMsg = 0;
    OpenPage();
    DocSettings other = settings;
    DeviceOptions otherOptions = options;
    // A PageRecords entry points at the settings and options of one sheet.
    PageRecords otherSheet{&other, &otherOptions};
    other.DoubleSides = 2;

    SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(&otherSheet));
    settings.DoubleSides = 2;
    EXPECT_EQ(PagePass(101), kConstraintDone);
    EXPECT_EQ(other.DoubleSides, 1);
    EXPECT_EQ(settings.DoubleSides, 2) << "the first sheet is not written";

    other.DoubleSides = 2;
    SetWindowLongPtrW(page, DWLP_USER, 0);
    EXPECT_EQ(PagePass(101), kConstraintNoContext);
    EXPECT_EQ(Check(IDC_DOUBLE_SIDES), kConstraintNoContext);
    EXPECT_EQ(other.DoubleSides, 2);
    EXPECT_EQ(settings.DoubleSides, 2);

    SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(&records));
    EXPECT_EQ(OnConstrainedControlChange(1, page, tooltip, IDC_DOUBLE_SIDES), kConstraintNoContext)
        << "a flag only binds";
    EXPECT_EQ(settings.DoubleSides, 2);
}

// With an empty model, no rule holds. A check clears a mark that was set by hand and changes no
// setting.
TEST_F(ConstraintEngineTest, WithoutRulesEveryCheckPassesAndClearsTheMarks) {
    LoadModel(vpdc::RuleModel{});
    OpenPage();
    HintArea& mark = *FindHintArea(IDC_STAPLE_MARK);
    mark.visible = 1;
    mark.text[0] = u'x';
    EXPECT_EQ(Choose("DoubleSides", "Duplex"), kConstraintDone);
    EXPECT_EQ(mark.visible, 0);
    EXPECT_EQ(mark.text[0], 0);
    EXPECT_EQ(PagePass(101), kConstraintDone);
    EXPECT_EQ(settings.DoubleSides, 2);
}

// Sets a mark, then resets. Each entry up to the zero-control end row must lose its text,
// visibility and rectangle but keep its image ids. The entry count must equal kHintAreaCount, so
// the end row survives the reset.
TEST_F(ConstraintEngineTest, AResetEmptiesEveryMarkAndKeepsTheTablesEnd) {
    LoadRules(kNoDuplexUnit);
    options.OpDuplex = 0;
    OpenPage();
    ASSERT_EQ(PagePass(101), kConstraintDone);
    ASSERT_NE(HintText(IDC_DOUBLE_SIDES_MARK), u"");
    ResetConstraintEngine();
    size_t marks = 0;
    for (const HintArea* entry = HintAreas; entry->control; ++entry, ++marks) {
        EXPECT_EQ(entry->text[0], 0) << entry->control;
        EXPECT_FALSE(entry->visible) << entry->control;
        EXPECT_TRUE(IsRectEmpty(&entry->rect)) << entry->control;
        EXPECT_EQ(entry->image, IDB_QDIMG_HINT_MARK);
        EXPECT_EQ(entry->mask, IDB_QDIMG_HINT_MARK_MASK);
    }
    EXPECT_EQ(marks, kHintAreaCount);
}

TEST_F(ConstraintEngineTest, StatusHintsFlagTheirPages) {
    // A status-hint rule with status 1 that holds whenever the output size differs from the
    // document's own size.
    LoadRules(R"([
        {"kind": "status-hint", "target": {"feature": "OutPaperSize", "option": ""},
         "when": "OutPaperSize != UsePaperSize", "actions": [{"status": 1}]}])");
    OpenPage();
    settings.OutPaperSize = 9; // A4
    // The hint turns active, and page 100's flag is set, only while the rule holds. The next pass,
    // with the size back, clears both.
    EXPECT_EQ(PagePass(100), kConstraintDone);
    EXPECT_EQ(StatusHints[0].active, 1);
    EXPECT_EQ(StatusHints[1].active, 0);
    EXPECT_EQ(FindPageHintFlag(100)->flag, 1);
    EXPECT_EQ(FindPageHintFlag(101)->flag, 0);
    settings.OutPaperSize = 357; // the document's own size
    EXPECT_EQ(PagePass(100), kConstraintDone);
    EXPECT_EQ(StatusHints[0].active, 0);
    EXPECT_EQ(FindPageHintFlag(100)->flag, 0);
}

} // namespace
