// The settings library's hot calls with the T610 data files of the build: one check of the
// constraint engine with the whole T610 rule set on the Basics page (goal: under 50 us), both
// as the user's change of a control and as a pass over the page, and loading the capability
// file through the library's own export (goal: under 1 ms). Each reports its time per call.
#include "constraints/constraint_engine.h"
#include "constraints/hint_areas.h"
#include "constraints/page_records.h"
#include "settings/cap_loader.h"
#include "settings/constraint_table.h"
#include "settings/installed_option_tables.h"
#include "settings/module_state.h"

#include <page_control_ids.h>
#include <page_template_ids.h>
#include <temp_root.h>

#include <common/doc_settings_defaults.h>
#include <common/function_cast.h>
#include <qd/gdi_control.h>
#include <qd/platform.h>
#include <qd/user_control.h>

#include <benchmark/benchmark.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

std::string DriverFile(const char* name) {
    return qdtest::DriverDir() + "/" + name;
}

// The records of the page, found through its window data as the page frame finds them.
BOOL RecordsOfWindowData(HWND page, PageRecords* records) {
    auto* own = reinterpret_cast<PageRecords*>(GetWindowLongPtrW(page, DWLP_USER));
    if (own)
        *records = *own;
    return own != nullptr;
}

INT_PTR CALLBACK PageProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// The Basics page made from the deliverable's template over default records, with the T610
// capability tables and rule file loaded as at attach.
class BasicsPage {
public:
    BasicsPage() {
        std::string caps = qdtest::ReadHostFile(DriverFile("QDDEVCAP.VPD"));
        LoadDevCapImage(qd::CapImage{reinterpret_cast<const uint8_t*>(caps.data()),
                                     static_cast<uint32_t>(caps.size())},
                        &PaperTable);
        std::string rules = qdtest::ReadHostFile(DriverFile("QDCSDATA.VPD"));
        rules_.assign(rules.begin(), rules.end());
        FileBlock file{rules_.data(), static_cast<DWORD>(rules_.size())};
        qd::ConstraintFileHeader header{};
        LoadConstraintBlock(file, &header);
        ResetConstraintEngine();
        InitDocSettingsDefaults(&settings_);
        options_ = DefaultDeviceOptions;
        SetPageRecordsReader(RecordsOfWindowData);
        images_ = LoadLibraryW(qd::WindowsPathFromHost(DriverFile("QDIMAGES.DLL")).c_str());
        SetImageModule(images_);
        templates_ = LoadLibraryW(qd::WindowsPathFromHost(DriverFile("QDDLGRES.DLL")).c_str());
        page = CreateDialogParamW(templates_, MAKEINTRESOURCEW(IDD_BASICS), nullptr, PageProc, 0);
        SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(&records_));
        tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, page, nullptr,
                                  nullptr, nullptr);
        MeasureHintAreas(page);
    }
    ~BasicsPage() {
        qd::ResetUserInterface();
        FreeConstraintTable();
        FreeLibrary(templates_);
        SetImageModule(nullptr);
        FreeLibrary(images_);
    }
    BasicsPage(const BasicsPage&) = delete;
    BasicsPage& operator=(const BasicsPage&) = delete;

    HWND page = nullptr;
    HWND tooltip = nullptr;

private:
    qdtest::TempRoot root_;
    std::vector<BYTE> rules_;
    DocSettings settings_;
    DeviceOptions options_;
    PageRecords records_{&settings_, &options_};
    HMODULE templates_ = nullptr;
    HMODULE images_ = nullptr;
};

// Checks with the target over and over; the draw journal that the window layer keeps for the
// tests is emptied after each.
void RunChecks(benchmark::State& state, uint32_t target) {
    BasicsPage basics;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            OnConstrainedControlChange(0, basics.page, basics.tooltip, target));
        qd::ClearDrawJournal();
    }
    state.counters["rules"] = static_cast<double>(Constraints.header.ruleCount);
}

// The check after the user picks a paper size.
void BM_ConstraintCheck(benchmark::State& state) {
    RunChecks(state, IDC_PAPER_SIZE);
}
BENCHMARK(BM_ConstraintCheck)->Unit(benchmark::kMicrosecond);

// The pass when the page is set up or refreshed.
void BM_ConstraintPagePass(benchmark::State& state) {
    RunChecks(state, uint32_t{IDD_BASICS} << 16);
}
BENCHMARK(BM_ConstraintPagePass)->Unit(benchmark::kMicrosecond);

// LoadDevCapBin of QDUIPROC.DLL, reading QDDEVCAP.VPD beside it into the library's tables.
void BM_LoadCapabilityFile(benchmark::State& state) {
    qdtest::TempRoot root;
    HMODULE library = LoadLibraryW(qd::WindowsPathFromHost(DriverFile("QDUIPROC.DLL")).c_str());
    using LoadFunction = void(WINAPI*)(HINSTANCE, void*);
    auto load = FunctionCast<LoadFunction>(GetProcAddress(library, "LoadDevCapBin"));
    if (!load) {
        state.SkipWithError("QDUIPROC.DLL has no LoadDevCapBin");
        return;
    }
    for (auto _ : state)
        load(library, nullptr);
    FreeLibrary(library);
}
BENCHMARK(BM_LoadCapabilityFile)->Unit(benchmark::kMicrosecond);

} // namespace
