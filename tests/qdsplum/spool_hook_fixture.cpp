/*
 * Provides a spooler with the QDSPLUM hook loaded the way the spooler loads it. SetUp copies the
 * DLL into the printer driver directory, loads it from there and binds its seven DrvSpl entries to
 * the fixture's function pointers. StartJob then opens a printer and starts a spooler job as a
 * chosen user. StartDoc calls the hook's DrvSplStartDoc as SYSTEM. PrintDocument chains both and
 * ends the document. The current user is shared state that StartJob and StartDoc set in turn, so
 * the job's user and the hook's account differ in every print.
 */
#include "spool_hook_fixture.h"

namespace qdtest {

namespace {

template <typename Proc> void Bind(HMODULE module, const char* name, Proc*& proc) {
    // A missing export fails with its name in the message. The assertion returns from Bind only,
    // so SetUp goes on binding the rest.
    proc = reinterpret_cast<Proc*>(GetProcAddress(module, name));
    ASSERT_NE(proc, nullptr) << name;
}

} // namespace

void SpoolHookTest::SetUp() {
    SpoolerTest::SetUp();
    qd::SetNetbiosAdapters({kAdapter});
    StopClockAtJobTime();
    // Copied before loading, because HookFolder names the driver directory the hook is loaded
    // from.
    CopyHostFile(DriverDir() + "/QDSPLUM.DLL", qd::PrinterDriverDirectory() + "/QDSPLUM.DLL");
    hook = LoadLibraryW((HookFolder() + u"\\QDSPLUM.DLL").c_str());
    ASSERT_NE(hook, nullptr);
    Bind(hook, "DrvSplStartDoc", startDoc);
    Bind(hook, "DrvSplWritePrinter", writePrinter);
    Bind(hook, "DrvSplStartPage", startPage);
    Bind(hook, "DrvSplEndPage", endPage);
    Bind(hook, "DrvSplEndDoc", endDoc);
    Bind(hook, "DrvSplAbort", abortDoc);
    Bind(hook, "DrvSplClose", closeDoc);
}

void SpoolHookTest::TearDown() {
    SpoolerTest::TearDown();
    if (hook)
        FreeLibrary(hook);
    // Undoes the adapter list installed in SetUp.
    qd::ResetNetbios();
}

std::u16string SpoolHookTest::HookFolder() const {
    return qd::WindowsPathFromHost(qd::PrinterDriverDirectory());
}

DWORD SpoolHookTest::StartJob(HANDLE* printer, const std::u16string& document,
                              const std::u16string& user, const char16_t* printerName) {
    // The job is started as `user` so the spooler records that user; StartDoc then switches the
    // account to SYSTEM.
    qd::SetCurrentUser(user);
    *printer = Open(PRINTER_ACCESS_USE, printerName);
    EXPECT_NE(*printer, nullptr);
    DOC_INFO_1W doc = {const_cast<LPWSTR>(document.c_str()), nullptr, nullptr};
    DWORD id = StartDocPrinterW(*printer, 1, reinterpret_cast<LPBYTE>(&doc));
    EXPECT_NE(id, 0u);
    return id;
}

HANDLE SpoolHookTest::StartDoc(HANDLE printer, DWORD jobId) {
    qd::SetCurrentUser(u"SYSTEM");
    HANDLE handle = startDoc(printer, jobId);
    EXPECT_NE(handle, nullptr);
    return handle;
}

DWORD SpoolHookTest::PrintDocument(const std::u16string& document, const std::u16string& user,
                                   const char16_t* printerName) {
    HANDLE printer = nullptr;
    DWORD id = StartJob(&printer, document, user, printerName);
    HANDLE handle = StartDoc(printer, id);
    // The hook's handle is ended and closed before the spooler's own EndDocPrinter.
    EXPECT_TRUE(endDoc(handle));
    EXPECT_TRUE(closeDoc(handle));
    EXPECT_TRUE(EndDocPrinter(printer));
    return id;
}

std::string SpoolHookTest::InfoFileBytes() {
    return ReadHostFile(qd::HostPathFromWindows(kInfoFile));
}

} // namespace qdtest
