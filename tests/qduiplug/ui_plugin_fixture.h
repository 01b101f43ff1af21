// The user-interface plug-in in a driver folder of a fresh state root: QDUIPLUG with QDDLGRES,
// QDIMAGES, QDUIPROC (the real one, or a stand-in whose page procedures exist) and the T610
// data files, a printer "T610 PS" of a driver that names them, the print processor QDPRPROC
// installed, and the host's driver with the plug-in loaded.
#pragma once

#include <driver_ui.h>
#include <temp_root.h>
#include <vpdc.h>

#include <common/page_data_block.h>

#include <qd/kernel_control.h>
#include <qd/platform.h>

#include <gtest/gtest.h>
#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace qdtest {

inline constexpr char16_t kPrinterName[] = u"T610 PS";

class UiPluginTest : public RootedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies a host file into the driver folder, under another name when given.
    static void Install(const std::string& hostFile, const std::string& as = "");
    static void RemoveFromDriverFolder(const std::string& name);
    // Puts the stand-in QDUIPROC with the page procedures in place of the real one.
    static void UsePageProcedures();
    // Puts a capability file compiled from these sections beside the plug-in; a source that
    // shows how the reader bounds a file is compiled with the format checks alone.
    static void UseCapabilitySource(std::initializer_list<nlohmann::json> sections,
                                    vpdc::CapChecks checks = vpdc::CapChecks::Readers);

    // Loads the plug-in under the host's driver (after the files it needs are in place).
    void Load(qdhost::InstallableOptions options = {});
    IPrintOemUI* Plugin() const { return driver->plugin(); }
    // A fresh plug-in object of the loaded module.
    IPrintOemUI* NewPlugin() const;

    // The entries of a DeviceCapabilities answer, after asking for their count.
    template <typename Entry>
    std::vector<Entry> CapabilityEntries(WORD index, HRESULT expected = S_OK) const {
        DWORD count = 0;
        EXPECT_EQ(driver->DeviceCapabilities(index, nullptr, 0, &count), expected);
        std::vector<Entry> entries(count);
        DWORD written = 0;
        EXPECT_EQ(driver->DeviceCapabilities(index, entries.data(), 0, &written), expected);
        EXPECT_EQ(written, count);
        return entries;
    }

    // The printer's data value as stored; {0xEE} when it cannot be read.
    static std::vector<BYTE> Value(const char16_t* name, DWORD* type = nullptr);
    static bool HasValue(const char16_t* name);
    static void SetValue(const char16_t* name, DWORD type, const std::vector<BYTE>& data);
    static std::u16string PrintProcessor();

    std::unique_ptr<qdhost::PsDriverUi> driver;
};

// A tree call the driver would make: its driver items, room for the plug-in's, and a heap.
class TreeCall {
public:
    TreeCall(IPrintOemUI* plugin, DWORD mode, std::vector<OPTITEM> driverItems,
             DocSettings* record = nullptr, HANDLE printer = nullptr);
    ~TreeCall();
    TreeCall(const TreeCall&) = delete;
    TreeCall& operator=(const TreeCall&) = delete;

    // Both CommonUIProp calls, the first for the count; the second's result.
    HRESULT Build();
    // The tree's callback with a parameter as the framework (driver call) or a page gives it.
    LONG DriverCall(WORD reason, OPTITEM* current = nullptr, ULONG_PTR userData = 0x5A5A);
    LONG PageCall(WORD reason, PageCallbackBlock* pages);

    OEMCUIPPARAM param = {};
    std::vector<OPTITEM> items;
    DWORD driverCount;
    OEMUIOBJ object = {sizeof(OEMUIOBJ), nullptr};

private:
    IPrintOemUI* plugin_;
    DWORD mode_;
};

// A sheet function that records its calls: it answers kRecordedGroup for an inserted group and
// kRecordedPage + n for the n-th call when that adds a page (the page is destroyed), else 1.
struct SheetCall {
    HANDLE sheet;
    UINT function;
    LPARAM lParam1;
    LPARAM lParam2;
    INSERTPSUIPAGE_INFO insert;
};
inline constexpr LONG_PTR kRecordedGroup = 0x30000;
inline constexpr LONG_PTR kRecordedPage = 0x40000;
extern std::vector<SheetCall> SheetCalls;
LONG_PTR CALLBACK RecordingSheetFunction(HANDLE sheet, UINT function, LPARAM lParam1,
                                         LPARAM lParam2);

// An OPTITEM of the driver's tree.
OPTITEM DriverItem(BYTE level, LPCWSTR name, BYTE dmPubId = 0);
// An item name that is a driver string resource.
inline LPCWSTR ResourceName(WORD id) {
    return reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(id));
}

} // namespace qdtest
