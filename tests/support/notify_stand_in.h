// The stand-in notification library QDNOTIFY.DLL in a test: where it is installed, how it
// answers, and what it was told.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qdtest {

// Copies the built QDNOTIFY.DLL into a Windows folder of the test's root.
void InstallNotifyLibrary(const std::u16string& windowsFolder);
// The identifier it hands back from now on.
void SetNotifyRewrite(const std::u16string& jobId);
// What it answers from now on.
void SetNotifyResult(DWORD result);

struct NotifyCall {
    std::string printerName; // in the system code page, as received
    std::string received;    // the identifier it was given
    std::string returned;    // the identifier it handed back
};
// The calls it logged, oldest first.
std::vector<NotifyCall> NotifyCalls();

} // namespace qdtest
