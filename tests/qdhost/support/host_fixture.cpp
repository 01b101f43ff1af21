/*
 * Runs qdhost as its own program on the test's state root, then has the test's own platform drop
 * what it had cached so that winspool calls made here read what the program wrote. The printer
 * readers open "T610" for use through a handle held for one scope, and PrinterData answers an
 * empty vector when the value is missing or cannot be read.
 */
#include "host_fixture.h"

#include <qd/platform.h>
#include <qd/spooler_control.h>

#include <cstring>
#include <filesystem>

namespace qdtest {
namespace {

// A failed open fails the test through EXPECT_TRUE instead of throwing; the handle is closed when
// the object leaves its scope.
class OpenPrinter {
public:
    OpenPrinter() {
        PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ACCESS_USE};
        EXPECT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"T610"), &handle, &defaults));
    }
    ~OpenPrinter() { ClosePrinter(handle); }
    HANDLE handle = nullptr;
};

} // namespace

ProgramRun HostTest::Run(const std::vector<std::string>& arguments, const std::string& input) {
    ProgramRun run = RunQdhost(arguments, root.path(), input);
    qd::ResetProcessState();
    return run;
}

void HostTest::Install(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"install", "T610"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ProgramRun run = Run(command);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
}

std::vector<BYTE> HostTest::PrinterData(const char16_t* value) {
    OpenPrinter printer;
    DWORD needed = 0, type = 0;
    LPWSTR name = const_cast<LPWSTR>(value);
    // The first call only asks for the size, so any answer but ERROR_MORE_DATA, such as a missing
    // value, gives an empty result.
    if (GetPrinterDataW(printer.handle, name, &type, nullptr, 0, &needed) != ERROR_MORE_DATA)
        return {};
    std::vector<BYTE> data(needed);
    if (GetPrinterDataW(printer.handle, name, &type, data.data(), needed, &needed) != ERROR_SUCCESS)
        return {};
    return data;
}

std::vector<BYTE> HostTest::PrinterInfo() {
    OpenPrinter printer;
    DWORD needed = 0;
    // This call only fills needed, so its result is not checked; the second call is.
    GetPrinterW(printer.handle, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    EXPECT_TRUE(GetPrinterW(printer.handle, 2, buffer.data(), needed, &needed));
    return buffer;
}

std::vector<std::string> HostTest::Texts(const std::vector<BYTE>& multiText) {
    // Bytes are read in pairs as UTF-16 units. The loop stops at an empty text or at the end, so
    // "a\0bc\0\0" gives {"a", "bc"}.
    std::u16string all(multiText.size() / 2, u'\0');
    std::memcpy(all.data(), multiText.data(), all.size() * 2);
    std::vector<std::string> texts;
    for (size_t at = 0; at < all.size() && all[at];) {
        size_t end = all.find(u'\0', at);
        texts.push_back(qd::ToUtf8(all.substr(at, end - at)));
        at = end + 1;
    }
    return texts;
}

std::vector<std::string> HostTest::SpoolFiles() {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    // The folder is taken from job 1's spool path. Only ".SPL" files are listed, and a missing
    // folder gives an empty list.
    fs::path folder = fs::path(qd::JobSpoolFile(1)).parent_path();
    if (fs::exists(folder))
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".SPL")
                files.push_back(entry.path().filename().string());
    return files;
}

} // namespace qdtest
