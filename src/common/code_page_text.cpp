/*
 * Converts UTF-16 text into a code page one whole character at a time. CharacterUnits decides
 * whether a character is one unit or a surrogate pair, and ConvertCharacter converts only that
 * character, refusing it when its bytes exceed the room left. WideToCodePage writes characters
 * until one is refused; CodePageFitUnits only measures; JobNameCutLength turns the measured unit
 * count into a UTF-8 byte length.
 */
#include "code_page_text.h"

#include "job_identity.h"

#include <windows.h>

namespace {

// The UTF-16 units of the character at text[i]: two for a surrogate pair, else one.
size_t CharacterUnits(const WCHAR* text, size_t i, size_t length) {
    // A high surrogate counts as a pair only when a low surrogate follows inside the length; a
    // lone or final high surrogate is converted as one unit.
    bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
                text[i + 1] <= 0xDFFF;
    return pair ? 2 : 1;
}

// The bytes of one character in the code page, at most `room` of them; 0 when they do not
// fit or the character cannot be converted.
int ConvertCharacter(const WCHAR* character, size_t units, UINT codePage, char* out, size_t room) {
    char bytes[8];
    int size = WideCharToMultiByte(codePage, 0, character, static_cast<int>(units), bytes,
                                   sizeof bytes, nullptr, nullptr);
    // A result of 0 ends the caller's loop. For example, a double-byte character with one byte of
    // room left is dropped whole, never split.
    if (size <= 0 || static_cast<size_t>(size) > room)
        return 0;
    std::memcpy(out, bytes, size);
    return size;
}

size_t Utf8Length(const WCHAR* text, size_t length) {
    if (length == 0)
        return 0;
    int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr,
                                   nullptr);
    return size > 0 ? static_cast<size_t>(size) : 0;
}

} // namespace

size_t WideToCodePage(const WCHAR* text, size_t length, UINT codePage, char* out, size_t max) {
    size_t used = 0;
    for (size_t i = 0; text && i < length;) {
        size_t units = CharacterUnits(text, i, length);
        int size = ConvertCharacter(text + i, units, codePage, out + used, max - used);
        if (size == 0)
            break;
        used += size;
        i += units;
    }
    // The terminator lands at out[used], which can be out[max], hence the max + 1 bytes required
    // of out.
    out[used] = 0;
    return used;
}

size_t CodePageFitUnits(const WCHAR* text, size_t length, UINT codePage, size_t max) {
    size_t bytes = 0;
    size_t i = 0;
    while (i < length) {
        size_t units = CharacterUnits(text, i, length);
        char ignored[8];
        int size = ConvertCharacter(text + i, units, codePage, ignored, sizeof ignored);
        // A character that pushes the total past max breaks out before i advances, so it is left
        // out of the returned count.
        bytes += size > 0 ? size : units;
        if (bytes > max)
            break;
        i += units;
    }
    return i;
}

int32_t JobNameCutLength(const WCHAR* name, size_t length, UINT codePage) {
    size_t fit = CodePageFitUnits(name, length, codePage, kJobNameCutBytes);
    // -1 when every unit fits.
    return fit == length ? -1 : static_cast<int32_t>(Utf8Length(name, fit));
}
