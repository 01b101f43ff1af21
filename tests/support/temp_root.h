// A fresh state root for one test, removed afterwards, and file helpers for tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace qdtest {

class TempRoot {
public:
    TempRoot();
    ~TempRoot();
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A test whose platform state lives in its own fresh root, on a machine with the default
// settings.
class RootedTest : public ::testing::Test {
protected:
    TempRoot root;
};

// The folder that holds the built deliverables and data files.
std::string DriverDir();
// Copies a host file, creating the destination's folders.
void CopyHostFile(const std::string& from, const std::string& to);
// Makes a folder and its parents.
void MakeDirs(const std::string& path);
std::string ReadHostFile(const std::string& path);
void WriteHostFile(const std::string& path, const std::string& bytes);

} // namespace qdtest
