// qdhost install run in this process while the platform's flushes fail in turn: every flush
// of what the install writes (the port's settings, the printer's options, the interface
// plug-in's set-up of the printer) that fails fails the install in words; with none failing
// the install succeeds.
#include <program.h>

#include <qd/kernel_control.h>
#include <qd/platform.h>
#include <temp_root.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

class InstallFlushTest : public qdtest::RootedTest {};

TEST_F(InstallFlushTest, AFlushThatFailsFailsTheInstall) {
    unsigned k = 1;
    for (; k < 20; ++k) {
        qd::ResetProcessState();
        std::string machine = root.path() + "/machine" + std::to_string(k);
        std::ostringstream out, err;
        qd::FailNthFlush(k);
        int status = qdhost::RunProgram(
            {"install", "T610", "--port", "10.0.0.5", "--root", machine}, out, err);
        qd::FailNthFlush(0);
        if (status == 0)
            break;
        EXPECT_EQ(status, 1) << err.str();
        EXPECT_NE(err.str().find("the disk cannot be written"), std::string::npos)
            << "flush " << k << ": " << err.str();
    }
    // The port; QDUIPROC's watermarks and favourite; the set-up's values with the options.
    EXPECT_GE(k, 5u) << "the flushes that failed the install";
    EXPECT_LT(k, 20u) << "the install never succeeded";
}

} // namespace
