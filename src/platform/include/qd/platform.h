// Control of the headless platform itself (no Windows interface): the state root that holds
// what Windows keeps on disk, the mapping of Windows paths onto it, and the restart of the
// process's cached state. Used by the host and the tests, never by the deliverables.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qd {

// The folder that holds the registry hives, the spooler's state and the virtual C: drive.
// It is QD_ROOT when set, else $XDG_STATE_HOME/qd, else ~/.local/state/qd.
std::string StateRoot();
// Points the platform at another state root ("" goes back to the default) and drops every
// cached state, as a restart of the process would.
void SetStateRoot(const std::string& hostDir);

// Maps a Windows path ("C:\WINDOWS\System32\X.DLL", "Z:\tmp\a", or a path relative to the
// current directory) onto the host file system. Drive Z: is the host's "/", every other
// drive a folder of the state root ("C:" is <root>/c). Components that exist are matched
// without regard to case; the others keep the case given. Returns "" for a path that names
// no drive the platform knows.
std::string HostPathFromWindows(std::u16string_view windowsPath);
// The Windows form of a host path: inside a drive folder of the state root as that drive,
// elsewhere as Z:.
std::u16string WindowsPathFromHost(const std::string& hostPath);

// Drops every cached state (registry hives, printers, loaded settings), as a restart of the
// process would; files on disk stay. Platform libraries register what they cache.
void ResetProcessState();
void OnProcessReset(std::function<void()> drop);

// UTF-8 <-> UTF-16 for the platform's own use (invalid input is replaced by U+FFFD).
std::string ToUtf8(std::u16string_view text);
std::u16string ToUtf16(std::string_view text);
// UTF-16 <-> the ANSI code page (GetACP), as the ANSI forms of the Windows calls convert;
// characters the code page lacks become its default character.
std::string ToAnsi(std::u16string_view text);
std::u16string FromAnsi(std::string_view text);
// Case-insensitive comparison of Windows names (ASCII and Latin-1 letters fold).
bool EqualNoCase(std::u16string_view a, std::u16string_view b);
char16_t FoldCase(char16_t c);

} // namespace qd
