#include "printer_setup.h"

#include "module_state.h"
#include "printer_values.h"

#include "common/device_options.h"
#include "common/function_cast.h"
#include "common/os_version_class.h"
#include "common/spooler_info.h"

#include <winddiui.h>
#include <winsplp.h>

#include <cstring>
#include <memory>
#include <string_view>

namespace {

constexpr WCHAR kPrintProcessorName[] = u"QDPRPROC";
constexpr WCHAR kPrintProcessorFile[] = u"QDPRPROC.DLL";
constexpr WCHAR kSpoolerLibraryName[] = u"QDSPLUM.dll";
constexpr WCHAR kLocalOnlySuffix[] = u"LocalOnly";

using RegDefWMarkFunction = int(WINAPI*)(LPCWSTR);
using RegDefEasySetFunction = BOOL(WINAPI*)(LPCWSTR, DWORD);
using RevertToPrinterSelfFunction = HANDLE(WINAPI*)();
using ImpersonatePrinterClientFunction = BOOL(WINAPI*)(HANDLE);

// The printer opened for administration (during a cache refresh the spooler, working as
// itself, may); null when it cannot be opened.
HANDLE OpenForSetup(LPCWSTR printerName) {
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<LPWSTR>(printerName), &printer, &defaults))
        return nullptr;
    return printer;
}

// The last error of a call that failed; ERROR_GEN_FAILURE when it set none.
DWORD FailureCode() {
    DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? error : ERROR_GEN_FAILURE;
}

// The writes of one set-up: every one is made, and the first that fails decides the result,
// so that the caller learns of a printer left without part of its set-up.
class SetUpWrites {
public:
    // A call that answers a Windows error code.
    void Note(DWORD result) {
        if (first_ == ERROR_SUCCESS)
            first_ = result;
    }
    // A call that answers FALSE with the last error set.
    void NoteCall(bool done) {
        if (!done)
            Note(FailureCode());
    }
    HRESULT Result() const { return first_ == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(first_); }

private:
    DWORD first_ = ERROR_SUCCESS;
};

DWORD SetPrinterValue(HANDLE printer, LPCWSTR name, DWORD type, const void* data, DWORD size) {
    return SetPrinterDataW(printer, const_cast<LPWSTR>(name), type,
                           static_cast<LPBYTE>(const_cast<void*>(data)), size);
}

// QDUIPROC writes the printer's default watermark list and its built-in favourite.
void CreateDefaultStores(LPCWSTR printerName, SetUpWrites& writes) {
    HMODULE procedures = LoadPluginSibling(kProcedureLibraryName);
    if (!procedures)
        return;
    if (auto watermarks =
            FunctionCast<RegDefWMarkFunction>(GetProcAddress(procedures, "Prc_RegDefWMarkW")))
        writes.NoteCall(watermarks(printerName) != 0);
    if (auto favourites =
            FunctionCast<RegDefEasySetFunction>(GetProcAddress(procedures, "Prc_RegDefEasySet")))
        writes.NoteCall(favourites(printerName, 1));
    FreeLibrary(procedures);
}

// Makes QDPRPROC the printer's print processor: ERROR_SUCCESS, or why the printer's settings
// could not be read or written back.
DWORD SetPrintProcessor(HANDLE printer) {
    std::unique_ptr<BYTE[]> buffer = SpoolerInfo([&](LPBYTE bytes, DWORD size, LPDWORD needed) {
        return GetPrinterW(printer, 2, bytes, size, needed) && size >= sizeof(PRINTER_INFO_2W);
    });
    if (!buffer)
        return FailureCode();
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.get());
    info->pPrintProcessor = const_cast<LPWSTR>(kPrintProcessorName);
    return SetPrinterW(printer, 2, buffer.get(), 0) ? ERROR_SUCCESS : FailureCode();
}

// The values, the stores and the print processor of a printer: S_OK; E_NOTIMPL when it cannot
// be opened; the error of the first write that failed, after the others were made, or of the
// flush of them all as the printer closes.
HRESULT SetUpPrinter(LPCWSTR printerName) {
    HANDLE printer = OpenForSetup(printerName);
    if (!printer)
        return E_NOTIMPL;
    const DWORD zero = 0, one = 1;
    SetUpWrites writes;
    writes.Note(SetPrinterValue(printer, u"HF_PsCompatible", REG_DWORD, &zero, sizeof zero));
    writes.Note(SetPrinterValue(printer, u"HF_ImageMode", REG_DWORD, &zero, sizeof zero));
    CreateDefaultStores(printerName, writes);
    writes.Note(SetPrinterValue(printer, kValueCollate, REG_SZ, &one, sizeof one));
    writes.Note(SetPrinterValue(printer, u"SPLUserModePrinterDriver", REG_SZ, kSpoolerLibraryName,
                                sizeof kSpoolerLibraryName));
    writes.Note(WriteAutoFitMsg(&kBuiltInDeviceOptions, printer));
    writes.Note(WriteUseServerPaper(&kBuiltInDeviceOptions, printer));
    if (GetOsVersionClass() >= kOsWindows2000)
        writes.Note(SetPrintProcessor(printer));
    writes.NoteCall(ClosePrinter(printer)); // a flush of the writes that fails
    return writes.Result();
}

// On NT 4.0 a printer is initialised only for names that end in a comma and "LocalOnly".
bool NamesLocalOnly(LPCWSTR printerName) {
    std::u16string_view name(printerName);
    for (size_t comma = name.find(u','); comma != name.npos; comma = name.find(u',', comma + 1))
        if (name.substr(comma + 1) == kLocalOnlySuffix)
            return true;
    return false;
}

// The set-up as the spooler itself: the client's identity is taken up again afterwards.
HRESULT RefreshCachedPrinter(LPCWSTR printerName) {
    HMODULE spooler = LoadLibraryW(u"spoolss.dll");
    if (!spooler)
        return E_FAIL;
    auto revert =
        FunctionCast<RevertToPrinterSelfFunction>(GetProcAddress(spooler, "RevertToPrinterSelf"));
    auto impersonate = FunctionCast<ImpersonatePrinterClientFunction>(
        GetProcAddress(spooler, "ImpersonatePrinterClient"));
    if (!revert || !impersonate) {
        FreeLibrary(spooler);
        return E_FAIL;
    }
    HANDLE token = revert();
    HRESULT setUp = SetUpPrinter(printerName);
    if (token)
        impersonate(token);
    FreeLibrary(spooler);
    return setUp;
}

} // namespace

HRESULT UpgradePrinterForPlugin(DWORD level, PBYTE upgradeInfo) {
    if (!upgradeInfo)
        return E_NOTIMPL;
    LPCWSTR printerName = reinterpret_cast<const DRIVER_UPGRADE_INFO_1*>(upgradeInfo)->pPrinterName;
    HRESULT result = E_NOTIMPL;
    if (GetOsVersionClass() >= kOsWindows2000 && level == 2)
        if (HANDLE printer = OpenForSetup(printerName)) {
            if (SetPrintProcessor(printer) == ERROR_SUCCESS)
                result = S_OK;
            // A flush that fails as the handle closes is a failure, not a processor left.
            if (!ClosePrinter(printer))
                result = HRESULT_FROM_WIN32(FailureCode());
        }
    HRESULT setUp = SetUpPrinter(printerName);
    return FAILED(setUp) && setUp != E_NOTIMPL ? setUp : result;
}

HRESULT HandlePrinterEvent(LPCWSTR printerName, INT event) {
    bool nt4 = GetOsVersionClass() == kOsNt4;
    if (!printerName)
        return E_NOTIMPL;
    switch (event) {
    case PRINTER_EVENT_INITIALIZE:
        if (nt4 && !NamesLocalOnly(printerName))
            return E_NOTIMPL;
        [[fallthrough]];
    case PRINTER_EVENT_ADD_CONNECTION:
        return SetUpPrinter(printerName);
    case PRINTER_EVENT_DELETE_CONNECTION:
    case PRINTER_EVENT_DELETE:
        return S_OK;
    case PRINTER_EVENT_CACHE_REFRESH:
        return nt4 ? E_NOTIMPL : RefreshCachedPrinter(printerName);
    }
    return E_NOTIMPL;
}

HRESULT HandleDriverEvent(DWORD event) {
    if (event != DRIVER_EVENT_DELETE || GetOsVersionClass() == kOsNt4)
        return E_NOTIMPL;
    WCHAR path[MAX_PATH] = {};
    DWORD needed = 0;
    if (!GetPrintProcessorDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(path),
                                     sizeof path, &needed))
        return E_NOTIMPL;
    size_t length = static_cast<size_t>(lstrlenW(path));
    size_t extra = 1 + ARRAYSIZE(kPrintProcessorFile);
    if (length + extra > MAX_PATH)
        return E_NOTIMPL;
    path[length] = u'\\';
    std::memcpy(path + length + 1, kPrintProcessorFile, sizeof kPrintProcessorFile);
    if (!DeletePrintProcessorW(nullptr, nullptr, const_cast<LPWSTR>(kPrintProcessorName)))
        return E_NOTIMPL;
    return DeleteFileW(path) ? S_OK : E_NOTIMPL;
}
