// A machine with one T610 printer for the favourites and watermark stores: raw access to
// the printer's data and to the user's key of the printer, as a test reads and damages
// them, and a restart of the process.
#pragma once

#include <spooler_fixture.h>

#include <easyset_list.h>
#include <easyset_store.h>
#include <value_store.h>

#include <common/bounded_text.h>
#include <common/doc_settings_defaults.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace qdtest {

inline constexpr char16_t kUserKey[] = u"Software\\BRELIX QUENTAR\\T610 PS";

using StoredValues = std::vector<std::vector<BYTE>>;

// The three lists a Save of both kinds writes, value for value: the 117 values of each kind's
// favourites, and the order's 50 entries and its count.
struct StoredLists {
    StoredValues shared, personal, order;
    bool operator==(const StoredLists&) const = default;
};
inline const std::vector<BYTE> kMissing = {0xEE};

// A stored record's bytes, as the stores write them.
template <typename Record> std::vector<BYTE> Bytes(const Record& record) {
    auto* p = reinterpret_cast<const BYTE*>(&record);
    return {p, p + sizeof record};
}

class StoresTest : public SpoolerTest {
protected:
    void SetUp() override {
        SpoolerTest::SetUp();
        admin = Open(PRINTER_ALL_ACCESS);
        ASSERT_NE(admin, nullptr);
    }

    // Drops every cached state, as a restart of the process would.
    void Restart() {
        qd::ResetProcessState();
        opened.clear();
        admin = Open(PRINTER_ALL_ACCESS);
    }

    // A value of the shared (kind 0) or the personal (kind 1) store; kMissing when it
    // cannot be read.
    std::vector<BYTE> Value(int kind, const char16_t* name) {
        if (kind == kEasySetShared)
            return GetData(admin, name);
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kUserKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return kMissing;
        DWORD type = 0, size = 0;
        std::vector<BYTE> data = kMissing;
        if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
            data.resize(size);
            if (RegQueryValueExW(key, name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
                data = kMissing;
        }
        RegCloseKey(key);
        return data;
    }

    void SetValue(int kind, const char16_t* name, DWORD type, const std::vector<BYTE>& data) {
        if (kind == kEasySetShared) {
            ASSERT_EQ(SetData(admin, name, type, data), DWORD(ERROR_SUCCESS));
            return;
        }
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kUserKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExW(key, name, 0, type, data.data(), DWORD(data.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    void DeleteValue(int kind, const char16_t* name) {
        if (kind == kEasySetShared) {
            DeletePrinterDataW(admin, const_cast<LPWSTR>(name));
            return;
        }
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kUserKey, 0, KEY_ALL_ACCESS, &key),
                  ERROR_SUCCESS);
        RegDeleteValueW(key, name);
        RegCloseKey(key);
    }

    // Overwrites the changed bytes of a stored favourites blob in place, in the values
    // "EasySet%03d" of 1024 bytes that hold them.
    void PatchBlob(int kind, size_t offset, const void* bytes, size_t size) {
        auto* source = static_cast<const BYTE*>(bytes);
        for (size_t i = 0; i < size;) {
            size_t at = offset + i, number = at / 1024 + 1;
            char16_t name[16];
            std::u16string text = u"EasySet" + qd::ToUtf16(std::to_string(1000 + number).substr(1));
            std::copy(text.c_str(), text.c_str() + text.size() + 1, name);
            std::vector<BYTE> value = Value(kind, name);
            size_t n = std::min(size - i, 1024 - at % 1024);
            if (std::memcmp(value.data() + at % 1024, source + i, n) != 0) {
                std::memcpy(value.data() + at % 1024, source + i, n);
                SetValue(kind, name, REG_BINARY, value);
            }
            i += n;
        }
    }

    static std::vector<BYTE> Dword(DWORD value) {
        auto* p = reinterpret_cast<const BYTE*>(&value);
        return {p, p + sizeof value};
    }

    // A valid favourite whose settings differ from the defaults in their copies.
    static EasySetRecord Favourite(const char* name, uint16_t copies = 1) {
        EasySetRecord record = {};
        SetEasySetHeader(&record);
        CopyBoundedText(record.Name, name);
        CopyBoundedText(record.Comment, "comment of a favourite");
        record.ApplyFlags = kApplyEverything;
        record.Settings = BuiltInDocSettings;
        record.Settings.Copies = copies;
        return record;
    }

    static EasySetNode* AppendFavourite(EasySetList* list, const char* name, int kind,
                                        uint16_t copies = 1) {
        EasySetRecord record = Favourite(name, copies);
        return AppendEasySet(list, &record, kind);
    }

    // The values of a store named by a pattern with one number, from first to last.
    StoredValues Values(int kind, const char* pattern, unsigned first, unsigned last) {
        StoredValues values;
        for (unsigned i = first; i <= last; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, pattern, i);
            values.push_back(Value(kind, qd::ToUtf16(name).c_str()));
        }
        return values;
    }

    // The 117 values of the stored favourites of a kind.
    StoredValues StoredFavourites(int kind) {
        return Values(kind, "EasySet%03u", 1, kEasySetValues);
    }

    StoredLists AllStored() {
        StoredValues order = Values(kEasySetPersonal, "EasySetOrder%02u", 1, 50);
        order.push_back(Value(kEasySetPersonal, u"EasySetOrderCnt"));
        return {StoredFavourites(kEasySetShared), StoredFavourites(kEasySetPersonal), order};
    }

    // `count` favourites of each kind, named by the word and their number, with comments of
    // its first letter; the personal ones come first in the order.
    static EasySetList* BothKindsList(const char* word, uint32_t count) {
        EasySetList* list = CreateEasySetList();
        for (int kind : {kEasySetPersonal, kEasySetShared})
            for (uint32_t slot = 0; slot < count; ++slot) {
                std::string name = word + std::to_string(kind * 100 + slot);
                EasySetNode* node = AppendFavourite(list, name.c_str(), kind);
                std::memset(node->Record.Comment, word[0], sizeof node->Record.Comment - 1);
            }
        return list;
    }

    HANDLE admin = nullptr;
};

} // namespace qdtest
