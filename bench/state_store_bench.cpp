// The persisted state of the platform: one Save of the favourites dialog with a full list
// (30 shared and 30 personal favourites and their order: the favourites' 117 values in the
// printer data and in the user's key), and one value written into a printer's data or a
// user's key that holds no favourites or 30 of them. A write should cost what it changes,
// so the two one-value writes should cost alike. A process's first read of a user's hive of
// 100,000 keys, from its snapshot or from as many journal lines, should cost time in
// proportion to the files (well under a second), and a hand-made file of deep or wide
// structure (a journal line of 16 MiB of nested arrays, one of 32 MiB of "[", a drivers' list
// of 16 MiB of "[" or of millions of dependent files, a printer's data or a user's key of 64
// MiB of small values or texts) memory within a small factor of its bytes: peak_MB is what a
// process that reads it grows by. Each but the hand-made files runs alone and with a second process
// writing into the same printer's data and user's key all the while (writers:1), as the
// stores are shared by processes.
#include <easyset_list.h>
#include <easyset_save.h>
#include <value_store.h>

#include <spooled_printer.h>
#include <temp_root.h>

#include <common/bounded_text.h>
#include <common/doc_settings_defaults.h>
#include <machine/journal_lines.h>

#include <qd/kernel_control.h>
#include <qd/persistence.h>
#include <qd/platform.h>
#include <windows.h>
#include <winspool.h>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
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
    const std::string& path() const { return root.path(); }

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

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    Require(out.good(), "write");
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The resident memory of this process now, in KiB.
long ResidentKiB() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What a process that starts from the files grows by at its peak while it reads them, in MB:
// a child that starts with what this process holds once its state is dropped.
double ReadPeakMB(const std::function<void()>& read) {
    qd::ResetProcessState();
    malloc_trim(0);
    long start = ResidentKiB();
    pid_t child = fork();
    if (child == 0) {
        read();
        _exit(0);
    }
    int status = 0;
    rusage usage = {};
    Require(child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status),
            "reading process");
    return static_cast<double>(usage.ru_maxrss - start) / 1024;
}

std::string UserHive(const Machine& machine) {
    return machine.path() + "/registry/users/" + qd::StateFileName(qd::CurrentUser());
}

// A user's hive of this many keys below "Software", from a snapshot that holds them or from
// as many journal lines that create them after an empty snapshot.
void MakeWideHive(const Machine& machine, int keys, bool fromJournal) {
    auto key = [](int i) { return R"("Software\\K)" + std::to_string(i) + '"'; };
    std::string snapshot = R"({"format":1,"root":{"name":"","written":0,"values":[],"keys":[)";
    std::string journal;
    if (fromJournal) {
        snapshot += "]}}";
        journal = qd::machine::JournalLine(qd::machine::JournalHeader(&snapshot));
        for (int i = 0; i < keys; ++i)
            journal += qd::machine::JournalLine(R"({"op":"createKey","key":)" + key(i) +
                                                R"(,"written":1})");
    } else {
        snapshot += R"({"name":"Software","written":1,"values":[],"keys":[)";
        for (int i = 0; i < keys; ++i)
            snapshot += std::string(i ? "," : "") + R"({"name":"K)" + std::to_string(i) +
                        R"(","written":1,"values":[],"keys":[]})";
        snapshot += "]}]}}";
    }
    std::filesystem::create_directories(machine.path() + "/registry/users");
    WriteFile(UserHive(machine) + ".json", snapshot);
    std::filesystem::remove(UserHive(machine) + ".journal");
    if (fromJournal)
        WriteFile(UserHive(machine) + ".journal", journal);
}

void OpenLastKey(int keys) {
    HKEY key = nullptr;
    std::u16string path = u"Software\\K" + qd::ToUtf16(std::to_string(keys - 1));
    Require(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS,
            "open");
    RegCloseKey(key);
}

// A process's first read of a user's hive of many keys: from its snapshot (form 0) or from
// journal lines (form 1).
void BM_WideHiveRead(benchmark::State& state) {
    Machine machine;
    int keys = static_cast<int>(state.range(0));
    MakeWideHive(machine, keys, state.range(1));
    SecondWriter writer(state.range(2));
    for (auto _ : state) {
        qd::ResetProcessState();
        OpenLastKey(keys);
    }
    state.counters["peak_MB"] = ReadPeakMB([&] { OpenLastKey(keys); });
}
BENCHMARK(BM_WideHiveRead)
    ->ArgsProduct({{100000}, {0, 1}, {0, 1}})
    ->ArgNames({"keys", "journal", "writers"})
    ->Unit(benchmark::kMillisecond);

// A list of many small values, {"name":"v0","type":0,"data":""} onwards, of about `bytes`.
std::string SmallValues(size_t bytes) {
    std::string values;
    for (int i = 0; values.size() < bytes; ++i)
        values += std::string(i ? "," : "") + R"({"name":"v)" + std::to_string(i) +
                  R"(","type":0,"data":""})";
    return values;
}

// A hand-made file: where it lies in the state root, and its bytes made from the printer's
// files as installed.
struct HandMadeFile {
    std::string file;
    std::function<std::string(const std::string& journal, const std::string& snapshot)> bytes;
};

std::vector<HandMadeFile> HandMadeFiles(const Machine& machine) {
    std::string printers = machine.path() + "/spool/printers/" + qd::StateFileName(kPrinter);
    std::string drivers = machine.path() + "/spool/drivers.json";
    std::string driver =
        R"({"format":1,"items":[{"name":"T610 PostScript","environment":"Windows x64",)"
        R"("driverFile":"QDRENDU.DLL","dataFile":"QDDEVCAP.VPD","configFile":"QDUIPLUG.DLL",)"
        R"("helpFile":"","monitor":"","defaultDatatype":"RAW","version":3,"dependentFiles":[)";
    constexpr size_t kSixteenMiB = 16 << 20;
    return {
        {printers + ".journal",
         [](const std::string& journal, const std::string&) {
             return journal +
                    qd::machine::JournalLine(std::string(8 << 20, '[') + std::string(8 << 20, ']'));
         }},
        {printers + ".journal",
         [](const std::string& journal, const std::string&) {
             return journal + qd::machine::JournalLine(std::string(32 << 20, '['));
         }},
        {drivers,
         [](const std::string&, const std::string&) { return std::string(kSixteenMiB - 1, '['); }},
        {drivers,
         [driver](const std::string&, const std::string&) {
             std::string list = driver + R"("")";
             while (list.size() + 8 < kSixteenMiB)
                 list += R"(,"")";
             return list + "]}]}";
         }},
        {printers + ".json",
         [](const std::string&, const std::string& snapshot) {
             size_t data = snapshot.find(R"("data": [])");
             Require(data != std::string::npos, "printer data");
             return snapshot.substr(0, data) + R"("data": [)" + SmallValues(64 << 20) + "]" +
                    snapshot.substr(data + 10);
         }},
        {UserHive(machine) + ".json",
         [](const std::string&, const std::string&) {
             return R"({"format":1,"root":{"name":"","written":0,"keys":[],"values":[)" +
                    SmallValues(64 << 20) + "]}}";
         }},
        {UserHive(machine) + ".json",
         [](const std::string&, const std::string&) {
             std::string hive = R"({"format":1,"root":{"name":"","written":0,"keys":[],"values":[)";
             hive += R"("")";
             while (hive.size() < (64 << 20))
                 hive += R"(,"")";
             return hive + "]}}";
         }},
    };
}

// A hand-made file read by a process that starts anew, which asks for the printer's driver
// and opens the user's key of the printer: of deep structure, a printer journal's whole last
// line of 16 MiB of nested arrays (kind 0) or of 32 MiB of "[" (kind 1), which the printer is
// read up to and set aside for, or a drivers' list of 16 MiB of "[" (kind 2); of wide
// structure, a drivers' list of 16 MiB whose one driver names millions of dependent files
// "" (kind 3), a printer's snapshot whose data holds 64 MiB of small values (kind 4), a user's
// hive whose root key holds as many (kind 5) or 64 MiB of texts "" among its values (kind 6).
// All but kinds 0 and 1 are refused.
void BM_HandMadeFileRead(benchmark::State& state) {
    Machine machine;
    HandMadeFile made = HandMadeFiles(machine)[state.range(0)];
    std::string printers = machine.path() + "/spool/printers/" + qd::StateFileName(kPrinter);
    std::string journal = ReadFile(printers + ".journal");
    std::string snapshot = ReadFile(printers + ".json");
    std::string bytes = made.bytes(journal, snapshot);
    std::filesystem::create_directories(machine.path() + "/registry/users");
    auto read = [&] {
        HANDLE printer = nullptr;
        DWORD needed = 0;
        if (OpenPrinterW(const_cast<LPWSTR>(kPrinter), &printer, nullptr)) {
            GetPrinterDriverW(printer, nullptr, 3, nullptr, 0, &needed);
            ClosePrinter(printer);
        }
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kUserKey, 0, KEY_READ, &key) == ERROR_SUCCESS)
            RegCloseKey(key);
    };
    auto damage = [&] {
        WriteFile(printers + ".journal", journal);
        WriteFile(printers + ".json", snapshot);
        std::filesystem::remove(printers + ".journal.damaged");
        WriteFile(made.file, bytes);
    };
    for (auto _ : state) {
        state.PauseTiming();
        damage();
        qd::ResetProcessState();
        state.ResumeTiming();
        read();
    }
    damage();
    state.counters["peak_MB"] = ReadPeakMB(read);
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / (1 << 20);
}
BENCHMARK(BM_HandMadeFileRead)->DenseRange(0, 6)->ArgName("kind")->Unit(benchmark::kMillisecond);

} // namespace
