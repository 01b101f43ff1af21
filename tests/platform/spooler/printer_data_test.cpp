// Printer data: values of every type and size (zero included) byte for byte, the size
// protocol, enumeration, the ANSI forms and persistence across a restart.
#include "spooler_fixture.h"

#include <cstring>

using namespace qdtest;

namespace {

// Each test starts with the fixture's printer open for full access, so writes through admin
// succeed unless a test changes the administrator setting.
class PrinterDataTest : public SpoolerTest {
protected:
    void SetUp() override {
        SpoolerTest::SetUp();
        admin = Open(PRINTER_ALL_ACCESS);
        ASSERT_NE(admin, nullptr);
    }
    HANDLE admin = nullptr;
};

TEST_F(PrinterDataTest, ValuesKeepTheirTypesAndBytesAcrossARestart) {
    // The byte values wrap: i times 7 is cut to 8 bits, so i = 37 gives 259, stored as 3.
    std::vector<BYTE> blob(1024);
    for (size_t i = 0; i < blob.size(); ++i)
        blob[i] = static_cast<BYTE>(i * 7);
    struct Case {
        const char16_t* name;
        DWORD type;
        std::vector<BYTE> data;
    } cases[] = {
        {u"EasySet001", REG_BINARY, blob},
        {u"WaterMark3", REG_BINARY, {}}, // an emptied value
        {u"WMInfoCnt", REG_DWORD, {6, 0, 0, 0}},
        {u"SPLUserModePrinterDriver", REG_SZ, {'Q', 0, 'D', 0, 'S', 0, 'P', 0, 'L', 0, 'U', 0,
                                               'M', 0, '.', 0, 'D', 0, 'L', 0, 'L', 0, 0,   0}},
        {u"Odd", REG_BINARY, {1, 2, 3}},
    };
    // The values are written through the full-access handle and read back after a process reset
    // through a handle opened only for use, so they must come from the persisted files.
    for (auto& c : cases)
        ASSERT_EQ(SetData(admin, c.name, c.type, c.data), DWORD(ERROR_SUCCESS));
    qd::ResetProcessState();
    // The handles opened before the reset are gone, so they are dropped from the fixture's list.
    opened.clear();
    HANDLE user = Open(PRINTER_ACCESS_USE);
    for (auto& c : cases) {
        DWORD type = 0;
        EXPECT_EQ(GetData(user, c.name, &type), c.data) << qd::ToUtf8(c.name);
        EXPECT_EQ(type, c.type) << qd::ToUtf8(c.name);
    }
}

TEST_F(PrinterDataTest, ReadsAnswerTheSizeNeeded) {
    ASSERT_EQ(SetData(admin, u"CustomPaperData", REG_BINARY, std::vector<BYTE>(682, 9)),
              DWORD(ERROR_SUCCESS));
    DWORD type = 0, needed = 0;
    BYTE small[4] = {};
    // Names are matched regardless of case. A 4-byte buffer for 682 bytes gets ERROR_MORE_DATA,
    // with the size and type still reported.
    EXPECT_EQ(
        GetPrinterDataW(admin, const_cast<LPWSTR>(u"customPAPERdata"), &type, small, 4, &needed),
        DWORD(ERROR_MORE_DATA));
    EXPECT_EQ(needed, 682u);
    EXPECT_EQ(type, DWORD(REG_BINARY));
    EXPECT_EQ(small[0], 0); // untouched
    std::vector<BYTE> big(1000);
    EXPECT_EQ(GetPrinterDataW(admin, const_cast<LPWSTR>(u"CustomPaperData"), &type, big.data(),
                              1000, &needed),
              DWORD(ERROR_SUCCESS));
    EXPECT_EQ(needed, 682u);
    EXPECT_EQ(
        GetPrinterDataW(admin, const_cast<LPWSTR>(u"Missing"), &type, big.data(), 1000, &needed),
        DWORD(ERROR_FILE_NOT_FOUND));
    // Deleting an absent name fails the same way reading it does, while deleting under an
    // all-capitals spelling removes the stored value.
    EXPECT_EQ(DeletePrinterDataW(admin, const_cast<LPWSTR>(u"Missing")),
              DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(DeletePrinterDataW(admin, const_cast<LPWSTR>(u"CUSTOMPAPERDATA")),
              DWORD(ERROR_SUCCESS));
    EXPECT_EQ(GetData(admin, u"CustomPaperData"), std::vector<BYTE>{0xEE});
}

TEST_F(PrinterDataTest, EnumerationAnswersTheLargestSizesFirst) {
    SetData(admin, u"LDCol", REG_DWORD, {1, 0, 0, 0});
    SetData(admin, u"WaterMark1", REG_BINARY, std::vector<BYTE>(220, 1));
    DWORD nameNeeded = 0, dataNeeded = 0, type = 0;
    // Index 0 with no buffers answers the largest name and data sizes among all values, here those
    // of WaterMark1, not those of the value at index 0.
    ASSERT_EQ(EnumPrinterDataW(admin, 0, nullptr, 0, &nameNeeded, &type, nullptr, 0, &dataNeeded),
              DWORD(ERROR_SUCCESS));
    EXPECT_EQ(nameNeeded, 22u); // "WaterMark1" and its zero, in bytes
    EXPECT_EQ(dataNeeded, 220u);
    WCHAR name[16];
    BYTE data[220];
    ASSERT_EQ(EnumPrinterDataW(admin, 1, name, sizeof name, &nameNeeded, &type, data, sizeof data,
                               &dataNeeded),
              DWORD(ERROR_SUCCESS));
    EXPECT_EQ(std::u16string(name), u"WaterMark1");
    EXPECT_EQ(type, DWORD(REG_BINARY));
    // A 100-byte data buffer is too small for WaterMark1's 220 bytes. Index 2 lies past the two
    // values written.
    EXPECT_EQ(
        EnumPrinterDataW(admin, 1, name, sizeof name, &nameNeeded, &type, data, 100, &dataNeeded),
        DWORD(ERROR_MORE_DATA));
    EXPECT_EQ(EnumPrinterDataW(admin, 2, name, sizeof name, &nameNeeded, &type, data, sizeof data,
                               &dataNeeded),
              DWORD(ERROR_NO_MORE_ITEMS));
}

TEST_F(PrinterDataTest, AnsiFormsConvertNamesAndStrings) {
    BYTE text[] = "caf\xe9";
    // The 5 bytes are the four characters and their zero. The byte 0xE9 is expected to become the
    // UTF-16 unit 0x00E9.
    ASSERT_EQ(SetPrinterDataA(admin, const_cast<LPSTR>("Name"), REG_SZ, text, 5),
              DWORD(ERROR_SUCCESS));
    EXPECT_EQ(GetData(admin, u"Name"), (std::vector<BYTE>{'c', 0, 'a', 0, 'f', 0, 0xe9, 0, 0, 0}));
    char back[8] = {};
    DWORD needed = 0, type = 0;
    // The ANSI read converts back, so needed is again 5 bytes, zero included.
    EXPECT_EQ(GetPrinterDataA(admin, const_cast<LPSTR>("NAME"), &type,
                              reinterpret_cast<BYTE*>(back), sizeof back, &needed),
              DWORD(ERROR_SUCCESS));
    EXPECT_EQ(needed, 5u);
    EXPECT_EQ(std::string(back), "caf\xe9");
}

} // namespace
