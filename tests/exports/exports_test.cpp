// Each deliverable exports exactly the functions of its published interface: none missing
// once built, nothing extra. Besides them only DllMain (the image's entry routine) and
// QdEmbeddedResources (its resources) may be visible. And none imports an allocation that
// throws std::bad_alloc, which could leave an exported call.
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

// The names of the dynamic symbols the file defines (--defined-only) or imports
// (--undefined-only), without their versions.
std::set<std::string> DynamicSymbols(const std::string& path, const std::string& which) {
    std::set<std::string> names;
    std::string command = "nm -D " + which + " '" + path + "' 2>/dev/null";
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
    std::set<std::string> actual =
        DynamicSymbols(qdtest::DriverDir() + "/" + d.file, "--defined-only");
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

// Memory that cannot be had is answered with null (LocalAlloc, GlobalAlloc, new
// (std::nothrow)), so that the call fails as its interface says: the throwing operator new and
// the standard library's throws of std::bad_alloc and its kin, which its containers and array
// new-expressions call, are never imported.
TEST_P(ExportsTest, ImportsNoAllocationThatThrows) {
    const char* const throwing[] = {
        "_Znwm",                               // operator new(size_t)
        "_Znam",                               // operator new[](size_t)
        "_ZnwmSt11align_val_t",                // operator new(size_t, align_val_t)
        "_ZnamSt11align_val_t",                // operator new[](size_t, align_val_t)
        "_ZSt17__throw_bad_allocv",            // std::__throw_bad_alloc()
        "_ZSt28__throw_bad_array_new_lengthv", // std::__throw_bad_array_new_length()
        "_ZSt20__throw_length_errorPKc",       // std::__throw_length_error(const char*)
        "__cxa_throw_bad_array_new_length",    // a new-expression's size beyond any allocation
    };
    std::set<std::string> imports =
        DynamicSymbols(qdtest::DriverDir() + "/" + GetParam().file, "--undefined-only");
    ASSERT_FALSE(imports.empty()) << GetParam().file << " imports nothing or is missing";
    std::set<std::string> found;
    for (const char* name : throwing)
        if (imports.count(name))
            found.insert(name);
    EXPECT_THAT(found, ::testing::IsEmpty()) << GetParam().file;
}

std::string NameOf(const ::testing::TestParamInfo<Deliverable>& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ExportsTest, ::testing::ValuesIn(kDeliverables), NameOf);

} // namespace
