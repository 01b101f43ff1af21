// QDSPLUM loaded from the printer driver directory of a machine with one printer, called
// the way the spooler calls it, on a machine with one fixed network adapter and a stopped
// clock.
#pragma once

#include <job_identity_values.h>
#include <spooler_fixture.h>

#include <winspool.h>

#include <string>

namespace qdtest {

inline constexpr char16_t kInfoFile[] = u"C:\\WINDOWS\\System32\\XPPINFO.INF";

class SpoolHookTest : public SpoolerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The folder QDSPLUM was loaded from, as a Windows path.
    std::u16string HookFolder() const;

    // Starts a document of `user` on the printer: the spooler's own job, and the printer
    // handle it was started on.
    DWORD StartJob(HANDLE* printer, const std::u16string& document,
                   const std::u16string& user = u"alice", const char16_t* printerName = kPrinter);
    // DrvSplStartDoc as the spooler calls it, from its own account.
    HANDLE StartDoc(HANDLE printer, DWORD jobId);
    // Both, and closes the hook's handle again; the spooler's job id.
    DWORD PrintDocument(const std::u16string& document, const std::u16string& user = u"alice",
                        const char16_t* printerName = kPrinter);

    static std::string InfoFileBytes();

    HMODULE hook = nullptr;
    HANDLE(WINAPI* startDoc)(HANDLE, DWORD) = nullptr;
    BOOL(WINAPI* writePrinter)(HANDLE, LPVOID, DWORD, LPDWORD) = nullptr;
    BOOL(WINAPI* startPage)(HANDLE) = nullptr;
    BOOL(WINAPI* endPage)(HANDLE) = nullptr;
    BOOL(WINAPI* endDoc)(HANDLE) = nullptr;
    BOOL(WINAPI* abortDoc)(HANDLE) = nullptr;
    BOOL(WINAPI* closeDoc)(HANDLE) = nullptr;
};

} // namespace qdtest
