// The loader: Windows paths found without regard to case, entry routines called once per
// load and unload, a module loaded again after it was freed starting afresh, files cut short
// refused before they are mapped, siblings beside the caller, own exports only, and embedded
// resources.
#include <temp_root.h>

#include <qd/kernel_control.h>
#include <qd/platform.h>
#include <qd/resource_forms.h>
#include <windows.h>

#include <gmock/gmock.h>

#include <elf.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace qdtest;
using ::testing::ElementsAre;

namespace {

class ModulesTest : public RootedTest {
protected:
    // The test library writes its attach and detach lines to the file named by QD_TESTMOD_LOG.
    // QD_TESTMOD_FAIL_ATTACH is cleared so that a failing-attach test cannot leak into others.
    void SetUp() override {
        log = root.path() + "/entry.log";
        setenv("QD_TESTMOD_LOG", log.c_str(), 1);
        unsetenv("QD_TESTMOD_FAIL_ATTACH");
        CopyHostFile(std::string(QD_TEST_MODULE_DIR) + "/TESTMOD.DLL",
                     root.path() + "/c/Drivers/TestMod.dll");
        CopyHostFile(std::string(QD_TEST_MODULE_DIR) + "/SIBLING.DLL",
                     root.path() + "/c/Drivers/SIBLING.DLL");
    }
    void TearDown() override { unsetenv("QD_TESTMOD_LOG"); }

    // Splits the log on newlines; a last line without one is dropped.
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        std::string text = ReadHostFile(log), line;
        for (char c : text) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        return lines;
    }

    std::string log;
};

TEST_F(ModulesTest, FindsModuleWithoutRegardToCaseAndCallsEntryOncePerLoad) {
    HMODULE first = LoadLibraryW(u"c:\\DRIVERS\\testmod.DLL");
    ASSERT_NE(first, nullptr);
    // A name without its extension finds the module already loaded, and the entry routine is not
    // run again.
    HMODULE second = LoadLibraryW(u"C:\\Drivers\\TESTMOD");
    EXPECT_EQ(first, second);
    EXPECT_THAT(LogLines(), ElementsAre("testmod attach"));

    // The module was loaded twice, so the first free leaves it loaded. Only the second free runs
    // detach.
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_THAT(LogLines(), ElementsAre("testmod attach"));
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_THAT(LogLines(), ElementsAre("testmod attach", "testmod detach"));
    // A handle freed to zero is no longer known: ERROR_MOD_NOT_FOUND.
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

// A program may keep freed modules mapped until it ends; the module loaded again just after
// it was freed, and the one freed first of many, still come back with fresh data.
TEST_F(ModulesTest, AModuleLoadedAgainAfterItWasFreedStartsAfresh) {
    constexpr int kModules = 20;
    auto path = [](int i) {
        return u"C:\\Drivers\\Mod" + qd::ToUtf16(std::to_string(i)) + u".dll";
    };
    // Loads, reads how many times this copy's entry routine attached, and frees. A missing export
    // gives -1.
    auto attachesAfterLoad = [&](int i) {
        HMODULE module = LoadLibraryW(path(i).c_str());
        auto attaches = reinterpret_cast<int (*)()>(GetProcAddress(module, "TestAttaches"));
        int count = attaches ? attaches() : -1;
        EXPECT_TRUE(FreeLibrary(module)) << i;
        return count;
    };
    // The second pass keeps freed modules mapped. Fresh data must then come from a new load, not
    // from what is left in memory.
    for (bool keptMapped : {false, true}) {
        if (keptMapped)
            qd::KeepFreedModulesMapped();
        for (int i = 0; i < kModules; ++i) {
            CopyHostFile(std::string(QD_TEST_MODULE_DIR) + "/TESTMOD.DLL",
                         root.path() + "/c/Drivers/Mod" + std::to_string(i) + ".dll");
            EXPECT_EQ(attachesAfterLoad(i), 1) << i;
        }
        // The copy freed last and the copy freed first are each loaded a second time.
        EXPECT_EQ(attachesAfterLoad(kModules - 1), 1) << keptMapped;
        EXPECT_EQ(attachesAfterLoad(0), 1) << keptMapped;
    }
    qd::ResetMachineSettings();
    // Each pass has 20 loads plus 2 reloads, each logging an attach and a detach: 2 × 2 × 22 = 88
    // lines.
    EXPECT_EQ(LogLines().size(), 2 * 2u * (kModules + 2));
}

TEST_F(ModulesTest, ModuleFileNameIsTheWindowsPathOnDisk) {
    HMODULE module = LoadLibraryW(u"C:\\DRIVERS\\TESTMOD.DLL");
    ASSERT_NE(module, nullptr);
    WCHAR path[MAX_PATH];
    // The name comes back in its case on disk, not in the case it was loaded with.
    DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    EXPECT_EQ(std::u16string(path, length), u"C:\\Drivers\\TestMod.dll");

    WCHAR small[5];
    // A 5-character buffer returns 5 and keeps 4 characters plus the terminator.
    EXPECT_EQ(GetModuleFileNameW(module, small, 5), 5u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::u16string(small), u"C:\\D");
    EXPECT_EQ(GetModuleHandleW(u"testmod.dll"), module);
    FreeLibrary(module);
    EXPECT_EQ(GetModuleHandleW(u"testmod.dll"), nullptr);
}

TEST_F(ModulesTest, SiblingIsLoadedFromTheCallersFolder) {
    HMODULE module = LoadLibraryW(u"C:\\Drivers\\TestMod.dll");
    ASSERT_NE(module, nullptr);
    auto loadSibling =
        reinterpret_cast<HMODULE (*)(LPCWSTR)>(GetProcAddress(module, "TestLoadSibling"));
    ASSERT_NE(loadSibling, nullptr);
    // The bare name resolves in the folder of the calling library, and the sibling's own handle is
    // what it reports as itself.
    HMODULE sibling = loadSibling(u"sibling.dll");
    ASSERT_NE(sibling, nullptr);
    EXPECT_NE(sibling, module);
    auto self = reinterpret_cast<HINSTANCE (*)()>(GetProcAddress(sibling, "TestSelf"));
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self(), sibling);
    FreeLibrary(sibling);
    FreeLibrary(module);
    // Detaches run in reverse order of loading, because the sibling is freed before the library
    // that loaded it.
    EXPECT_THAT(LogLines(), ElementsAre("testmod attach", "sibling attach", "sibling detach",
                                        "testmod detach"));
}

TEST_F(ModulesTest, OnlyTheModulesOwnExportsAreFound) {
    HMODULE module = LoadLibraryW(u"C:\\Drivers\\TestMod.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_NE(GetProcAddress(module, "TestSelf"), nullptr);
    // A symbol that is not exported, its C++ mangled name, a platform function and an unknown name
    // are each refused with ERROR_PROC_NOT_FOUND.
    for (const char* name : {"NotExported", "_Z11NotExportedv", "GetLastError", "Missing"}) {
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(module, name), nullptr) << name;
        EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND) << name;
    }
    EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(1)), nullptr);
    FreeLibrary(module);
}

TEST_F(ModulesTest, FailedAttachUnloadsAndReportsIt) {
    setenv("QD_TESTMOD_FAIL_ATTACH", "1", 1);
    // Detach still runs after a failed attach, and the module is not left loaded.
    EXPECT_EQ(LoadLibraryW(u"C:\\Drivers\\TestMod.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
    unsetenv("QD_TESTMOD_FAIL_ATTACH");
    EXPECT_THAT(LogLines(), ElementsAre("testmod attach", "testmod detach"));
    EXPECT_EQ(GetModuleHandleW(u"TestMod.dll"), nullptr);
}

TEST_F(ModulesTest, MissingAndBrokenFilesAreRefused) {
    EXPECT_EQ(LoadLibraryW(u"C:\\Drivers\\NOPE.DLL"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    // A bare name found nowhere fails the same way as a full path that does not exist.
    EXPECT_EQ(LoadLibraryW(u"NOPE.DLL"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    WriteHostFile(root.path() + "/c/Drivers/BROKEN.DLL", "not a library");
    EXPECT_EQ(LoadLibraryW(u"C:\\Drivers\\broken.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
    EXPECT_EQ(LoadLibraryW(u""), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// The middle of the file bytes of a library's last loaded segment.
size_t MiddleOfLastLoadedSegment(const std::string& image) {
    // Reads the ELF64 file header and walks its program headers. It keeps the midpoint of the last
    // PT_LOAD with more than one file byte, and returns 0 if there is none.
    Elf64_Ehdr header;
    std::memcpy(&header, image.data(), sizeof header);
    size_t middle = 0;
    for (size_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        std::memcpy(&segment, image.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        if (segment.p_type == PT_LOAD && segment.p_filesz > 1)
            middle = segment.p_offset + segment.p_filesz / 2;
    }
    return middle;
}

// A library cut short is refused before anything of it is mapped: mapped pages past a file's
// end kill the process that touches them.
TEST_F(ModulesTest, LibrariesCutShortAreRefused) {
    std::string whole = ReadHostFile(root.path() + "/c/Drivers/TestMod.dll");
    struct Cut {
        const char* where;
        size_t size;
    };
    // 40 bytes ends inside the 64-byte ELF64 header. The other cuts fall in the segment table, in
    // the middle of the last loaded segment, half way, and one byte short of the end.
    for (Cut cut :
         {Cut{"in the file header", 40}, Cut{"in the segment table", 100},
          Cut{"in the last loaded segment", MiddleOfLastLoadedSegment(whole)},
          Cut{"half way", whole.size() / 2}, Cut{"in the section table", whole.size() - 1}}) {
        WriteHostFile(root.path() + "/c/Drivers/CUT.DLL", whole.substr(0, cut.size));
        SetLastError(0);
        EXPECT_EQ(LoadLibraryW(u"C:\\Drivers\\CUT.DLL"), nullptr) << cut.where;
        EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT) << cut.where;
    }
    // No cut ever reached an entry routine, and the whole file still loads afterwards.
    EXPECT_TRUE(LogLines().empty());
    HMODULE module = LoadLibraryW(u"C:\\Drivers\\TestMod.dll");
    EXPECT_NE(module, nullptr);
    FreeLibrary(module);
}

TEST_F(ModulesTest, BareNamesAreSearchedInSystem32) {
    CopyHostFile(std::string(QD_TEST_MODULE_DIR) + "/SIBLING.DLL",
                 root.path() + "/c/WINDOWS/System32/Sibling.dll");
    // Neither a folder nor an extension is given; the file is found in System32 and reported in
    // its case on disk.
    HMODULE module = LoadLibraryW(u"SIBLING");
    ASSERT_NE(module, nullptr);
    WCHAR path[MAX_PATH];
    GetModuleFileNameW(module, path, MAX_PATH);
    EXPECT_EQ(std::u16string(path), u"C:\\WINDOWS\\System32\\Sibling.dll");
    FreeLibrary(module);
}

TEST_F(ModulesTest, SystemLibraryNamesReachThePlatform) {
    HMODULE kernel = LoadLibraryW(u"kernel32.dll");
    ASSERT_NE(kernel, nullptr);
    // The address from kernel32 reaches the platform's own error slot, the one SetLastError just
    // wrote.
    auto getLastError = reinterpret_cast<DWORD (*)()>(GetProcAddress(kernel, "GetLastError"));
    ASSERT_NE(getLastError, nullptr);
    SetLastError(1234);
    EXPECT_EQ(getLastError(), 1234u);
    EXPECT_EQ(GetModuleHandleW(u"KERNEL32.DLL"), kernel);
    // C library names are not exports of kernel32.
    for (const char* hostOnly : {"malloc", "open", "accept"}) {
        EXPECT_EQ(GetProcAddress(kernel, hostOnly), nullptr) << hostOnly;
        EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND) << hostOnly;
    }
    EXPECT_TRUE(FreeLibrary(kernel));
}

TEST_F(ModulesTest, ProgramHandleHasAPathAndNoResources) {
    HMODULE program = GetModuleHandleW(nullptr);
    ASSERT_NE(program, nullptr);
    WCHAR path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
    // The program lives on the host side, so its path starts under Z:.
    EXPECT_EQ(std::u16string(path).substr(0, 3), u"Z:\\");
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_RCDATA), nullptr);
    EXPECT_FALSE(FreeLibrary(program));
}

class ResourcesTest : public ModulesTest {
protected:
    // Loads the library after the base SetUp has copied it. TearDown frees it before the base
    // clears the log variable.
    void SetUp() override {
        ModulesTest::SetUp();
        module = LoadLibraryW(u"C:\\Drivers\\TestMod.dll");
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override {
        FreeLibrary(module);
        ModulesTest::TearDown();
    }
    HMODULE module = nullptr;
};

TEST_F(ResourcesTest, StringsAreServedFromTheirBlocks) {
    struct Case {
        UINT id;
        const char16_t* text;
    } cases[] = {{100, u"First string"},
                 {101, u"Second"},
                 {115, u"Last of the block"},
                 {116, u"Next block"},
                 {9002, u"Printer Memory"},
                 {102, u""},
                 {117, u""},
                 {5000, u""}};
    for (auto& c : cases) {
        // Only the first character is set to 'x'. Ids without a string must overwrite it with an
        // empty string and return 0, whether they lie near filled ids (102, 117) or far from them
        // (5000).
        WCHAR buffer[64] = {u'x'};
        int length = LoadStringW(module, c.id, buffer, 64);
        EXPECT_EQ(std::u16string(buffer), c.text) << c.id;
        EXPECT_EQ(length, static_cast<int>(std::u16string(c.text).size())) << c.id;
    }
}

TEST_F(ResourcesTest, StringsAreCutToTheBufferAndCanBeReadInPlace) {
    WCHAR buffer[6];
    // A buffer of 6 keeps 5 characters plus the terminator.
    EXPECT_EQ(LoadStringW(module, 100, buffer, 6), 5);
    EXPECT_EQ(std::u16string(buffer), u"First");
    const WCHAR* inPlace = nullptr;
    // A buffer size of 0 makes the call store a pointer to the string inside the module and return
    // its length. The text is read with that length because of this.
    EXPECT_EQ(LoadStringW(module, 101, reinterpret_cast<LPWSTR>(&inPlace), 0), 6);
    EXPECT_EQ(std::u16string(inPlace, 6), u"Second");
}

TEST_F(ResourcesTest, DataResourcesByNumberAndName) {
    HRSRC numbered = FindResourceW(module, MAKEINTRESOURCEW(200), RT_RCDATA);
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(SizeofResource(module, numbered), 5u);
    auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, numbered)));
    EXPECT_EQ(std::string(bytes, 5), "ABCCD");

    EXPECT_NE(FindResourceW(module, u"named", RT_RCDATA), nullptr);
    // "#200" names the same resource as the number 200.
    EXPECT_NE(FindResourceW(module, u"#200", RT_RCDATA), nullptr);

    // A missing name and a missing type give different errors.
    EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(201), RT_RCDATA), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(1), RT_BITMAP), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
}

// What platform libraries keep of a resource (the gdi library's decoded bitmaps) is found
// under its key while the module stays loaded, and goes with the module.
TEST_F(ResourcesTest, FormsKeptOfAResourceGoWhenTheModuleUnloads) {
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(200), RT_RCDATA);
    ASSERT_NE(resource, nullptr);
    auto form = std::make_shared<int>(42);
    std::weak_ptr<int> watch = form;
    // The form is stored under the resource and key 7. Another key, or another resource under the
    // same key, finds nothing.
    qd::KeepResourceForm(resource, 7, std::move(form));
    auto kept = std::static_pointer_cast<const int>(qd::ResourceForm(resource, 7));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(*kept, 42);
    EXPECT_EQ(qd::ResourceForm(resource, 8), nullptr);
    EXPECT_EQ(qd::ResourceForm(FindResourceW(module, u"named", RT_RCDATA), 7), nullptr);
    // Drops the test's own copy, so only the store still holds the form.
    kept.reset();

    ASSERT_TRUE(FreeLibrary(module));
    // Unloading the module released the store's copy, so the form is gone. The module loaded again
    // keeps nothing under the old key.
    EXPECT_TRUE(watch.expired());
    module = LoadLibraryW(u"C:\\Drivers\\TestMod.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(qd::ResourceForm(FindResourceW(module, MAKEINTRESOURCEW(200), RT_RCDATA), 7),
              nullptr);
}

} // namespace
