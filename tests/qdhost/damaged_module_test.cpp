// qdhost with a plug-in file of the installed driver cut short: the print is refused in one
// line that names the file as not a library (error 193), and no job file is left; the
// program does not die on the cut file's missing pages.
#include "support/host_fixture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

struct PluginFile {
    const char* version; // the driver folder's version
    const char* file;
    bool kernel; // printed with the kernel-mode renderer
};

// Lets gtest show a parameter as version/file in failure messages.
void PrintTo(const PluginFile& plugin, std::ostream* out) {
    *out << plugin.version << "/" << plugin.file;
}

// Lets the error check below ignore letter case in the path and message.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

class DamagedModuleTest : public qdtest::HostTest,
                          public ::testing::WithParamInterface<PluginFile> {
protected:
    void SetUp() override { Install(); }

    // Where the installed file sits under the test root.
    std::string InstalledPath() const {
        return root.path() + "/c/WINDOWS/System32/spool/drivers/x64/" + GetParam().version + "/" +
               GetParam().file;
    }
    // The same file as the program names it in its error line.
    std::string WindowsPath() const {
        return std::string("C:\\WINDOWS\\System32\\spool\\drivers\\x64\\") + GetParam().version +
               "\\" + GetParam().file;
    }
};

TEST_P(DamagedModuleTest, AFileCutShortIsRefusedByName) {
    std::string whole = qdtest::ReadHostFile(InstalledPath());
    // A file over 4096 bytes makes the four cut sizes below distinct and all shorter than the
    // whole.
    ASSERT_GT(whole.size(), 4096u);
    std::string job = root.path() + "/job.prn";
    std::vector<std::string> command = {"print", "T610", "--pages", "1", "-o", job};
    if (GetParam().kernel)
        command.push_back("--kernel");
    // Example: a 10000-byte file is cut to 100, 2500, 5000 and 9999 bytes, from almost nothing up
    // to one byte short.
    for (size_t size : {size_t{100}, whole.size() / 4, whole.size() / 2, whole.size() - 1}) {
        qdtest::WriteHostFile(InstalledPath(), whole.substr(0, size));
        qdtest::ProgramRun run = Run(command);
        EXPECT_EQ(run.exitCode, 1) << "cut at " << size << ": " << run.errors;
        EXPECT_NE(Upper(run.errors)
                      .find(Upper(WindowsPath()) + ": NOT A LIBRARY OF THIS SYSTEM (ERROR 193)\n"),
                  std::string::npos)
            << "cut at " << size << ": " << run.errors;
        // The refusal must be the only line on the error output.
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        EXPECT_FALSE(fs::exists(job)) << "cut at " << size;
    }
    // Putting the whole file back and printing successfully shows the failures came from the cuts
    // alone.
    qdtest::WriteHostFile(InstalledPath(), whole);
    qdtest::ProgramRun run = Run(command);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

// Four user-mode plug-ins from folder 3 and the kernel-mode renderer from folder 2, which also
// runs with --kernel.
INSTANTIATE_TEST_SUITE_P(
    Plugins, DamagedModuleTest,
    ::testing::Values(PluginFile{"3", "QDRENDU.DLL", false}, PluginFile{"3", "QDUIPLUG.DLL", false},
                      PluginFile{"3", "QDUIPROC.DLL", false}, PluginFile{"3", "QDSPLUM.DLL", false},
                      PluginFile{"2", "QDRENDK.DLL", true}),
    [](const ::testing::TestParamInfo<PluginFile>& info) {
        // The test name is the file name before its dot, plus "Kernel" for the kernel-mode case,
        // as in QDRENDKKernel.
        std::string name = info.param.file;
        return name.substr(0, name.find('.')) + (info.param.kernel ? "Kernel" : "");
    });

} // namespace
