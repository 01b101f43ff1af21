/*
 * Helpers that compare keywords and copy text into the fixed-size text fields of capability-table
 * rows, cutting it to fit.
 */
#include "fixed_table.h"

#include <common/bounded_text.h>
#include <common/cap_reader.h>

bool SameKeyword(const char* a, const char* b) {
    return qd::CapNamesEqual(a, b);
}

uint16_t LeadingNumber(const char* keyword) {
    uint32_t value = 0;
    for (; *keyword >= '0' && *keyword <= '9'; ++keyword) {
        value = value * 10 + static_cast<uint32_t>(*keyword - '0');
        // Checked after each digit so the sum never grows past 32 bits: "70000" reaches 70000 at
        // its fifth digit and gives 65535.
        if (value > 0xFFFF)
            return 0xFFFF;
    }
    return static_cast<uint16_t>(value);
}

void SetRowKeyword(char (&field)[kKeywordBytes], const char* keyword) {
    CopyBoundedText(field, keyword);
}

void SetRowName(WCHAR (&field)[kNameChars], const WCHAR* name) {
    CopyBoundedText(field, name);
}

void SetRowNameFromKeyword(WCHAR (&field)[kNameChars], const char* keyword) {
    // Stops one short of kNameChars so the terminator always fits, and widens each byte as
    // unsigned so bytes above 127 keep their value.
    size_t i = 0;
    for (; i + 1 < kNameChars && keyword[i]; ++i)
        field[i] = static_cast<unsigned char>(keyword[i]);
    field[i] = 0;
}
