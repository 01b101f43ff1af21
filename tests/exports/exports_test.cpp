// Each deliverable exports exactly the functions of its published interface: none missing
// once built, nothing extra. Besides them only DllMain (the image's entry routine) and
// QdEmbeddedResources (its resources) may be visible.
#include <temp_root.h>

#include <gmock/gmock.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

struct Deliverable {
    const char* file;
    std::set<std::string> exports;
};

const Deliverable kDeliverables[] = {
    {"QDUIPROC.DLL", {"Prc_DocPaper1Proc",   "Prc_DocPaper2Proc",      "Prc_DocCoverPageProc",
                      "Prc_DocWMarkProc",    "Prc_DocQualityProc",     "Prc_DocVersionProc",
                      "Prc_DocOverlayProc",  "Prc_DocOverlayProc_PS",  "Prc_PrnDeviceOptionProc",
                      "Prc_PrnSettingsProc", "LoadDevCapBin",          "SetDispStringSingle",
                      "Prc_ResetDocDMode",   "Prc_MergeDMode",         "Prc_UpdateCmnDModeArea",
                      "Prc_ResetDevDMode",   "Prc_GetDriverVersion",   "Prc_NormalizeDMode",
                      "GetFormFileName",     "Prc_DeviceCapabilities", "Prc_RegDefEasySet",
                      "Prc_RegDefWMarkA",    "Prc_RegDefWMarkW"}},
    {"QDDEVPRC.DLL",
     {"DrawPrinterView", "MIB_IsAccessOK", "MIB_IsModelOK", "MIB_OptionRequest",
      "MIB_MrkSupRequest", "MIB_OverlayRequest", "MIB_FreeOverlayInfo", "MIB_ProfileRequest",
      "MIB_FreeProfileInfo", "MIB_ModelCheckInfo", "MIB_OptionReqInfo", "MIB_MrkSupReqInfo",
      "MIB_OvlReqInfo", "MIB_CMProfReqInfo"}},
    {"QDUIPLUG.DLL", {"DllGetClassObject", "DllCanUnloadNow"}},
    {"QDRENDU.DLL", {"DllGetClassObject", "DllCanUnloadNow"}},
    {"QDRENDK.DLL", {"DllGetClassObject", "DllCanUnloadNow", "DllInitialize"}},
    {"QDDLGRES.DLL", {"DllInitialize"}},
    {"QDSPLUM.DLL",
     {"DrvSplStartDoc", "DrvSplWritePrinter", "DrvSplStartPage", "DrvSplEndPage", "DrvSplEndDoc",
      "DrvSplAbort", "DrvSplClose"}},
};

void PrintTo(const Deliverable& d, std::ostream* os) {
    *os << d.file;
}

// The names of the dynamic symbols the file defines.
std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
    std::set<std::string> names;
    std::string command = "nm -D --defined-only '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return names;
    char line[1024];
    while (fgets(line, sizeof line, pipe)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        size_t cut = text.find_last_of(' ');
        std::string name = cut == std::string::npos ? text : text.substr(cut + 1);
        if (size_t at = name.find('@'); at != std::string::npos)
            name.resize(at);
        if (!name.empty())
            names.insert(name);
    }
    pclose(pipe);
    return names;
}

class ExportsTest : public ::testing::TestWithParam<Deliverable> {};

TEST_P(ExportsTest, ExportsExactlyItsInterface) {
    const Deliverable& d = GetParam();
    std::set<std::string> actual = DefinedDynamicSymbols(qdtest::DriverDir() + "/" + d.file);
    ASSERT_FALSE(actual.empty()) << d.file << " has no dynamic symbols or is missing";

    std::set<std::string> extra;
    for (auto& name : actual)
        if (!d.exports.count(name) && name != "DllMain" && name != "QdEmbeddedResources")
            extra.insert(name);
    EXPECT_THAT(extra, ::testing::IsEmpty()) << d.file;

    std::set<std::string> missing;
    for (auto& name : d.exports)
        if (!actual.count(name))
            missing.insert(name);
    EXPECT_THAT(missing, ::testing::IsEmpty()) << d.file;
}

std::string NameOf(const ::testing::TestParamInfo<Deliverable>& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ExportsTest, ::testing::ValuesIn(kDeliverables), NameOf);

} // namespace
