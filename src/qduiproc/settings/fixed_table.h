// The capability tables are fixed arrays of rows that end at their first empty row. The last
// row of every table is never filled, so each keeps its end row however many items a file
// offers.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

inline constexpr size_t kNameChars = 32;    // display names, terminator included
inline constexpr size_t kKeywordBytes = 32; // keywords, terminator included

// Aligned so that the text fields of packed rows of even size stay aligned for their characters.
template <typename Row, size_t Rows> struct alignas(8) FixedTable {
    static_assert(Rows >= 1);
    using RowType = Row;
    // Rows a loader may fill; the row behind them stays the end row.
    static constexpr size_t kRoom = Rows - 1;
    Row rows[Rows];

    // The rows up to the end row.
    size_t Count() const {
        size_t n = 0;
        while (n < kRoom && !IsEndRow(rows[n]))
            ++n;
        return n;
    }
    void Clear() {
        for (Row& row : rows)
            row = Row{};
    }
};

// ASCII-case-insensitive equality of a row keyword with a keyword.
bool SameKeyword(const char* a, const char* b);
// The number at the start of a keyword ("256MB" gives 256), 0 when it starts with no digit;
// saturates at 65535.
uint16_t LeadingNumber(const char* keyword);
// Copies a keyword into a row's field, cut to fit.
void SetRowKeyword(char (&field)[kKeywordBytes], const char* keyword);
// Copies a name into a row's field, cut to fit; an 8-bit keyword is widened as ASCII.
void SetRowName(WCHAR (&field)[kNameChars], const WCHAR* name);
void SetRowNameFromKeyword(WCHAR (&field)[kNameChars], const char* keyword);
