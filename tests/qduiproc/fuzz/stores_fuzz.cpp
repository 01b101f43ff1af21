// The favourites and watermark lists as a sheet reads them back from the printer data and the
// user's key: the shared and personal favourites, their saved order, the favourite that the
// current settings came from and each favourite applied; the shared and personal watermarks.
// The stores start as the deliverable writes them (the built-in favourite, a personal one, an
// order naming both, the T610 watermarks and a personal one); the input's patches change, cut,
// retype or delete their values.
#include "easyset_order.h"
#include "easyset_settings.h"
#include "easyset_store.h"
#include "watermark_store.h"

#include "settings/devmode_exports.h"
#include "settings/installed_option_tables.h"
#include "settings/text_tables.h"
#include "settings/watermark_tables.h"

#include "t610_tables.h"

#include <fuzz_patches.h>
#include <temp_root.h>

#include <common/bounded_text.h>
#include <common/doc_settings_defaults.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <utility>

namespace {

constexpr size_t kMostValueBytes = 4096;

// A store whose values live in memory, answering as the registry and printer data do.
class MemoryStore final : public ValueStore {
public:
    struct Value {
        DWORD type;
        std::vector<uint8_t> data;
    };

    DWORD Read(LPCWSTR name, DWORD* type, BYTE* data, DWORD room, DWORD* size) override {
        auto found = values.find(name);
        if (found == values.end())
            return ERROR_FILE_NOT_FOUND;
        *type = found->second.type;
        *size = static_cast<DWORD>(found->second.data.size());
        if (*size > room)
            return ERROR_MORE_DATA;
        std::copy(found->second.data.begin(), found->second.data.end(), data);
        return ERROR_SUCCESS;
    }
    DWORD Write(LPCWSTR name, DWORD type, const BYTE* data, DWORD size) override {
        values[name] = Value{type, std::vector<uint8_t>(data, data + size)};
        return ERROR_SUCCESS;
    }
    DWORD Delete(LPCWSTR name) override {
        return values.erase(name) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    }

    std::map<std::u16string, Value> values;
};

struct Stores {
    MemoryStore shared;   // the printer data
    MemoryStore personal; // the user's key
};

EasySetRecord Favourite(const char* name, int32_t applyFlags, const DocSettings& settings) {
    EasySetRecord record = {};
    SetEasySetHeader(&record);
    CopyBoundedText(record.Name, sizeof record.Name, name, std::strlen(name) + 1);
    record.ApplyFlags = applyFlags;
    record.Settings = settings;
    return record;
}

void WriteFavourite(ValueStore& store, const EasySetRecord& record) {
    auto* blob = new EasySetBlob{};
    blob->Count = 1;
    blob->Records[0] = record;
    WriteEasySetBlob(store, blob);
    delete blob;
}

Stores StartingStores() {
    Stores stores;
    WriteFavourite(stores.shared,
                   Favourite(DefaultEasySetName, kApplyEverything, DocSettingsTemplate));
    DocSettings landscape = DocSettingsTemplate;
    landscape.Orientation = 2;
    landscape.Copies = 5;
    WriteFavourite(stores.personal, Favourite("Mine", 0, landscape));
    EasySetOrderList order = {};
    order.Count = 2;
    order.Entries[0] = {"Mine", kEasySetPersonal};
    CopyBoundedText(order.Entries[1].Name, kEasySetNameBytes, DefaultEasySetName,
                    sizeof DefaultEasySetName);
    WriteEasySetOrder(stores.personal, &order);
    WriteWatermarkRecords(stores.shared, DefaultWatermarks.rows,
                          static_cast<DWORD>(DefaultWatermarks.Count()), ListTrim::Keep, 0);
    WriteWatermarkRecords(stores.personal, &DefaultWatermarks.rows[1], 1, ListTrim::Keep, 0);
    return stores;
}

struct Machine {
    Machine() {
        qdtest::LoadT610Tables();
        stores = StartingStores();
        InitDocSettingsDefaults(&settings);
        devmode.dmSize = sizeof devmode;
        Prc_UpdateCmnDModeArea(&devmode, &settings, nullptr, nullptr);
    }
    qdtest::TempRoot root;
    Stores stores;
    DocSettings settings;
    DEVMODEW devmode = {};
};

// The value a patch selects: its store and name.
std::pair<MemoryStore*, std::u16string> Target(Stores& stores, const qdtest::FuzzPatch& patch) {
    struct Family {
        bool shared;
        const char16_t* pattern;
    };
    static const Family kFamilies[] = {
        {true, u"EasySet%03d"}, {false, u"EasySet%03d"},     {false, u"EasySetOrder%02d"},
        {true, u"WaterMark%d"}, {false, u"WaterMark%d"},     {true, u"WMInfoCnt"},
        {false, u"WMInfoCnt"},  {false, u"EasySetOrderCnt"},
    };
    const Family& family = kFamilies[patch.what % std::size(kFamilies)];
    WCHAR name[kValueNameChars];
    NumberedValueName(name, family.pattern, patch.which + 1u);
    return {family.shared ? &stores.shared : &stores.personal, name};
}

// The patch's change: new bytes, a new size, the value gone or a new type.
void Change(Stores& stores, const qdtest::FuzzPatch& patch) {
    auto [store, name] = Target(stores, patch);
    MemoryStore::Value& value = store->values[name];
    switch (patch.what / 8 % 4) {
    case 0:
        qdtest::WriteFuzzPatch(value.data, patch, kMostValueBytes);
        return;
    case 1:
        value.data.resize(std::min<size_t>(patch.offset, kMostValueBytes));
        return;
    case 2:
        store->values.erase(name);
        return;
    default:
        value.type = patch.offset;
        return;
    }
}

void ReadFavourites(Stores& stores, const Machine& machine) {
    EasySetList* list = CreateEasySetList();
    ReadEasySets(stores.shared, kEasySetShared, list);
    ReadEasySets(stores.personal, kEasySetPersonal, list);
    auto* order = new EasySetOrderList{};
    ReadEasySetOrder(stores.personal, order);
    ReorderEasySets(order, list);
    delete order;
    const DeviceOptions& options = DefaultDeviceOptions;
    FindCurrentEasySet(nullptr, &machine.devmode, &machine.settings, &options, list);
    for (EasySetNode* node = GetFirstEasySet(list); node; node = GetNextEasySet(node)) {
        DEVMODEW devmode = {};
        DocSettings settings;
        ApplyEasySetToSettings(node, nullptr, &machine.devmode, &machine.settings, &devmode,
                               &settings, &options);
        RefreshCurrentEasySet(list, &devmode, &settings, &options, nullptr);
    }
    FreeEasySetList(list);
}

void ReadWatermarks(Stores& stores) {
    WatermarkRecord* shared = nullptr;
    ReadSharedWatermarks(stores.shared, &shared);
    FreeWatermarkList(shared);
    WatermarkRecord* personal = nullptr;
    ReadUserWatermarks(stores.personal, &personal);
    FreeWatermarkList(personal);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Machine machine;
    Stores stores = machine.stores;
    for (const qdtest::FuzzPatch& patch : qdtest::ReadFuzzPatches(data, size))
        Change(stores, patch);
    ReadFavourites(stores, machine);
    ReadWatermarks(stores);
    return 0;
}
