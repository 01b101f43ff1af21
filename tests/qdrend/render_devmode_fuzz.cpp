// An application's DEVMODE through the rendering plug-in's DevMode handler, as the driver
// merges and converts it. The DEVMODE starts as the driver's default with the plug-in's
// default private record behind it; the input's patches change its bytes (selector bit 0
// clear) or cut it at their offset (set), so the private part may be any size, from another
// plug-in or version, or declare more than it holds.
#include <devmode_calls.h>
#include <fuzz_patches.h>
#include <render_tables.h>
#include <temp_root.h>

#include <common/doc_settings_defaults.h>
#include <common/plugin_class_ids.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

QD_EXPORT HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv);

namespace {

constexpr size_t kMostDevModeBytes = 8192;
const std::u16string kPrinter = u"T610";

struct Machine {
    Machine() {
        std::string caps = qdtest::ReadHostFile(qdtest::DriverDir() + "/QDDEVCAP.VPD");
        ReadCapabilityTables(qd::CapImage{reinterpret_cast<const uint8_t*>(caps.data()),
                                          static_cast<uint32_t>(caps.size())},
                             ModuleTables, DocSettingsTemplate);
        IClassFactory* factory = nullptr;
        if (DllGetClassObject(RenderPluginClassId, IID_IClassFactory,
                              reinterpret_cast<void**>(&factory)) != S_OK ||
            factory->CreateInstance(nullptr, IID_IPrintOemPS, reinterpret_cast<void**>(&plugin)) !=
                S_OK)
            abort();
        factory->Release();
        std::string error;
        qdhost::DevModeBuffer made = qdhost::PluginDefaultDevMode(plugin, kPrinter, error);
        const auto* bytes = reinterpret_cast<const uint8_t*>(made.publicPart());
        defaults.assign(bytes, bytes + sizeof(DEVMODEW) + made.privateSize());
    }
    qdtest::TempRoot root;
    IPrintOemCommon* plugin = nullptr;
    std::vector<uint8_t> defaults;
};

// The incoming DEVMODE as the driver holds it: a whole public part and what follows.
qdhost::DevModeBuffer Incoming(const std::vector<uint8_t>& bytes) {
    size_t size = std::max(bytes.size(), sizeof(DEVMODEW));
    qdhost::DevModeBuffer incoming(static_cast<DWORD>(size - sizeof(DEVMODEW)));
    std::memcpy(incoming.publicPart(), bytes.data(), bytes.size());
    return incoming;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Machine machine;
    std::vector<uint8_t> bytes = machine.defaults;
    qdtest::ApplyFuzzPatches(bytes, data, size, kMostDevModeBytes);
    qdhost::DevModeBuffer incoming = Incoming(bytes);
    std::string error;
    for (DWORD mode : {OEMDM_MERGE, OEMDM_CONVERT})
        if (qdhost::PluginMergeDevMode(machine.plugin, kPrinter, incoming, mode, error).empty())
            abort();
    return 0;
}
