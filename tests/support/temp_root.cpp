/*
 * Gives each test a fresh state root made under QD_TEST_TMP, or the system temporary folder when
 * that is unset or empty, with the machine settings reset around it; the destructor undoes both
 * and deletes the folder, ignoring errors. The write and copy helpers create missing parent
 * folders first.
 */
#include "temp_root.h"

#include <qd/kernel_control.h>
#include <qd/platform.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace qdtest {

TempRoot::TempRoot() {
    const char* base = std::getenv("QD_TEST_TMP");
    fs::path dir = base && *base ? fs::path(base) : fs::temp_directory_path();
    fs::create_directories(dir);
    std::string pattern = (dir / "root-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the new folder's name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary state root in " + dir.string());
    path_ = pattern;
    qd::ResetMachineSettings();
    qd::SetStateRoot(path_);
}

TempRoot::~TempRoot() {
    qd::ResetMachineSettings();
    qd::SetStateRoot("");
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string DriverDir() {
    return QD_TEST_DRIVER_DIR;
}

void MakeDirs(const std::string& path) {
    fs::create_directories(path);
}

void CopyHostFile(const std::string& from, const std::string& to) {
    fs::create_directories(fs::path(to).parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

std::string ReadHostFile(const std::string& path) {
    // A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteHostFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace qdtest
