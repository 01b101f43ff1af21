// The device's resident PostScript fonts that a watermark can use: 138 rows by display name
// and style, and the choice of a row for a watermark's face and style.
#pragma once

#include <windef.h>

#include <cstdint>

inline constexpr int kResidentFontCount = 138;
inline constexpr int kFontDisplayChars = 32;
inline constexpr int kFontPsNameBytes = 32;

struct ResidentFontEntry {
    WCHAR DisplayName[kFontDisplayChars];
    char PsName[kFontPsNameBytes];
    int32_t Reencode; // 1: re-encoded to ISO Latin-1
    int32_t Italic;
    int32_t Bold;
};

// The table, then one row with an empty PostScript name that ends it.
extern const ResidentFontEntry ResidentFonts[kResidentFontCount + 1];

// The row that prints a face (UTF-16, at most 32 characters, terminated or not) in a style
// (1 regular, 2 italic, 3 bold, 4 bold italic), and the style the watermark procedures still
// have to add: the face's row of that style, with style 1; else the face's first row, with
// the style asked for; else Times-Roman, with style 1.
const ResidentFontEntry& ChooseResidentFont(const WCHAR* face, int style, int* stampStyle);
