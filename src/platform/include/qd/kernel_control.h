// Settings of the machine the platform plays, and fault injection, for the host and the
// tests (no Windows interface). The settings are process-wide and outlive
// qd::ResetProcessState(), as a machine's settings outlive a restart of a program;
// ResetMachineSettings() puts back the defaults.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace qd {

// ---- code pages ---------------------------------------------------------------------------
// The ANSI code page (GetACP, CP_ACP): 1252 by default. False, and no change, for a code
// page the platform cannot convert.
bool SetAnsiCodePage(UINT codePage);

// ---- operating system version -------------------------------------------------------------
struct OsVersion {
    DWORD major;
    DWORD minor;
    DWORD build;
    DWORD platformId; // VER_PLATFORM_WIN32_WINDOWS or VER_PLATFORM_WIN32_NT
    std::u16string servicePack;
    WORD servicePackMajor;
    WORD servicePackMinor;
    BYTE productType; // VER_NT_WORKSTATION or VER_NT_SERVER
};

// The versions the system tells apart; Windows10 is the default.
OsVersion Windows98();
OsVersion WindowsNT4();
OsVersion Windows2000();
OsVersion WindowsXP();
OsVersion WindowsServer2003();
OsVersion WindowsVista();
OsVersion Windows7();
OsVersion Windows10();

// The version GetVersionExW/A and GetVersion answer.
void SetOsVersion(const OsVersion& version);
// Makes GetVersionExW/A fail with this error (0: answer again).
void FailVersionQuery(DWORD error);

// ---- locale -------------------------------------------------------------------------------
// The user's (and the system's) locale: 0x0409 English (United States) by default; also
// known are 0x0809 (United Kingdom), 0x1009 (Canada), 0x0407 (Germany), 0x040C (France) and
// 0x0411 (Japan). False, and no change, for another locale. Resets the country code.
bool SetUserLocale(LCID locale);
// The country code LOCALE_ICOUNTRY answers for the user's locale (1 United States, 2 Canada,
// 44 United Kingdom, 49 Germany, 81 Japan, ...), whatever the locale.
void SetUserCountryCode(DWORD country);
// Makes GetLocaleInfoW/A fail with this error (0: answer again).
void FailLocaleQuery(DWORD error);

// ---- identity -----------------------------------------------------------------------------
// The logged-on user: GetUserNameW/A, the hive HKEY_CURRENT_USER opens, the owner of print
// jobs. By default the host account's name.
void SetCurrentUser(const std::u16string& name);
std::u16string CurrentUser();
// GetComputerNameW: by default the host name in upper case, at most 15 characters.
void SetComputerName(const std::u16string& name);

// ---- clock --------------------------------------------------------------------------------
// Stops the clock at this local time: GetLocalTime answers it, GetSystemTime and
// GetSystemTimeAsFileTime its UTC equivalent in the host's time zone.
void SetFixedClock(const SYSTEMTIME& localTime);
// The real clock again.
void ReleaseClock();

// ---- system libraries -----------------------------------------------------------------------
// Makes GetProcAddress answer ERROR_PROC_NOT_FOUND for a call of a system library (named by its
// Windows file name, "SPOOLSS.DLL"), as a version of the library that lacks the call would.
void HideSystemExport(const std::u16string& library, const std::string& name);

// ---- freed modules ---------------------------------------------------------------------------
// From now on a module freed by its last FreeLibrary (its entry routine told at once) keeps
// its file mapped until the process ends or the file is loaded again, when it is mapped
// afresh with fresh data: for a program that runs one job and ends, as unmapping a library
// costs more than the end of the process does. A file written over in place while it is
// kept mapped spoils the mapping; the platform's own file calls replace files whole.
void KeepFreedModulesMapped();

// ---- persisted writes ---------------------------------------------------------------------
// Makes the k-th persisted write from now fail (k = 1: the next one): a registry value set
// or deleted, a key created or deleted, printer data set or deleted, a printer added, set
// or deleted, a driver or a form added, a job started (its id recorded). The failing call reports
// ERROR_WRITE_FAULT and changes nothing, in memory or on disk. 0 cancels a failure still pending.
void FailNthPersistedWrite(unsigned k);
// Makes the k-th flush from now of a hive's or a printer's changes to the disk fail (k = 1:
// the next), as a disk that cannot write them would: at RegCloseKey, RegFlushKey or
// ClosePrinter, counting only flushes that have changes to write. The failing call reports
// ERROR_WRITE_FAULT; the changes stay in the store, readable, and a later flush writes them
// again. 0 cancels a failure still pending.
void FailNthFlush(unsigned k);

// Every setting above, and those of the other platform libraries, back to its default.
void ResetMachineSettings();
// Platform libraries register how their own machine settings go back to their defaults.
void OnMachineSettingsReset(std::function<void()> reset);

} // namespace qd
