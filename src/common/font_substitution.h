// The font substitution table of the settings record: which printer font replaces each
// TrueType face when TrueType fonts are substituted instead of downloaded.
#pragma once

#include "bounded_text.h"
#include "doc_settings.h"

#include <cstdint>

struct FontSubstitution {
    const char* trueTypeFace;
    uint8_t deviceFontId;
    const char* deviceFace;
};

inline constexpr FontSubstitution kDefaultFontSubstitutions[] = {
    {"Arial", 5, "Arial"},
    {"Courier New", 11, "Courier"},
    {"Times New Roman", 23, "Times New Roman"},
    {"Symbol", 20, "Symbol"},
    {"Wingdings", 26, "Wingdings"},
};
inline constexpr uint16_t kDefaultFontSubstitutionCount =
    sizeof(kDefaultFontSubstitutions) / sizeof(kDefaultFontSubstitutions[0]);

// Sum of the bytes of a TrueType name field, each taken as a signed 8-bit value.
constexpr int32_t FontNameSum(const char (&field)[kFontFaceBytes]) {
    int32_t sum = 0;
    for (char c : field)
        sum += static_cast<int8_t>(c);
    return sum;
}

// Writes the default rows, their count and their name sums; rows past the defaults are left
// as they are.
constexpr void FillDefaultFontSubstitutions(FontSubstitutionTable& table) {
    for (uint16_t i = 0; i < kDefaultFontSubstitutionCount; ++i) {
        const FontSubstitution& row = kDefaultFontSubstitutions[i];
        CopyBoundedText(table.TrueTypeNames[i], row.trueTypeFace);
        table.DeviceFontIds[i] = row.deviceFontId;
        CopyBoundedText(table.DeviceNames[i], row.deviceFace);
        table.NameSums[i] = FontNameSum(table.TrueTypeNames[i]);
    }
    table.Count = kDefaultFontSubstitutionCount;
}
