// Tests of the constraint engine: the T610 capability tables, rule files compiled from small
// sources by the data compiler (or the T610 rule file of the build), a sheet's records, and a
// headless page made from a small template whose window data leads to those records, as a
// page context does.
#pragma once

#include "settings_fixture.h"

#include "constraints/feature_table.h"
#include "constraints/page_records.h"
#include "settings/text_tables.h"

#include <rule_model.h>

#include <qd/user_control.h>

#include <string>

namespace qdtest {

class ConstraintTest : public SettingsCoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Compiles `rules` (the rules array of a constraint source, as JSON text), checked against
    // the T610 capability file, and loads them.
    static void LoadRules(const std::string& rules);
    // The rules as the compiler reads them, before they are checked: for rules it refuses.
    static vpdc::RuleModel ReadRules(const std::string& rules);
    // Writes the rules as they stand and loads them.
    static void LoadModel(const vpdc::RuleModel& model);
    static void LoadT610Rules();

    // The test page, its combo and list boxes filled with the options of their features (the
    // option's value as item data; for DoubleSides its index), every control showing the
    // records, the hint marks measured, and a tooltip window.
    void OpenPage();

    // What a page does when the user picks an option: the value goes into the record and the
    // control. Then the check of that control.
    uint32_t Choose(const char* feature, const char* option);
    uint32_t Check(int32_t control);
    // The pass over a page or dialog of this template id.
    uint32_t PagePass(int32_t pageId);

    static FeatureRow& Row(const char* feature);
    static int32_t OptionValue(const char* feature, const char* option);
    int32_t Value(const char* feature);
    void SetValue(const char* feature, const char* option);
    int32_t& Mark(const char* feature, const char* option);

    // The item data of the selected item of a combo box of the page.
    LRESULT Selected(int32_t control) const;
    bool Enabled(int32_t control) const;
    // The texts of the message boxes shown so far.
    static std::vector<std::u16string> MessageTexts();
    // The text of a message table slot.
    static std::u16string Message(MessageTableId table, int number);

    DocSettings settings{};
    DeviceOptions options{};
    PageRecords records{&settings, &options};
    HMODULE templates = nullptr;
    HWND page = nullptr;
    HWND tooltip = nullptr;
};

} // namespace qdtest
