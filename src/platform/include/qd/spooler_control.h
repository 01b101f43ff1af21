// Control of the print spooler where Windows has no call for it, for the host and the
// tests. Printers are added with AddPrinterW, drivers with AddPrinterDriverW and forms with
// AddFormW, as on Windows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qd {

// Whether the current user administers printing on this machine: adding printers, drivers
// and forms, and opening printers with PRINTER_ACCESS_ADMINISTER or PRINTER_ALL_ACCESS,
// which changing printer settings and printer data needs. True by default; a machine
// setting (ResetMachineSettings restores it).
void SetPrinterAdministrator(bool administrator);
bool IsPrinterAdministrator();

// The host folder that holds the installed drivers' files (the version folder
// C:\WINDOWS\System32\spool\drivers\x64\3 of the state root), made when missing. The host
// copies driver files there before it adds a driver naming them.
std::string PrinterDriverDirectory();

// The host file that holds the bytes written to a job (its spool file), whether or not the
// job still exists.
std::string JobSpoolFile(DWORD jobId);
// Deletes a job that has ended (EndDocPrinter) and been printed, with its spool file, as the
// spooler deletes a printed job it is not asked to keep; the host calls it once the job's
// bytes have gone where they go. False with ERROR_INVALID_PARAMETER when no job has the id,
// ERROR_INVALID_PRINTER_STATE when the job is still spooling, or the error of deleting its
// file (the job then stays).
BOOL DeletePrintedJob(DWORD jobId);

// The calls of RevertToPrinterSelf and ImpersonatePrinterClient, in order, with the token each
// gave or took.
struct SpoolerContextCall {
    enum Kind { Revert, Impersonate } kind;
    HANDLE token;
};
std::vector<SpoolerContextCall> SpoolerContextCalls();
// Whether driver code runs as the spooler itself (after RevertToPrinterSelf, before the client
// is impersonated again).
bool RunningAsSpooler();

} // namespace qd
