/*
 * Loads capability images into the settings core's paper table for the tests, either compiled from
 * small JSON section lists by the data compiler or read from the build's T610 file. SetUp sets the
 * country code to 49 before resetting the core, so each test starts from a fresh state.
 */
#include "settings_fixture.h"

#include "settings/cap_loader.h"
#include "settings/module_attach.h"

#include <qd/kernel_control.h>

#include <nlohmann/json.hpp>

namespace qdtest {

void SettingsCoreTest::SetUp() {
    qd::SetUserCountryCode(49);
    ResetSettingsCore();
}

std::vector<unsigned char> CompileSource(const nlohmann::json& sections, vpdc::CapChecks checks) {
    // The sections are wrapped in an object under "sections" and compiled under the file name
    // "fixture.json", with the checks the caller chose.
    return vpdc::CompileCapSource("fixture.json", nlohmann::json{{"sections", sections}}.dump(),
                                  checks);
}

std::vector<unsigned char> T610Bytes() {
    std::string bytes = ReadHostFile(DriverDir() + "/QDDEVCAP.VPD");
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

namespace {

void LoadBytes(const std::vector<unsigned char>& bytes) {
    // The image is handed over as the vector's data pointer and its byte count.
    LoadDevCapImage(qd::CapImage{bytes.data(), static_cast<uint32_t>(bytes.size())}, &PaperTable);
}

} // namespace

void SettingsCoreTest::LoadSource(std::initializer_list<nlohmann::json> sections,
                                  vpdc::CapChecks checks) {
    // The sections go into the array in the order given.
    nlohmann::json array = nlohmann::json::array();
    for (const nlohmann::json& section : sections)
        array.push_back(section);
    LoadBytes(CompileSource(array, checks));
}

void SettingsCoreTest::LoadT610() {
    LoadBytes(T610Bytes());
}

} // namespace qdtest
