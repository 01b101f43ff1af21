// A store kept as a snapshot and a journal, through either of its users (a user's registry
// key or a printer's data), for the tests of the stores: writes, reads and the files.
#pragma once

#include "spooler_fixture.h"

#include <machine/journal_lines.h>
#include <qd/persistence.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace qdtest {

inline const char16_t kKey[] = u"Software\\BRELIX QUENTAR\\T610 PS";
inline const std::vector<BYTE> kMissing = {0xEE};

enum class Store { kUserKey, kPrinterData };

// Runs `check` in a child process that starts from the files alone, as another process
// does; true when the check held there.
inline bool HoldsInAnotherProcess(const std::function<bool()>& check) {
    pid_t child = fork();
    if (child == 0) {
        qd::ResetProcessState();
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

inline std::vector<BYTE> PatternBytes(size_t size, int seed) {
    std::vector<BYTE> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<BYTE>(i * 31 + seed * 7);
    return bytes;
}

class JournaledStoreTest : public SpoolerTest, public ::testing::WithParamInterface<Store> {
protected:
    void SetUp() override {
        SpoolerTest::SetUp();
        OpenStore();
    }

    void TearDown() override {
        if (key)
            RegCloseKey(key);
        SpoolerTest::TearDown();
    }

    void OpenStore() {
        admin = Open(PRINTER_ALL_ACCESS);
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
    }

    // Drops every cached state, as a restart of the process would.
    void Restart() {
        qd::ResetProcessState();
        opened.clear();
        key = nullptr;
        OpenStore();
    }

    bool UserKey() const { return GetParam() == Store::kUserKey; }

    // Whether the store's files can be read, as a process that starts anew finds them.
    bool Readable() {
        qd::ResetProcessState();
        opened.clear();
        key = nullptr;
        if (!UserKey())
            return Open(PRINTER_ACCESS_USE) != nullptr;
        HKEY opened = nullptr;
        LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &opened);
        if (opened)
            RegCloseKey(opened);
        return result == ERROR_SUCCESS;
    }

    // Rewrites the journal's last change, `from` in its text made `to`, with its checksum.
    void RewriteLastChange(const std::string& from, const std::string& to) {
        std::string journal = ReadHostFile(Journal());
        size_t start = journal.rfind('\n', journal.size() - 2) + 1;
        std::string text = journal.substr(start + 17, journal.size() - start - 18);
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, from.size(), to);
        WriteHostFile(Journal(), journal.substr(0, start) + qd::machine::JournalLine(text));
    }

    std::string Base() const {
        return UserKey() ? root.path() + "/registry/users/" + qd::StateFileName(qd::CurrentUser())
                         : root.path() + "/spool/printers/" + qd::StateFileName(kPrinter);
    }
    std::string Snapshot() const { return Base() + ".json"; }
    std::string Journal() const { return Base() + ".journal"; }

    DWORD Set(const std::u16string& name, const std::vector<BYTE>& data) {
        if (UserKey())
            return RegSetValueExW(key, name.c_str(), 0, REG_BINARY, data.data(),
                                  static_cast<DWORD>(data.size()));
        return SetData(admin, name.c_str(), REG_BINARY, data);
    }

    DWORD Delete(const std::u16string& name) {
        if (UserKey())
            return RegDeleteValueW(key, name.c_str());
        return DeletePrinterDataW(admin, const_cast<LPWSTR>(name.c_str()));
    }

    // The value's bytes, or kMissing.
    std::vector<BYTE> Get(const std::u16string& name) {
        if (!UserKey())
            return GetData(admin, name.c_str());
        DWORD size = 0;
        if (RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, &size))
            return kMissing;
        std::vector<BYTE> data(size);
        if (RegQueryValueExW(key, name.c_str(), nullptr, nullptr, data.data(), &size))
            return kMissing;
        return data;
    }

    // The values' names in the order the store enumerates them.
    std::vector<std::u16string> Names() {
        std::vector<std::u16string> names;
        for (DWORD index = 0;; ++index) {
            WCHAR name[64];
            BYTE data[4096];
            DWORD length = 64, nameBytes = 0, dataSize = sizeof data, type = 0;
            DWORD result = UserKey() ? RegEnumValueW(key, index, name, &length, nullptr, &type,
                                                     data, &dataSize)
                                     : EnumPrinterDataW(admin, index, name, sizeof name, &nameBytes,
                                                        &type, data, sizeof data, &dataSize);
            if (result != ERROR_SUCCESS)
                return names;
            names.push_back(name);
        }
    }

    HKEY key = nullptr;
    HANDLE admin = nullptr;
};

} // namespace qdtest
