// A test of qdhost on a fresh state root: the program run on the root, and what it left there
// read back through the platform of the test itself.
#pragma once

#include "run_qdhost.h"

#include <temp_root.h>

#include <windows.h>
#include <winspool.h>

#include <string>
#include <vector>

namespace qdtest {

class HostTest : public RootedTest {
protected:
    // Runs qdhost on the test's root; the test's platform forgets what it had cached, as a
    // restart would, so that it sees what the program wrote.
    ProgramRun Run(const std::vector<std::string>& arguments, const std::string& input = "");
    // Installs the printer T610 with the further arguments; fails the test when it fails.
    void Install(const std::vector<std::string>& arguments = {});

    // A printer data value of the printer T610 (empty when it is missing).
    std::vector<BYTE> PrinterData(const char16_t* value);
    // The printer's PRINTER_INFO_2W, in a buffer.
    std::vector<BYTE> PrinterInfo();
    // The texts of a REG_MULTI_SZ value, in UTF-8.
    static std::vector<std::string> Texts(const std::vector<BYTE>& multiText);
    // The names of the spool files left in the state folder.
    static std::vector<std::string> SpoolFiles();
};

} // namespace qdtest
