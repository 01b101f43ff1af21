// The persisted state of the platform: one Save of the favourites dialog with a full list
// (30 shared and 30 personal favourites and their order: the favourites' 117 values in the
// printer data and in the user's key), and one value written into a printer's data or a
// user's key that holds no favourites or 30 of them. A write should cost what it changes,
// so the two one-value writes should cost alike. Each runs alone and with a second process
// writing into the same printer's data and user's key all the while (writers:1), as the
// stores are shared by processes.
#include <easyset_list.h>
#include <easyset_save.h>
#include <value_store.h>

#include <spooled_printer.h>
#include <temp_root.h>

#include <common/bounded_text.h>
#include <common/doc_settings_defaults.h>

#include <qd/platform.h>
#include <windows.h>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char16_t* const kPrinter = qdtest::kSpooledPrinterName;
const char16_t kUserKey[] = u"Software\\BRELIX QUENTAR\\T610 PS";

void Require(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(what);
}

// A fresh state root with the driver installed and the printer added.
class Machine {
public:
    Machine() { Require(printer.handle() != nullptr, "printer"); }

private:
    qdtest::TempRoot root;
    qdtest::SpooledPrinter printer;
};

// A second process writing one value into the printer's data and one into the user's key,
// in turn, for as long as it lives.
class SecondWriter {
public:
    explicit SecondWriter(bool wanted) {
        if (wanted && (child_ = fork()) == 0)
            Write();
    }
    ~SecondWriter() {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
    }
    SecondWriter(const SecondWriter&) = delete;
    SecondWriter& operator=(const SecondWriter&) = delete;

private:
    [[noreturn]] static void Write() {
        qd::ResetProcessState();
        PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
        HANDLE printer = nullptr;
        HKEY key = nullptr;
        if (!OpenPrinterW(const_cast<LPWSTR>(kPrinter), &printer, &defaults) ||
            RegCreateKeyExW(HKEY_CURRENT_USER, kUserKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr) != ERROR_SUCCESS)
            _exit(1);
        std::vector<BYTE> value(1024);
        for (;; ++value[0]) {
            SetPrinterDataW(printer, const_cast<LPWSTR>(u"SecondWriter"), REG_BINARY, value.data(),
                            DWORD(value.size()));
            RegSetValueExW(key, u"SecondWriter", 0, REG_BINARY, value.data(), DWORD(value.size()));
        }
    }

    pid_t child_ = -1;
};

// A list of as many favourites of each kind as a blob holds.
class FullList {
public:
    FullList() : list(CreateEasySetList()) {
        for (int32_t kind : {kEasySetShared, kEasySetPersonal}) {
            for (uint32_t i = 0; i < kEasySetSlots; ++i) {
                EasySetRecord record = {};
                SetEasySetHeader(&record);
                CopyBoundedText(record.Name, ("Favourite " + std::to_string(i)).c_str());
                record.ApplyFlags = kApplyEverything;
                record.Settings = BuiltInDocSettings;
                record.Settings.Copies = static_cast<uint16_t>(i + 1);
                Require(AppendEasySet(list, &record, kind) != nullptr, "favourite");
            }
        }
    }
    ~FullList() { FreeEasySetList(list); }
    FullList(const FullList&) = delete;
    FullList& operator=(const FullList&) = delete;

    EasySetList* list;
};

// What the favourites dialog writes when the user saves.
void Save(const EasySetList* list) {
    Require(SavePersonalEasySets(list, kMakerName, kPrinter) &&
                SaveSharedEasySets(list, kPrinter) && SaveEasySetOrder(list, kMakerName, kPrinter),
            "save");
}

void BM_FavouritesSave(benchmark::State& state) {
    Machine machine;
    FullList full;
    SecondWriter writer(state.range(0));
    for (auto _ : state)
        Save(full.list);
}
BENCHMARK(BM_FavouritesSave)->Arg(0)->Arg(1)->ArgName("writers")->Unit(benchmark::kMillisecond);

// One 1024-byte value written again and again into the printer's data, with the printer
// holding no favourites (argument 0) or a full list.
void BM_PrinterDataWrite(benchmark::State& state) {
    Machine machine;
    FullList full;
    if (state.range(0))
        Save(full.list);
    SecondWriter writer(state.range(1));
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    Require(OpenPrinterW(const_cast<LPWSTR>(kPrinter), &printer, &defaults), "open");
    std::vector<BYTE> value(1024);
    for (auto _ : state) {
        ++value[0];
        Require(SetPrinterDataW(printer, const_cast<LPWSTR>(u"CustomPaperData"), REG_BINARY,
                                value.data(), DWORD(value.size())) == ERROR_SUCCESS,
                "set");
    }
    ClosePrinter(printer);
}
BENCHMARK(BM_PrinterDataWrite)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"favourites", "writers"})
    ->Unit(benchmark::kMicrosecond);

// The same in the user's key of the printer, beside the personal favourites.
void BM_RegistryValueWrite(benchmark::State& state) {
    Machine machine;
    FullList full;
    if (state.range(0))
        Save(full.list);
    SecondWriter writer(state.range(1));
    HKEY key = nullptr;
    Require(RegCreateKeyExW(HKEY_CURRENT_USER, kUserKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr) == ERROR_SUCCESS,
            "key");
    std::vector<BYTE> value(1024);
    for (auto _ : state) {
        ++value[0];
        Require(RegSetValueExW(key, u"WaterMark1", 0, REG_BINARY, value.data(),
                               DWORD(value.size())) == ERROR_SUCCESS,
                "set");
    }
    RegCloseKey(key);
}
BENCHMARK(BM_RegistryValueWrite)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"favourites", "writers"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
