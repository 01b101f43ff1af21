// The two places that hold the favourites and watermark lists, behind one small interface:
// the data of a printer (shared by every user) and the user's own key
// HKEY_CURRENT_USER\Software\<maker>\<printer> (personal).
#pragma once

#include <windows.h>

// The maker name that forms the user's key.
inline constexpr WCHAR kMakerName[] = u"BRELIX QUENTAR";

class ValueStore {
public:
    virtual ~ValueStore() = default;
    // Reads at most `room` bytes: ERROR_SUCCESS with the value's type and size, ERROR_MORE_DATA
    // when the value is larger (nothing taken), or the error.
    virtual DWORD Read(LPCWSTR name, DWORD* type, BYTE* data, DWORD room, DWORD* size) = 0;
    virtual DWORD Write(LPCWSTR name, DWORD type, const BYTE* data, DWORD size) = 0;
    virtual DWORD Delete(LPCWSTR name) = 0;
    // Puts what was written through the store on the disk: ERROR_SUCCESS or the flush's
    // error. A store that flushes nothing itself (the printer data of a handle that its
    // caller closes) answers ERROR_SUCCESS.
    virtual DWORD Flush() { return ERROR_SUCCESS; }
};

// The printer data of an open printer; writing needs a handle that may administer it.
class PrinterDataStore final : public ValueStore {
public:
    explicit PrinterDataStore(HANDLE printer) : printer_(printer) {}
    DWORD Read(LPCWSTR name, DWORD* type, BYTE* data, DWORD room, DWORD* size) override;
    DWORD Write(LPCWSTR name, DWORD type, const BYTE* data, DWORD size) override;
    DWORD Delete(LPCWSTR name) override;

private:
    HANDLE printer_;
};

// The printer data of a printer opened by its name to administer it. Closing the handle
// writes what was changed through it to the disk; a call after Flush opens the printer
// again, so that values can still be put back after a flush that failed.
class AdminPrinterStore final : public ValueStore {
public:
    explicit AdminPrinterStore(LPCWSTR printerName) : name_(printerName) {}
    ~AdminPrinterStore() override;
    AdminPrinterStore(const AdminPrinterStore&) = delete;
    AdminPrinterStore& operator=(const AdminPrinterStore&) = delete;

    // Opens the printer unless it is open: ERROR_SUCCESS or the error.
    DWORD Open();
    // Closes it: ERROR_SUCCESS, or the error of the flush that closing makes.
    DWORD Flush() override;

    DWORD Read(LPCWSTR name, DWORD* type, BYTE* data, DWORD room, DWORD* size) override;
    DWORD Write(LPCWSTR name, DWORD type, const BYTE* data, DWORD size) override;
    DWORD Delete(LPCWSTR name) override;

private:
    LPCWSTR name_;
    HANDLE printer_ = nullptr;
};

// The user's key of one printer, closed with the object.
class UserKeyStore final : public ValueStore {
public:
    UserKeyStore() = default;
    ~UserKeyStore() override;
    UserKeyStore(const UserKeyStore&) = delete;
    UserKeyStore& operator=(const UserKeyStore&) = delete;

    // Opens "Software\<maker>\<printer>" under HKEY_CURRENT_USER to read it, or with `create`
    // creates or opens it to change it; the printer is named by what follows the last
    // backslash of its name. ERROR_SUCCESS or the error.
    DWORD Open(LPCWSTR maker, LPCWSTR printerName, bool create);
    // Writes what was changed through the key to the disk: ERROR_SUCCESS (also while no key
    // is open) or the flush's error.
    DWORD Flush() override;
    // Closes the key: ERROR_SUCCESS, or the error of the flush that closing makes.
    DWORD Close();

    DWORD Read(LPCWSTR name, DWORD* type, BYTE* data, DWORD room, DWORD* size) override;
    DWORD Write(LPCWSTR name, DWORD type, const BYTE* data, DWORD size) override;
    DWORD Delete(LPCWSTR name) override;

private:
    HKEY key_ = nullptr;
};

// A count value: TRUE when it holds exactly four bytes.
BOOL ReadCountValue(ValueStore& store, LPCWSTR name, DWORD* count);

// Room for the name of a numbered value ("EasySet117", "EasySetOrder50", "WaterMark30").
inline constexpr int kValueNameChars = 32;
// The name formed by a pattern with one number in it ("EasySet%03d").
void NumberedValueName(WCHAR (&name)[kValueNameChars], LPCWSTR pattern, DWORD number);
