/*
 * Copies each question's keyword into a zeroed array of the device library's option entries and
 * calls the library's option request on it. Only when the request succeeds are each entry's value
 * and punch-hole report copied into the caller's answers. The array is freed afterwards in every
 * case.
 */
#include "option_request.h"

#include "settings/device_library.h"

#include <common/bounded_text.h>
#include <qddevprc/mib_records.h>

bool RequestOptions(const char* address, const OptionQuestion* questions, OptionAnswer* answers,
                    DWORD count) {
    auto request = DeviceQueries().OptionRequest;
    if (!request)
        return false;
    auto* entries = static_cast<MibOptionEntry*>(
        LocalAlloc(LPTR, sizeof(MibOptionEntry) * (count ? count : 1)));
    if (!entries)
        return false;
    for (DWORD i = 0; i < count; ++i)
        CopyBoundedText(entries[i].option, sizeof entries[i].option, questions[i].option,
                        kOptionTextBytes);
    bool answered = request(address, count, entries);
    // A failed request leaves the answers untouched.
    for (DWORD i = 0; answered && i < count; ++i) {
        CopyBoundedText(answers[i].value, sizeof answers[i].value, entries[i].value,
                        sizeof entries[i].value);
        answers[i].punchHoles = entries[i].punchHoles;
    }
    LocalFree(entries);
    return answered;
}
