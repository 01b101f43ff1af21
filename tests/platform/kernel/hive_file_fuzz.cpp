// Any bytes as a registry hive's snapshot and as a change of its journal: no text crashes the
// reader or takes it beyond Windows' limits, and a snapshot read is written again as one that
// reads alike.
#include <machine/registry_hive_file.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    qd::machine::HiveContent hive;
    if (hive.Load(text).empty()) {
        std::string written = hive.Snapshot();
        qd::machine::HiveContent again;
        if (!again.Load(written).empty() || again.Snapshot() != written ||
            again.Bytes() != hive.Bytes())
            std::abort();
    }
    hive.Clear();
    hive.Apply(text);
    return 0;
}
