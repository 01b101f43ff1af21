/*
 * Reads and writes the plug-in's printer data values through GetPrinterDataW and SetPrinterDataW,
 * and maps the driver's paper-source keywords to class numbers. The binary helpers refuse null
 * names or data, while the DWORD helpers pass their arguments straight on. The Settings page's two
 * options travel as 2-byte REG_BINARY values. Their readers pass the current DeviceOptions field
 * as the fallback, so a value that is missing or unreadable leaves the field unchanged.
 */
#include "printer_values.h"

#include <cstring>

namespace {

struct PaperSourceClass {
    const char* keyword;
    DWORD sourceClass;
};

// Two model series share each class. The lookup is a linear scan that stops at the first exact
// match.
constexpr PaperSourceClass kPaperSourceClasses[] = {
    {"RK140", 1}, {"RK240", 2}, {"RK440", 3}, {"RK150", 1}, {"RK250", 2}, {"RK450", 3},
};

} // namespace

// The comparison is case-sensitive, so "RK250" answers 2 but "rk250" answers 0.
DWORD PaperSourceClassOf(const char* keyword) {
    for (const PaperSourceClass& known : kPaperSourceClasses)
        if (std::strcmp(keyword, known.keyword) == 0)
            return known.sourceClass;
    return 0;
}

DWORD SetPrinterBinary(HANDLE printer, LPCWSTR name, const void* data, DWORD size) {
    if (!name || !data)
        return ERROR_INVALID_PARAMETER;
    return SetPrinterDataW(printer, const_cast<LPWSTR>(name), REG_BINARY,
                           static_cast<LPBYTE>(const_cast<void*>(data)), size);
}

// The stored type and needed size are discarded. A value larger than size makes GetPrinterDataW
// fail with ERROR_MORE_DATA, so FALSE is answered.
BOOL GetPrinterBinary(HANDLE printer, LPCWSTR name, void* data, DWORD size) {
    if (!name || !data)
        return FALSE;
    DWORD type = 0, needed = 0;
    return GetPrinterDataW(printer, const_cast<LPWSTR>(name), &type, static_cast<LPBYTE>(data),
                           size, &needed) == ERROR_SUCCESS;
}

void SetPrinterDword(HANDLE printer, LPCWSTR name, DWORD value) {
    SetPrinterDataW(printer, const_cast<LPWSTR>(name), REG_DWORD, reinterpret_cast<LPBYTE>(&value),
                    sizeof value);
}

// Any stored type is accepted. For example, a missing value, or one longer than 4 bytes, answers
// fallback.
DWORD ReadPrinterDword(HANDLE printer, LPCWSTR name, DWORD fallback) {
    DWORD value = 0, type = 0, needed = 0;
    DWORD read = GetPrinterDataW(printer, const_cast<LPWSTR>(name), &type,
                                 reinterpret_cast<LPBYTE>(&value), sizeof value, &needed);
    return read == ERROR_SUCCESS ? value : fallback;
}

namespace {

// Exactly two bytes are written, whatever the caller's field held.
DWORD WriteOption(HANDLE printer, LPCWSTR name, uint16_t value) {
    return SetPrinterBinary(printer, name, &value, sizeof value);
}

// The 2-byte value, or `field` when it cannot be read.
uint16_t ReadOption(HANDLE printer, LPCWSTR name, uint16_t field) {
    uint16_t value = 0;
    return GetPrinterBinary(printer, name, &value, sizeof value) ? value : field;
}

} // namespace

DWORD WriteAutoFitMsg(const DeviceOptions* options, HANDLE printer) {
    return WriteOption(printer, kValueAutoFitMsg, options->DisplayConstMsg);
}

// The current field doubles as the fallback, so a failed read keeps it.
void ReadAutoFitMsg(DeviceOptions* options, HANDLE printer) {
    options->DisplayConstMsg = ReadOption(printer, kValueAutoFitMsg, options->DisplayConstMsg);
}

DWORD WriteUseServerPaper(const DeviceOptions* options, HANDLE printer) {
    return WriteOption(printer, kValueUseServerPaper, options->UseServerForm);
}

void ReadUseServerPaper(DeviceOptions* options, HANDLE printer) {
    options->UseServerForm = ReadOption(printer, kValueUseServerPaper, options->UseServerForm);
}
