// Output files written whole or not at all: a copy of a file lands with every byte, replaces
// what was there, and leaves nothing behind when the source or the target folder is missing.
#include <atomic_file.h>
#include <source_error.h>

#include <temp_root.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The names in a folder.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicFileTest : public qdtest::RootedTest {
protected:
    std::string File(const std::string& name) const { return root.path() + "/" + name; }
};

TEST_F(AtomicFileTest, ACopyHoldsEveryByteAndReplacesTheTarget) {
    std::string large(3 << 20, '\0');
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 131 >> 3);
    const std::string contents[] = {"", std::string("\0\r\n\xFF", 4), large};
    for (const std::string& bytes : contents) {
        SCOPED_TRACE(bytes.size());
        qdtest::WriteHostFile(File("source"), bytes);
        qdtest::WriteHostFile(File("target"), "what was there before");
        EXPECT_EQ(vpdc::CopyFileAtomically(File("source"), File("target")), bytes.size());
        EXPECT_TRUE(qdtest::ReadHostFile(File("target")) == bytes);
        EXPECT_EQ(Names(root.path()), (std::vector<std::string>{"source", "target"}));
    }
}

TEST_F(AtomicFileTest, AFailedCopyLeavesTheTargetAsItWas) {
    qdtest::WriteHostFile(File("source"), "job");
    qdtest::WriteHostFile(File("target"), "kept");
    struct Failure {
        std::string source, target, named;
    };
    const Failure failures[] = {
        {File("missing"), File("target"), File("missing")},
        {File("source"), File("no folder/target"), File("no folder/target")},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.source + " -> " + f.target);
        try {
            vpdc::CopyFileAtomically(f.source, f.target);
            ADD_FAILURE() << "the copy succeeded";
        } catch (const vpdc::SourceError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(f.named + ": ", 0), 0u) << error.what();
        }
        EXPECT_EQ(qdtest::ReadHostFile(File("target")), "kept");
        EXPECT_EQ(Names(root.path()), (std::vector<std::string>{"source", "target"}));
    }
}

} // namespace
