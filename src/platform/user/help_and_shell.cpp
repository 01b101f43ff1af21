// WinHelpW and ShellExecuteW: recorded with every argument; nothing is opened. The help ids
// of HELP_WM_HELP and HELP_CONTEXTMENU (pairs of control id and help context ending with two
// zeros) are copied into the record.
#include "records.h"

#include <qd/user_control.h>

#include <shellapi.h>

namespace qd::user {
namespace {

struct Requests {
    std::vector<HelpRequest> help;
    std::vector<ShellRequest> shell;
    INT_PTR shellResult = 42;
};

Requests& State() {
    static Requests requests;
    return requests;
}

std::u16string Text(LPCWSTR text) {
    return text ? text : u"";
}

// A list of pairs is read up to its end marker, and never further than this many pairs.
constexpr size_t kMostHelpPairs = 4096;

std::vector<std::pair<DWORD, DWORD>> HelpPairs(UINT command, ULONG_PTR data) {
    std::vector<std::pair<DWORD, DWORD>> pairs;
    if ((command != HELP_WM_HELP && command != HELP_CONTEXTMENU) || !data)
        return pairs;
    auto* ids = reinterpret_cast<const DWORD*>(data);
    for (size_t i = 0; i < kMostHelpPairs && (ids[2 * i] || ids[2 * i + 1]); ++i)
        pairs.emplace_back(ids[2 * i], ids[2 * i + 1]);
    return pairs;
}

} // namespace

void ResetHelpAndShell() {
    State() = Requests{};
}

} // namespace qd::user

namespace qd {

std::vector<HelpRequest> HelpRequests() {
    return user::State().help;
}
std::vector<ShellRequest> ShellRequests() {
    return user::State().shell;
}
void SetShellExecuteResult(INT_PTR result) {
    user::State().shellResult = result;
}

} // namespace qd

using namespace qd::user;

extern "C" {

BOOL WINAPI WinHelpW(HWND window, LPCWSTR helpFile, UINT command, ULONG_PTR data) {
    State().help.push_back({window, Text(helpFile), command, data, HelpPairs(command, data)});
    return TRUE;
}

HINSTANCE WINAPI ShellExecuteW(HWND window, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters,
                               LPCWSTR directory, INT showCommand) {
    State().shell.push_back(
        {window, Text(operation), Text(file), Text(parameters), Text(directory), showCommand});
    return reinterpret_cast<HINSTANCE>(State().shellResult);
}

} // extern "C"
