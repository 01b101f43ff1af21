// Texts held in fixed fields: every length, copy and comparison stops at the end of the field
// even when the field holds no terminator.
#pragma once

#include <cstddef>

// Length of the text in a field of `capacity` units: up to its terminator, else the whole field.
template <typename Char> constexpr size_t BoundedLength(const Char* text, size_t capacity) {
    size_t length = 0;
    while (length < capacity && text[length] != 0)
        ++length;
    return length;
}

// Copies the text of a source field into a destination field, cut to leave room for the
// terminator, and terminates it. Units behind the terminator are left as they are.
template <typename Char>
constexpr void CopyBoundedText(Char* dest, size_t destCapacity, const Char* src,
                               size_t srcCapacity) {
    if (destCapacity == 0)
        return;
    size_t length = BoundedLength(src, srcCapacity);
    if (length > destCapacity - 1)
        length = destCapacity - 1;
    for (size_t i = 0; i < length; ++i)
        dest[i] = src[i];
    dest[length] = 0;
}

// Copies a zero-terminated text into a field, cut to fit with its terminator.
template <typename Char, size_t N>
constexpr void CopyBoundedText(Char (&dest)[N], const Char* text) {
    CopyBoundedText(dest, N, text, static_cast<size_t>(-1));
}

// True when the texts of two fields of the same capacity are equal up to their terminators.
template <typename Char> bool SameBoundedText(const Char* a, const Char* b, size_t capacity) {
    for (size_t i = 0; i < capacity; ++i) {
        if (a[i] != b[i])
            return false;
        if (a[i] == 0)
            return true;
    }
    return true;
}

// As SameBoundedText for 8-bit texts, with ASCII letters compared without regard to case.
bool SameBoundedTextNoCase(const char* a, const char* b, size_t capacity);
