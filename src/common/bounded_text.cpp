/*
 * Compares two fixed 8-bit fields up to the first shared terminator or the capacity, folding only
 * ASCII A to Z; capacity 0 compares equal.
 */
#include "bounded_text.h"

namespace {

char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool SameBoundedTextNoCase(const char* a, const char* b, size_t capacity) {
    for (size_t i = 0; i < capacity; ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
        if (a[i] == 0)
            return true;
    }
    return true;
}
