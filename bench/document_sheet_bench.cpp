// Opening the document property sheet of an installed T610 printer through the host's driver
// and the interface plug-in, with every page built: the person shows each page in turn, then
// cancels. Reports the time per opened sheet and the number of pages.
#include <driver_ui.h>

#include "installed_printer.h"

#include <qd/user_control.h>

#include <benchmark/benchmark.h>

#include <commctrl.h>

namespace {

int PageCount(HWND sheet) {
    HWND tab = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    return static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
}

void BM_DocumentSheet(benchmark::State& state) {
    qdbench::TheMachine();
    std::string error;
    auto ui = qdhost::PsDriverUi::Load(u"QDUIPLUG.DLL", {qdbench::kPrinter, {}}, error);
    qdhost::DevModeBuffer devmode = ui ? ui->DefaultDevMode(error) : qdhost::DevModeBuffer{};
    if (devmode.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    int pages = 0;
    qd::OnPropertySheet([&](HWND sheet) {
        pages = PageCount(sheet);
        for (int i = 0; i < pages; ++i)
            qd::ChooseSheetPage(sheet, i);
        SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    for (auto _ : state) {
        if (ui->DocumentSheet(devmode).result != CPSUI_CANCEL) {
            state.SkipWithError("the sheet did not end with Cancel");
            break;
        }
    }
    qd::ResetUserInterface();
    state.counters["pages"] = pages;
}
BENCHMARK(BM_DocumentSheet)->Unit(benchmark::kMillisecond);

} // namespace
