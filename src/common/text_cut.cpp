/*
 * Finds cut points on whole characters by testing only the units at the cut.
 */
#include "text_cut.h"

namespace {

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsHighSurrogate(WCHAR c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

} // namespace

size_t Utf8CutLength(const char* text, size_t length, size_t max) {
    if (length <= max)
        return length;
    size_t cut = max;
    // text[max] exists because length > max. Stepping back over continuation bytes puts the cut
    // before the sequence's lead byte.
    while (cut > 0 && IsUtf8Continuation(text[cut]))
        --cut;
    return cut;
}

size_t Utf16CutLength(const WCHAR* text, size_t length, size_t max) {
    if (length <= max)
        return length;
    return max > 0 && IsHighSurrogate(text[max - 1]) ? max - 1 : max;
}
