// Forms and drivers: the built-in forms before the user forms, the size protocol of the
// enumeration, adding forms and drivers, and the paths of a printer's driver files.
#include "spooler_fixture.h"

using namespace qdtest;

namespace {

class FormsTest : public SpoolerTest {
protected:
    // Follows the size protocol: a first call with no buffer fails with ERROR_INSUFFICIENT_BUFFER
    // and reports the size needed, then a second call fills a buffer of that size. The buffer is a
    // member because each pName points into it, so the returned forms stay usable only until the
    // next call.
    std::vector<FORM_INFO_1W> Forms(HANDLE printer) {
        DWORD needed = 0, returned = 0;
        EXPECT_FALSE(EnumFormsW(printer, 1, nullptr, 0, &needed, &returned));
        EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
        buffer.assign(needed, 0);
        EXPECT_TRUE(EnumFormsW(printer, 1, buffer.data(), needed, &needed, &returned));
        auto* forms = reinterpret_cast<FORM_INFO_1W*>(buffer.data());
        return std::vector<FORM_INFO_1W>(forms, forms + returned);
    }

    BOOL AddForm(HANDLE printer, const char16_t* name, LONG width, LONG length) {
        // Sizes are in thousandths of a millimetre, so Letter's width 215900 is 215.9 mm. The
        // imageable area covers the whole form.
        FORM_INFO_1W form = {
            FORM_USER, const_cast<LPWSTR>(name), {width, length}, {0, 0, width, length}};
        return AddFormW(printer, 1, reinterpret_cast<LPBYTE>(&form));
    }

    std::vector<BYTE> buffer;
};

TEST_F(FormsTest, BuiltInFormsComeFirstInPaperOrderThenUserForms) {
    HANDLE printer = Open(PRINTER_ALL_ACCESS);
    ASSERT_TRUE(AddForm(printer, u"Banner 297x1000", 297000, 1000000));
    ASSERT_TRUE(AddForm(printer, u"Small card", 100000, 130000));
    auto forms = Forms(printer);
    // 116 built-in forms plus the 2 added ones. Built-ins are in DMPAPER order, so paper number n
    // is at index n - 1, and user forms follow in the order they were added.
    ASSERT_EQ(forms.size(), 118u);
    EXPECT_EQ(std::u16string(forms[0].pName), u"Letter");
    EXPECT_EQ(forms[0].Flags, DWORD(FORM_BUILTIN));
    EXPECT_EQ(forms[0].Size.cx, 215900);
    EXPECT_EQ(std::u16string(forms[DMPAPER_A4 - 1].pName), u"A4");
    EXPECT_EQ(forms[DMPAPER_A4 - 1].Size.cy, 297000);
    EXPECT_EQ(forms[DMPAPER_A4 - 1].ImageableArea.right, 210000);
    EXPECT_EQ(std::u16string(forms[116].pName), u"Banner 297x1000");
    EXPECT_EQ(forms[116].Flags, DWORD(FORM_USER));
    EXPECT_EQ(forms[117].Size.cy, 130000);

    qd::ResetProcessState(); // user forms persist
    opened.clear();
    // After the process state is reset, a fresh handle still sees 118 forms.
    EXPECT_EQ(Forms(Open(PRINTER_ACCESS_USE)).size(), 118u);
}

TEST_F(FormsTest, AddingAFormIsCheckedAndForAdministrators) {
    HANDLE printer = Open(PRINTER_ACCESS_USE);
    // The name check ignores case, so "a4" clashes with the built-in A4. A zero length and an
    // empty name are refused with their own codes.
    EXPECT_FALSE(AddForm(printer, u"a4", 1000, 1000));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_FALSE(AddForm(printer, u"Flat", 1000, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FORM_SIZE);
    EXPECT_FALSE(AddForm(printer, u"", 1000, 1000));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FORM_NAME);
    qd::SetPrinterAdministrator(false);
    EXPECT_FALSE(AddForm(printer, u"Mine", 1000, 1000));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    qd::SetPrinterAdministrator(true);
    // The next persisted write fails, the add reports ERROR_WRITE_FAULT, and the list keeps 116
    // forms, so a failed add leaves no form behind.
    qd::FailNthPersistedWrite(1);
    EXPECT_FALSE(AddForm(printer, u"Mine", 1000, 1000));
    EXPECT_EQ(GetLastError(), ERROR_WRITE_FAULT);
    EXPECT_EQ(Forms(printer).size(), 116u);
    EXPECT_TRUE(AddForm(printer, u"Mine", 1000, 1000));
}

TEST_F(FormsTest, PrinterDriverFilesLieInTheVersionFolder) {
    HANDLE printer = Open(PRINTER_ACCESS_USE);
    std::vector<BYTE> info = Fetch([&](LPBYTE b, DWORD size, LPDWORD needed) {
        return GetPrinterDriverW(printer, nullptr, 3, b, size, needed);
    });
    ASSERT_FALSE(info.empty());
    auto& driver = *reinterpret_cast<DRIVER_INFO_3W*>(info.data());
    const std::u16string folder = u"C:\\WINDOWS\\System32\\spool\\drivers\\x64\\3\\";
    EXPECT_EQ(driver.cVersion, 3u);
    EXPECT_EQ(std::u16string(driver.pName), kDriver);
    EXPECT_EQ(std::u16string(driver.pEnvironment), u"Windows x64");
    EXPECT_EQ(std::u16string(driver.pDriverPath), folder + u"PSCRIPT5.DLL");
    EXPECT_EQ(std::u16string(driver.pDataFile), folder + u"T610.PPD");
    EXPECT_EQ(std::u16string(driver.pConfigFile), folder + u"PS5UI.DLL");
    EXPECT_EQ(std::u16string(driver.pHelpFile), folder + u"PSCRIPT.HLP");
    // pDependentFiles is a list of zero-terminated names ending in an empty one: the folder, 12
    // characters of file name and two zeros, which is folder.size() + 14 units.
    std::u16string dependents(driver.pDependentFiles, folder.size() + 14);
    EXPECT_EQ(dependents, folder + u"QDUIPLUG.DLL" + u'\0' + u'\0');
    EXPECT_EQ(std::u16string(driver.pDefaultDataType), u"RAW");

    std::vector<BYTE> two = Fetch([&](LPBYTE b, DWORD size, LPDWORD needed) {
        return GetPrinterDriverW(printer, nullptr, 2, b, size, needed);
    });
    EXPECT_EQ(std::u16string(reinterpret_cast<DRIVER_INFO_2W*>(two.data())->pConfigFile),
              folder + u"PS5UI.DLL");
    DWORD needed;
    EXPECT_FALSE(
        GetPrinterDriverW(printer, const_cast<LPWSTR>(u"Windows 95"), 2, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ENVIRONMENT);
}

TEST_F(FormsTest, DriverDirectoryAndAddingDrivers) {
    std::vector<BYTE> folder = Fetch([](LPBYTE b, DWORD size, LPDWORD needed) {
        return GetPrinterDriverDirectoryW(nullptr, nullptr, 1, b, size, needed);
    });
    EXPECT_EQ(std::u16string(reinterpret_cast<LPWSTR>(folder.data())),
              u"C:\\WINDOWS\\System32\\spool\\drivers\\x64");
    // The path has 37 characters, so with its zero it takes 38 WCHARs, 76 bytes.
    EXPECT_EQ(folder.size(), 2u * 38);

    // A file given by its path is copied into the version folder.
    WriteHostFile(root.path() + "/c/Setup/QDRENDU.DLL", "renderer");
    // A null environment means the default. The data and config files are given by bare name,
    // while the renderer is given by a full path.
    DRIVER_INFO_2W driver = {3,
                             const_cast<LPWSTR>(u"Second"),
                             nullptr,
                             const_cast<LPWSTR>(u"C:\\Setup\\QDRENDU.DLL"),
                             const_cast<LPWSTR>(u"T610.PPD"),
                             const_cast<LPWSTR>(u"PS5UI.DLL")};
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 2, reinterpret_cast<LPBYTE>(&driver)));
    EXPECT_EQ(ReadHostFile(qd::PrinterDriverDirectory() + "/QDRENDU.DLL"), "renderer");
    driver.pDataFile = const_cast<LPWSTR>(u"MISSING.PPD");
    // A bare name that is not in the folder fails with ERROR_FILE_NOT_FOUND.
    EXPECT_FALSE(AddPrinterDriverW(nullptr, 2, reinterpret_cast<LPBYTE>(&driver)));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    qd::SetPrinterAdministrator(false);
    // The data file is still missing, yet a non-administrator gets ERROR_ACCESS_DENIED, so the
    // access check comes before the file checks.
    EXPECT_FALSE(AddPrinterDriverW(nullptr, 2, reinterpret_cast<LPBYTE>(&driver)));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

} // namespace
