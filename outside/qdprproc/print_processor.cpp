// Stand-in for the print processor: it takes raw data only and does nothing else; the spooler
// asks it for its datatypes when it is installed.
#include <windows.h>

namespace {

constexpr WCHAR kRaw[] = u"RAW";

} // namespace

QD_EXPORT BOOL WINAPI EnumPrintProcessorDatatypesW(LPWSTR, LPWSTR, DWORD level, LPBYTE buffer,
                                                   DWORD size, LPDWORD needed, LPDWORD returned) {
    if (!needed || !returned) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *returned = 0;
    if (level != 1) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    *needed = sizeof(DATATYPES_INFO_1W) + sizeof kRaw;
    if (!buffer || size < *needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    auto* info = reinterpret_cast<DATATYPES_INFO_1W*>(buffer);
    info->pName = reinterpret_cast<LPWSTR>(buffer + sizeof *info);
    memcpy(info->pName, kRaw, sizeof kRaw);
    *returned = 1;
    return TRUE;
}

QD_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
