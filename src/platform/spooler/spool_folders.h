// The spooler's folders on the machine's C: drive: the printer driver folders of each
// environment and the folder of the jobs' spool files.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qd::spooler {

// The environment of this machine's drivers.
inline constexpr char16_t kHostEnvironment[] = u"Windows x64";
// The driver version the spooler installs and loads.
inline constexpr DWORD kDriverVersion = 3;

// The environment a caller names (none: this machine's) in its usual spelling; "" for an
// environment the spooler does not know.
std::u16string Environment(LPCWSTR environment);
// C:\WINDOWS\System32\spool\drivers\x64 and the like; the files of installed drivers lie in
// its version folder (...\x64\3).
std::u16string DriverFolder(std::u16string_view environment);
std::u16string DriverVersionFolder(std::u16string_view environment);
// C:\WINDOWS\System32\spool\prtprocs\x64 and the like: where print processor libraries lie.
std::u16string PrintProcessorFolder(std::u16string_view environment);
// C:\WINDOWS\System32\spool\PRINTERS\00012.SPL
std::u16string SpoolFileOf(DWORD jobId);
// The job id of a spool file's name ("00012.SPL": digits and ".SPL"); false for other names.
bool JobIdOfSpoolFile(std::string_view name, DWORD& jobId);
// The spool folder's path on the host.
std::string HostSpoolFolder();
// The names of the spool files in the spool folder.
std::vector<std::string> SpoolFileNames();

// The answer of GetPrinterDriverDirectoryW and GetPrintProcessorDirectoryW (level 1, local
// calls only): the folder `folderOf` gives for the environment, made when missing.
BOOL PackEnvironmentFolder(LPWSTR serverName, LPWSTR environment, DWORD level, LPBYTE buffer,
                           DWORD size, LPDWORD needed,
                           std::u16string (*folderOf)(std::u16string_view environment));
std::u16string SpoolFolder();

} // namespace qd::spooler
