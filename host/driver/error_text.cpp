/*
 * Turns Win32 errors and HRESULTs into message text. A refused write gets the read-only state
 * folder reason; otherwise the words from ErrorWords or HresultWords come with the number;
 * otherwise only the number is given.
 */
#include "error_text.h"

#include "error_words.h"
#include "read_only_state.h"

#include <cstdio>
#include <optional>

namespace qdhost {
namespace {

std::string Number(DWORD error) {
    return "(error " + std::to_string(error) + ")";
}

// The reason the state folders give for a refused write: one that cannot be written.
std::optional<std::string> ReadOnlyReason(DWORD error) {
    // Only access-denied and write-protect errors can be blamed on a read-only state folder.
    if (error != ERROR_ACCESS_DENIED && error != ERROR_WRITE_PROTECT)
        return std::nullopt;
    return ReadOnlyStateFolder();
}

} // namespace

std::string ErrorText(DWORD error) {
    if (std::optional<std::string> readOnly = ReadOnlyReason(error))
        return *readOnly + " " + Number(error);
    const char* words = ErrorWords(error);
    // A known code reads as "words (error 5)", an unknown one as "error 5".
    return words ? std::string(words) + " " + Number(error) : "error " + std::to_string(error);
}

std::string HresultText(HRESULT result) {
    // Failing Win32 HRESULTs are unwrapped: 0x80070005 has facility Win32 and code 5, so it reads
    // as ErrorText(5).
    if (HRESULT_FACILITY(result) == FACILITY_WIN32 && FAILED(result))
        return ErrorText(HRESULT_CODE(result));
    char number[16];
    // Any other HRESULT is shown as eight upper-case hex digits, such as 0x80004005.
    std::snprintf(number, sizeof number, "0x%08X", static_cast<unsigned>(result));
    const char* words = HresultWords(result);
    return words ? std::string(words) + " (" + number + ")" : std::string(number);
}

} // namespace qdhost
