// A machine with the T610 driver installed and one printer added, for the spooler tests.
#pragma once

#include <temp_root.h>

#include <qd/kernel_control.h>
#include <qd/platform.h>
#include <qd/spooler_control.h>
#include <windows.h>

#include <string>
#include <vector>

namespace qdtest {

// The printer that SetUp adds, and the name Open uses by default; SetUp also copies it into
// devmode.dmDeviceName, so every printer that Add creates carries this device name, whatever its
// own name.
inline constexpr char16_t kPrinter[] = u"T610 PS";
inline constexpr char16_t kDriver[] = u"T610 PostScript";

// SetUp installs the driver kDriver and adds the printer kPrinter. Tests then get handles through
// Open, which records them so that TearDown closes them. Handles returned by Add are not recorded,
// so the caller must close them.
class SpoolerTest : public RootedTest {
protected:
    void SetUp() override {
        // Each driver file is written under the driver directory, with its own name as its
        // content. These are the file names the DRIVER_INFO_3W below refers to, so they exist
        // before AddPrinterDriverW runs.
        for (const char* file :
             {"PSCRIPT5.DLL", "T610.PPD", "PS5UI.DLL", "PSCRIPT.HLP", "QDUIPLUG.DLL"})
            WriteHostFile(qd::PrinterDriverDirectory() + "/" + file, file);
        DRIVER_INFO_3W driver = {};
        driver.cVersion = 3;
        driver.pName = const_cast<LPWSTR>(kDriver);
        driver.pDriverPath = const_cast<LPWSTR>(u"PSCRIPT5.DLL");
        driver.pDataFile = const_cast<LPWSTR>(u"T610.PPD");
        driver.pConfigFile = const_cast<LPWSTR>(u"PS5UI.DLL");
        driver.pHelpFile = const_cast<LPWSTR>(u"PSCRIPT.HLP");
        // pDependentFiles is a multi-string, ended by an empty string. The explicit \0 plus the
        // literal's own terminator give the two nulls that end the list.
        driver.pDependentFiles = const_cast<LPWSTR>(u"QDUIPLUG.DLL\0");
        driver.pDefaultDataType = const_cast<LPWSTR>(u"RAW");
        ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver)));
        // devmode must be filled before Add runs, because Add points pDevMode at this member.
        // Zeroing it first leaves the bytes after the copied name zero. The 7-character name
        // therefore ends with a null inside dmDeviceName, which std::copy would not write itself.
        devmode = {};
        std::u16string name = kPrinter;
        std::copy(name.begin(), name.end(), devmode.dmDeviceName);
        devmode.dmSpecVersion = DM_SPECVERSION;
        devmode.dmSize = sizeof(DEVMODEW);
        // dmFields marks paper size and orientation as the only valid members, so the other
        // DEVMODE fields stay unset.
        devmode.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
        devmode.dmPaperSize = DMPAPER_A4;
        devmode.dmOrientation = DMORIENT_PORTRAIT;
        // The handle from AddPrinterW is closed at once; tests that need the printer reopen it
        // through Open.
        HANDLE printer = Add(kPrinter);
        ASSERT_NE(printer, nullptr);
        ClosePrinter(printer);
    }

    // Adds a printer of the T610 driver on the port "IP_10.0.0.5"; its handle or null.
    HANDLE Add(const char16_t* name, const char16_t* driver = kDriver,
               const char16_t* processor = u"winprint", const char16_t* datatype = u"RAW") {
        PRINTER_INFO_2W info = {};
        info.pPrinterName = const_cast<LPWSTR>(name);
        info.pPortName = const_cast<LPWSTR>(u"IP_10.0.0.5");
        info.pDriverName = const_cast<LPWSTR>(driver);
        info.pPrintProcessor = const_cast<LPWSTR>(processor);
        info.pDatatype = const_cast<LPWSTR>(datatype);
        info.pComment = const_cast<LPWSTR>(u"second floor");
        info.pLocation = const_cast<LPWSTR>(u"room 2.14");
        info.pDevMode = &devmode;
        return AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    }

    // Asks OpenPrinterW for only the given access, with no datatype and no devmode. On failure it
    // returns null and leaves GetLastError as the call set it, which tests then check. On success
    // the handle is added to opened.
    HANDLE Open(ACCESS_MASK access, const char16_t* name = kPrinter) {
        PRINTER_DEFAULTSW defaults = {nullptr, nullptr, access};
        HANDLE printer = nullptr;
        if (!OpenPrinterW(const_cast<LPWSTR>(name), &printer, &defaults))
            return nullptr;
        opened.push_back(printer);
        return printer;
    }

    // Closes every handle that Open recorded; handles that Add returned are not in the list.
    void TearDown() override {
        for (HANDLE printer : opened)
            ClosePrinter(printer);
    }

    // A call's buffer, after asking for its size: empty when either call fails.
    template <typename Call> static std::vector<BYTE> Fetch(Call call) {
        // The first call passes a null buffer of size zero to learn the size. It must fail with
        // ERROR_INSUFFICIENT_BUFFER; if it succeeds, or fails for another reason, the result is
        // empty, the same as when the second call fails.
        DWORD needed = 0;
        if (call(nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return {};
        std::vector<BYTE> buffer(needed);
        if (!call(buffer.data(), needed, &needed))
            return {};
        return buffer;
    }

    // SetPrinterDataW returns a Win32 status rather than a BOOL, and that status is passed
    // through. The byte count is the vector's size.
    static DWORD SetData(HANDLE printer, const char16_t* name, DWORD type,
                         const std::vector<BYTE>& data) {
        return SetPrinterDataW(printer, const_cast<LPWSTR>(name), type,
                               const_cast<BYTE*>(data.data()), static_cast<DWORD>(data.size()));
    }

    // The value's bytes, or {0xEE} when it cannot be read.
    static std::vector<BYTE> GetData(HANDLE printer, const char16_t* name, DWORD* type = nullptr) {
        // The size probe accepts ERROR_MORE_DATA, and also ERROR_SUCCESS for a value with no
        // bytes. Any other status gives the marker {0xEE}.
        DWORD needed = 0;
        DWORD result =
            GetPrinterDataW(printer, const_cast<LPWSTR>(name), type, nullptr, 0, &needed);
        if (result != ERROR_MORE_DATA && result != ERROR_SUCCESS)
            return {0xEE};
        std::vector<BYTE> data(needed);
        // A nonzero return from GetPrinterDataW is an error code, so any failure of the second
        // read also gives {0xEE}.
        if (GetPrinterDataW(printer, const_cast<LPWSTR>(name), type, data.data(), needed, &needed))
            return {0xEE};
        return data;
    }

    // Shared by every Add call as pDevMode, and refilled by each SetUp.
    DEVMODEW devmode;
    std::vector<HANDLE> opened;
};

} // namespace qdtest
