// An application's DEVMODE merged into the settings record of a sheet, as the settings
// library's merge export does it, then the public part written back from the record, with the
// T610 tables. The input's patches change the bytes of a default DEVMODE followed by a default
// record (selector bit 0 clear) or cut them at their offset (set). The DEVMODE is handed over
// in a buffer of the size it declares, so a short or older DEVMODE is read only as far as it
// reaches; the record may hold anything.
#include "settings/devmode_exports.h"
#include "settings/installed_option_tables.h"

#include "t610_tables.h"

#include <fuzz_patches.h>
#include <temp_root.h>

#include <common/doc_settings_defaults.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kMostDevModeBytes = sizeof(DEVMODEW) + sizeof(DocSettings);
// A DEVMODE reaches at least past its size fields, which say how far it reaches.
constexpr size_t kLeastDevModeBytes = offsetof(DEVMODEW, dmFields);
const char16_t kPrinter[] = u"T610";

struct Machine {
    Machine() {
        qdtest::LoadT610Tables();
        DEVMODEW devmode = {};
        devmode.dmSize = sizeof devmode;
        devmode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DEFAULTSOURCE |
                           DM_PRINTQUALITY | DM_YRESOLUTION | DM_DUPLEX | DM_MEDIATYPE;
        DocSettings record;
        Prc_ResetDocDMode(&devmode, &record, nullptr, kPrinter);
        defaults.resize(kMostDevModeBytes);
        std::memcpy(defaults.data(), &devmode, sizeof devmode);
        std::memcpy(defaults.data() + sizeof devmode, &record, sizeof record);
    }
    qdtest::TempRoot root;
    std::vector<uint8_t> defaults;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Machine machine;
    std::vector<uint8_t> bytes = machine.defaults;
    qdtest::ApplyFuzzPatches(bytes, data, size, kMostDevModeBytes);
    bytes.resize(kMostDevModeBytes);
    WORD declared = reinterpret_cast<const DEVMODEW*>(bytes.data())->dmSize;
    std::vector<uint8_t> in(bytes.begin(),
                            bytes.begin() +
                                std::clamp<size_t>(declared, kLeastDevModeBytes, sizeof(DEVMODEW)));
    in.resize(std::max<size_t>(declared, kLeastDevModeBytes));
    auto* record = new DocSettings;
    std::memcpy(record, bytes.data() + sizeof(DEVMODEW), sizeof *record);
    auto* out = new DEVMODEW;
    std::memcpy(out, machine.defaults.data(), sizeof *out);
    const auto* incoming = reinterpret_cast<const DEVMODEW*>(in.data());
    Prc_MergeDMode(out, record, nullptr, incoming, kPrinter, &DefaultDeviceOptions);
    Prc_MergeDMode(out, record, nullptr, incoming, nullptr, nullptr);
    Prc_UpdateCmnDModeArea(out, record, nullptr, kPrinter);
    delete out;
    delete record;
    return 0;
}
