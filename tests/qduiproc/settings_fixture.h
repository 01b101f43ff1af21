// Tests of the settings core inside the test program: a fresh state root and fresh tables for
// each test, capability files compiled from small sources by the data compiler, and the T610
// file of the build.
#pragma once

#include <temp_root.h>
#include <vpdc.h>

#include <windows.h>

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace qdtest {

class SettingsCoreTest : public RootedTest {
protected:
    // A locale outside the Letter countries, so that files keep their own default paper.
    void SetUp() override;

    // Compiles a capability source of these sections and loads it into the tables; a source
    // that shows how the loader bounds a file is compiled with the format checks alone.
    static void LoadSource(std::initializer_list<nlohmann::json> sections,
                           vpdc::CapChecks checks = vpdc::CapChecks::Readers);
    static void LoadT610();
};

// The bytes of a capability source of these sections, compiled.
std::vector<unsigned char> CompileSource(const nlohmann::json& sections,
                                         vpdc::CapChecks checks = vpdc::CapChecks::Readers);
// The T610 capability file of the build.
std::vector<unsigned char> T610Bytes();

// A wide text as a std::u16string, for comparisons.
inline std::u16string Text(const WCHAR* text) {
    return std::u16string(text);
}

} // namespace qdtest
