// Any bytes as the constraint rule file: loaded as at attach, then one check of the engine on
// a property page made from the deliverable's own templates, with the T610 capability tables
// and default records. The header words that the loader never reads choose the check: the
// page, the window identifier it has, the control the user changed (none: a pass over the
// page), whether constraint messages are on and how the user answers a question.
#include "constraints/constraint_engine.h"
#include "constraints/feature_lookup.h"
#include "constraints/hint_areas.h"
#include "constraints/page_records.h"
#include "settings/constraint_table.h"
#include "settings/installed_option_tables.h"
#include "settings/module_state.h"

#include "t610_tables.h"

#include <page_template_ids.h>
#include <temp_root.h>

#include <common/doc_settings_defaults.h>
#include <qd/platform.h>
#include <qd/user_control.h>

#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr int kPages[] = {IDD_BASICS,     IDD_LAYOUT,  IDD_WATERMARK, IDD_CONFIGURE,
                          IDD_COVER_PAGE, IDD_QUALITY, IDD_SETTINGS};

struct Machine {
    Machine() {
        qdtest::LoadT610Tables();
        templates =
            LoadLibraryW(qd::WindowsPathFromHost(qdtest::DriverDir() + "/QDDLGRES.DLL").c_str());
        if (!templates)
            abort();
        SetImageModule(
            LoadLibraryW(qd::WindowsPathFromHost(qdtest::DriverDir() + "/QDIMAGES.DLL").c_str()));
        SetPageRecordsReader([](HWND page, PageRecords* records) -> BOOL {
            auto* own = reinterpret_cast<PageRecords*>(GetWindowLongPtrW(page, DWLP_USER));
            if (own)
                *records = *own;
            return own != nullptr;
        });
    }
    qdtest::TempRoot root;
    HMODULE templates = nullptr;
};

INT_PTR CALLBACK PageProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// The controls of constrained features that stand on the page.
std::vector<int32_t> FeatureControls(HWND page) {
    std::vector<int32_t> controls;
    for (const FeatureRow* row = FeatureTable; row->keyword[0]; ++row) {
        for (const RadioOption& button : row->table.radio)
            if (GetDlgItem(page, button.control))
                controls.push_back(button.control);
        if (row->controls[0] && GetDlgItem(page, row->controls[0]))
            controls.push_back(row->controls[0]);
    }
    return controls;
}

// The window identifier: none, the page's own template id, or one of the ids the feature
// table names.
LONG_PTR WindowId(uint32_t choice, int templateId) {
    if (choice % 3 == 0)
        return 0;
    if (choice % 3 == 1)
        return templateId;
    const FeatureRow& row = FeatureTable[(choice / 3) % kFeatureRowCount];
    return row.pages[(choice / 3 / kFeatureRowCount) % kFeaturePageSlots];
}

void Check(HMODULE templates, const qd::ConstraintFileHeader& choices) {
    DocSettings settings;
    InitDocSettingsDefaults(&settings);
    DeviceOptions options = DefaultDeviceOptions;
    options.DisplayConstMsg = static_cast<uint16_t>(choices.reserved2 & 1);
    PageRecords records{&settings, &options};
    int templateId = kPages[choices.reserved0 % std::size(kPages)];
    HWND page = CreateDialogParamW(templates, MAKEINTRESOURCEW(templateId), nullptr, PageProc, 0);
    if (!page)
        abort();
    SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(&records));
    SetWindowLongPtrW(page, GWLP_ID, WindowId(choices.reserved0 / 8, templateId));
    HWND tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, page, nullptr,
                                   nullptr, nullptr);
    MeasureHintAreas(page);
    qd::AnswerMessageBoxes({choices.reserved3 & 1 ? IDNO : IDYES});
    std::vector<int32_t> controls = FeatureControls(page);
    uint32_t target = static_cast<uint32_t>(templateId) << 16;
    if (choices.reserved1 && !controls.empty())
        target = static_cast<uint32_t>(controls[(choices.reserved1 - 1) % controls.size()]);
    OnConstrainedControlChange(0, page, tooltip, target);
    qd::ResetUserInterface();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Machine machine;
    if (size > UINT32_MAX)
        return 0;
    std::vector<BYTE> bytes(data, data + size);
    FileBlock file{bytes.data(), static_cast<DWORD>(bytes.size())};
    qd::ConstraintFileHeader header{};
    LoadConstraintBlock(file, &header);
    qd::ConstraintFileHeader choices{};
    std::memcpy(&choices, data, size < sizeof choices ? size : sizeof choices);
    ResetConstraintEngine();
    Check(machine.templates, choices);
    FreeConstraintTable();
    return 0;
}
