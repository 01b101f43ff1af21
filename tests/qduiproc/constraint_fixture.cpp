/*
 * Sets up a test environment for the constraint engine. SetUp resets the interface and engine,
 * loads the T610 tables, default settings and device options, installs a records reader that
 * follows the dialog's DWLP_USER pointer, and loads the template module. Rules reach the global
 * table through LoadConstraintBlock in one of three ways: compiled from JSON, written from a
 * model, or read from the driver's rule file. OpenPage must run before Choose, Check, PagePass,
 * SetValue or Selected, because those use the page window. Features and options are named in ASCII
 * and looked up through FindFeatureByKeyword and OptionIndexFromKeyword.
 */
#include "constraint_fixture.h"

#include "fixtures/constraint_page_ids.h"

#include "constraints/constraint_engine.h"
#include "constraints/feature_lookup.h"
#include "constraints/feature_values.h"
#include "constraints/hint_areas.h"
#include "settings/constraint_table.h"
#include "settings/installed_option_tables.h"

#include <common/doc_settings_defaults.h>
#include <qd/platform.h>
#include <rule_file.h>
#include <rule_source.h>
#include <vpdc.h>

#include <commctrl.h>

namespace qdtest {
namespace {

// The page context of the test page: its window data points at the records.
BOOL RecordsOfWindowData(HWND page, PageRecords* records) {
    // GetWindowLongPtrW returns 0 until OpenPage stores the pointer, so before that the reader
    // reports that there are no records.
    auto* own = reinterpret_cast<PageRecords*>(GetWindowLongPtrW(page, DWLP_USER));
    if (!own)
        return FALSE;
    *records = *own;
    return TRUE;
}

// Returns FALSE for every message, so the dialog's default handling does everything; tests drive
// the engine through OnConstrainedControlChange instead.
INT_PTR CALLBACK PageProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// Wraps the rules array as a whole source, for example "[]" becomes {"rules": []}.
std::string RuleSource(const std::string& rules) {
    return "{\"rules\": " + rules + "}";
}

void LoadBytes(const std::vector<unsigned char>& bytes) {
    // The block points into the vector without copying it, so the vector must live until
    // LoadConstraintBlock returns; the header it fills is thrown away.
    FileBlock file{const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size())};
    qd::ConstraintFileHeader header{};
    LoadConstraintBlock(file, &header);
}

std::u16string Widened(const char* text) {
    // Each byte becomes one code unit, so only ASCII text widens correctly.
    return std::u16string(text, text + strlen(text));
}

// The rule keyword of an ASCII keyword.
void RuleKeyword(const char* text, char16_t (&keyword)[qd::kRuleKeywordChars]) {
    std::u16string wide = Widened(text);
    // Copies at most kRuleKeywordChars - 1 units and ends the string at the count copied, so a
    // longer keyword is cut and always terminated.
    keyword[wide.copy(keyword, qd::kRuleKeywordChars - 1)] = 0;
}

// Item text is the option keyword; item data is the option index for DoubleSides and the option id
// otherwise, which is how SetValue and Selected read it back.
void FillList(HWND page, const FeatureRow& row) {
    HWND list = GetDlgItem(page, row.controls[0]);
    bool combo = row.controlKind == qd::FeatureControl::ComboBox;
    for (size_t i = 0; i < row.options.size(); ++i) {
        std::u16string text = Widened(row.options[i].keyword);
        LRESULT item = SendMessageW(list, combo ? CB_ADDSTRING : LB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(text.c_str()));
        bool duplex = row.table.source == OptionSource::DoubleSides;
        LPARAM data =
            duplex ? static_cast<LPARAM>(i) : OptionIdFromIndex(row, static_cast<int32_t>(i));
        // Uses the index that ADDSTRING returned, so the data lands on the right item even if the
        // control sorts its items.
        SendMessageW(list, combo ? CB_SETITEMDATA : LB_SETITEMDATA, item, data);
    }
}

} // namespace

void ConstraintTest::SetUp() {
    // The base fixture is set up first; the interface and engine are then reset so that nothing
    // from a previous test leaks into this one.
    SettingsCoreTest::SetUp();
    qd::ResetUserInterface();
    ResetConstraintEngine();
    LoadT610();
    InitDocSettingsDefaults(&settings);
    settings.BindingCorner = 0; // long-edge duplex: "Duplex" is 2
    options = DefaultDeviceOptions;
    // The engine finds the records through the page's window data, read by RecordsOfWindowData.
    SetPageRecordsReader(RecordsOfWindowData);
    templates = LoadLibraryW(qd::WindowsPathFromHost(QD_CONSTRAINT_PAGE_MODULE).c_str());
    // ASSERT_NE returns early, leaving templates null; TearDown checks for this.
    ASSERT_NE(templates, nullptr);
}

void ConstraintTest::TearDown() {
    qd::ResetUserInterface();
    // Removes the reader so that no later test reads through this fixture's records pointer.
    SetPageRecordsReader(nullptr);
    FreeConstraintTable();
    if (templates)
        FreeLibrary(templates);
}

void ConstraintTest::LoadRules(const std::string& rules) {
    // T610Bytes is the capability file that the compiler checks the rules against.
    LoadBytes(
        vpdc::CompileRuleSource("rules.json", RuleSource(rules), "QDDEVCAP.VPD", T610Bytes()));
}

vpdc::RuleModel ConstraintTest::ReadRules(const std::string& rules) {
    return vpdc::RuleModelFromJson(vpdc::ParseSource("rules.json", RuleSource(rules)));
}

void ConstraintTest::LoadModel(const vpdc::RuleModel& model) {
    LoadBytes(vpdc::WriteRuleFile(model));
}

void ConstraintTest::LoadT610Rules() {
    std::string bytes = ReadHostFile(DriverDir() + "/QDCSDATA.VPD");
    LoadBytes(std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

void ConstraintTest::OpenPage() {
    // Modeless and without a parent; DWLP_USER is set only after creation, which is harmless
    // because PageProc ignores WM_INITDIALOG.
    page =
        CreateDialogParamW(templates, MAKEINTRESOURCEW(IDD_CONSTRAINT_PAGE), nullptr, PageProc, 0);
    ASSERT_NE(page, nullptr);
    SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(&records));
    tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, page, nullptr, nullptr,
                              nullptr);
    FeatureBinding binding{};
    ASSERT_TRUE(BindFeatureSettings(page, &binding));
    // FeatureTable ends at the first row with an empty keyword; rows whose control is not in this
    // small template are skipped.
    for (const FeatureRow* row = FeatureTable; row->keyword[0]; ++row) {
        if (!row->controls[0] || !GetDlgItem(page, row->controls[0]))
            continue;
        if (row->controlKind == qd::FeatureControl::ComboBox ||
            row->controlKind == qd::FeatureControl::ListBox)
            FillList(page, *row);
    }
    // With no option given, SetValue shows each record's current value in its control; it asserts
    // that the feature has a field.
    for (const char* feature : {"DoubleSides", "Staple", "PaperType", "InTray", "Nup", "OutTray",
                                "Collate", "JobOffset", "Rotate180", "ZoomNum", "SelectColor"})
        SetValue(feature, nullptr);
    // Measured after the controls are filled and set.
    MeasureHintAreas(page);
    ShowWindow(page, SW_SHOW);
}

uint32_t ConstraintTest::Choose(const char* feature, const char* option) {
    SetValue(feature, option);
    const FeatureRow& row = Row(feature);
    // Radio groups have no controls[0], so the check goes to the group's first button.
    int32_t control = row.controls[0] ? row.controls[0] : row.table.radio[0].control;
    return Check(control);
}

uint32_t ConstraintTest::Check(int32_t control) {
    return OnConstrainedControlChange(0, page, tooltip, static_cast<uint32_t>(control));
}

uint32_t ConstraintTest::PagePass(int32_t pageId) {
    // The page id goes into the high 16 bits, for example page id 3 gives 0x00030000, whereas
    // Check passes a control id unshifted.
    return OnConstrainedControlChange(0, page, tooltip, static_cast<uint32_t>(pageId) << 16);
}

FeatureRow& ConstraintTest::Row(const char* feature) {
    char16_t keyword[qd::kRuleKeywordChars];
    RuleKeyword(feature, keyword);
    uint32_t row = FindFeatureByKeyword(keyword);
    EXPECT_NE(row, kNoFeatureRow) << feature;
    // An unknown feature records a failure but still returns the entry at kFeatureRowCount instead
    // of indexing with kNoFeatureRow.
    return FeatureTable[row == kNoFeatureRow ? kFeatureRowCount : row];
}

int32_t ConstraintTest::OptionValue(const char* feature, const char* option) {
    char16_t keyword[qd::kRuleKeywordChars];
    RuleKeyword(option, keyword);
    const FeatureRow& row = Row(feature);
    return OptionIdFromIndex(row, OptionIndexFromKeyword(keyword, row));
}

int32_t ConstraintTest::Value(const char* feature) {
    const FeatureRow& row = Row(feature);
    const BYTE* field = GetFeatureSetting(row, records);
    // -1 when the row has no field in the records.
    return field ? LoadFeatureValue(field, row) : -1;
}

// Stores the option's value (none: keeps the record's value) and shows it in the control.
void ConstraintTest::SetValue(const char* feature, const char* option) {
    FeatureRow& row = Row(feature);
    BYTE* field = GetFeatureSetting(row, records);
    ASSERT_NE(field, nullptr) << feature;
    if (option)
        StoreFeatureValue(row, field, OptionValue(feature, option));
    // Read back from the field, so the control shows what the record holds whether or not an
    // option was stored.
    int32_t value = LoadFeatureValue(field, row);
    HWND control = GetDlgItem(page, row.controls[0]);
    switch (row.controlKind) {
    case qd::FeatureControl::ComboBox:
        // For DoubleSides the item data is an index and is mapped to an id before comparing; if
        // several items match, the last one stays selected.
        for (LRESULT i = 0; i < SendMessageW(control, CB_GETCOUNT, 0, 0); ++i) {
            bool duplex = row.table.source == OptionSource::DoubleSides;
            LRESULT data = SendMessageW(control, CB_GETITEMDATA, i, 0);
            if (duplex ? OptionIdFromIndex(row, static_cast<int32_t>(data)) == value
                       : data == value)
                SendMessageW(control, CB_SETCURSEL, i, 0);
        }
        return;
    case qd::FeatureControl::CheckBox:
        CheckDlgButton(page, row.controls[0], static_cast<UINT>(value));
        return;
    case qd::FeatureControl::NumberEdit:
        SetDlgItemInt(page, row.controls[0], static_cast<UINT>(value), TRUE);
        return;
    case qd::FeatureControl::RadioGroup:
        // Every button is set, checked only where its value matches, so the old choice is cleared.
        for (const RadioOption& button : row.table.radio)
            CheckDlgButton(page, button.control, button.value == value);
        return;
    // List boxes and any other kind are left untouched.
    default:
        return;
    }
}

int32_t& ConstraintTest::Mark(const char* feature, const char* option) {
    char16_t keyword[qd::kRuleKeywordChars];
    RuleKeyword(option, keyword);
    FeatureRow& row = Row(feature);
    int32_t index = OptionIndexFromKeyword(keyword, row);
    // The modulo keeps the index inside the vector after the failure is recorded, so the returned
    // reference is to an existing option.
    EXPECT_LT(static_cast<size_t>(index), row.options.size()) << feature << " " << option;
    // Returns a reference, so a test can set an option's conflict mark in the table itself.
    return row.options[static_cast<size_t>(index) % row.options.size()].conflict;
}

LRESULT ConstraintTest::Selected(int32_t control) const {
    HWND combo = GetDlgItem(page, control);
    // With no selection, CB_GETCURSEL gives CB_ERR, and the item data query then returns CB_ERR
    // too.
    return SendMessageW(combo, CB_GETITEMDATA, SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
}

bool ConstraintTest::Enabled(int32_t control) const {
    return IsWindowEnabled(GetDlgItem(page, control));
}

std::vector<std::u16string> ConstraintTest::MessageTexts() {
    std::vector<std::u16string> texts;
    for (const qd::MessageBoxRecord& box : qd::MessageBoxesShown())
        texts.push_back(box.text);
    return texts;
}

std::u16string ConstraintTest::Message(MessageTableId table, int number) {
    return MessageSlot(table, static_cast<uint32_t>(number));
}

} // namespace qdtest
