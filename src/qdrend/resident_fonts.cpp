/*
 * Holds the device's resident PostScript fonts as one table, closed by a row with an empty
 * PostScript name, and picks a row for a watermark. ChooseResidentFont walks the rows in order and
 * needs two matches. SameFace matches the face by exact length and text. StyleOf turns a row's
 * Italic and Bold flags into the same 1..4 numbering the caller uses. The search takes the face's
 * row of the asked style first, then the face's first row with the asked style passed on, then the
 * Times-Roman row. The table is only read, so the order of its rows decides which row wins.
 */
#include "resident_fonts.h"

#include "common/bounded_text.h"

// Display name, PostScript name (five carry a trailing tab, which the stamp writes as it
// stands), re-encoding, italic, bold.
const ResidentFontEntry ResidentFonts[kResidentFontCount + 1] = {
    {u"Albertus MT", "AlbertusMT", 1, 0, 0},                                 // 0
    {u"Albertus MT", "AlbertusMT-Italic", 1, 1, 0},                          // 1
    {u"Albertus MT Lt", "AlbertusMT-Light", 1, 0, 0},                        // 2
    {u"Antique Olive Roman", "AntiqueOlive-Roman", 1, 0, 0},                 // 3
    {u"Antique Olive Roman", "AntiqueOlive-Italic", 1, 1, 0},                // 4
    {u"Antique Olive Roman", "AntiqueOlive-Bold", 1, 0, 1},                  // 5
    {u"Antique Olive Compact", "AntiqueOlive-Compact", 1, 0, 0},             // 6
    {u"Apple Chancery", "Apple-Chancery", 1, 0, 0},                          // 7
    {u"Arial", "ArialMT", 1, 0, 0},                                          // 8
    {u"Arial", "Arial-ItalicMT", 1, 1, 0},                                   // 9
    {u"Arial", "Arial-BoldMT", 1, 0, 1},                                     // 10
    {u"Arial", "Arial-BoldItalicMT", 1, 1, 1},                               // 11
    {u"AvantGarde", "AvantGarde-Book", 1, 0, 0},                             // 12
    {u"AvantGarde", "AvantGarde-BookOblique", 1, 1, 0},                      // 13
    {u"AvantGarde", "AvantGarde-Demi", 1, 0, 1},                             // 14
    {u"AvantGarde", "AvantGarde-DemiOblique", 1, 1, 1},                      // 15
    {u"Bodoni", "Bodoni", 1, 0, 0},                                          // 16
    {u"Bodoni", "Bodoni-Italic", 1, 1, 0},                                   // 17
    {u"Bodoni", "Bodoni-Bold", 1, 0, 1},                                     // 18
    {u"Bodoni", "Bodoni-BoldItalic", 1, 1, 1},                               // 19
    {u"Bodoni Poster", "Bodoni-Poster", 1, 0, 0},                            // 20
    {u"Bodoni PosterCompressed", "Bodoni-PosterCompressed", 1, 0, 0},        // 21
    {u"Bookman", "Bookman-Demi", 1, 0, 1},                                   // 22
    {u"Bookman", "Bookman-DemiItalic", 1, 1, 1},                             // 23
    {u"Bookman", "Bookman-Light", 1, 0, 0},                                  // 24
    {u"Bookman", "Bookman-LightItalic", 1, 1, 0},                            // 25
    {u"Carta", "Carta", 1, 0, 0},                                            // 26
    {u"Chicago", "Chicago", 1, 0, 0},                                        // 27
    {u"Clarendon", "Clarendon", 1, 0, 0},                                    // 28
    {u"Clarendon", "Clarendon-Bold", 1, 0, 1},                               // 29
    {u"Clarendon Light", "Clarendon-Light", 1, 0, 0},                        // 30
    {u"Cooper Black", "CooperBlack", 1, 0, 0},                               // 31
    {u"Cooper Black", "CooperBlack-Italic", 1, 1, 0},                        // 32
    {u"Copperplate32bc", "Copperplate-ThirtyTwoBC", 1, 0, 0},                // 33
    {u"Copperplate33bc", "Copperplate-ThirtyThreeBC", 1, 0, 0},              // 34
    {u"Coronet", "Coronet-Regular", 1, 0, 0},                                // 35
    {u"Courier", "Courier", 1, 0, 0},                                        // 36
    {u"Courier", "Courier-Bold", 1, 0, 1},                                   // 37
    {u"Courier", "Courier-Oblique", 1, 1, 0},                                // 38
    {u"Courier", "Courier-BoldOblique", 1, 1, 1},                            // 39
    {u"Eurostile", "Eurostile", 1, 0, 0},                                    // 40
    {u"Eurostile Bold", "Eurostile-Bold", 1, 0, 0},                          // 41
    {u"Eurostile ExtendedTwo", "Eurostile-ExtendedTwo", 1, 0, 0},            // 42
    {u"Eurostile ExtendedTwo", "Eurostile-BoldExtendedTwo", 1, 0, 1},        // 43
    {u"Geneva", "Geneva", 1, 0, 0},                                          // 44
    {u"GillSans", "GillSans", 1, 0, 0},                                      // 45
    {u"GillSans", "GillSans-Italic", 1, 1, 0},                               // 46
    {u"GillSans", "GillSans-Bold\t", 1, 0, 1},                               // 47
    {u"GillSans", "GillSans-BoldItalic", 1, 1, 1},                           // 48
    {u"GillSans Light", "GillSans-Light\t", 1, 0, 0},                        // 49
    {u"GillSans Light", "GillSans-LightItalic", 1, 1, 0},                    // 50
    {u"GillSans Condensed", "GillSans-BoldCondensed", 1, 0, 1},              // 51
    {u"GillSans Condensed", "GillSans-Condensed\t", 1, 0, 0},                // 52
    {u"GillSans ExtraBold", "GillSans-ExtraBold\t", 1, 0, 0},                // 53
    {u"Goudy", "Goudy", 1, 0, 0},                                            // 54
    {u"Goudy", "Goudy-Italic", 1, 1, 0},                                     // 55
    {u"Goudy", "Goudy-Bold", 1, 0, 1},                                       // 56
    {u"Goudy", "Goudy-BoldItalic", 1, 1, 1},                                 // 57
    {u"Goudy ExtraBold", "Goudy-ExtraBold", 1, 0, 0},                        // 58
    {u"Helvetica", "Helvetica", 1, 0, 0},                                    // 59
    {u"Helvetica", "Helvetica-Bold", 1, 0, 1},                               // 60
    {u"Helvetica", "Helvetica-BoldOblique", 1, 1, 1},                        // 61
    {u"Helvetica", "Helvetica-Oblique", 1, 1, 0},                            // 62
    {u"Helvetica Condensed", "Helvetica-Condensed", 1, 0, 0},                // 63
    {u"Helvetica Condensed", "Helvetica-Condensed-Bold", 1, 0, 1},           // 64
    {u"Helvetica Condensed", "Helvetica-Condensed-BoldObl", 1, 1, 1},        // 65
    {u"Helvetica Condensed", "Helvetica-Condensed-Oblique", 1, 1, 0},        // 66
    {u"Helvetica-Narrow", "Helvetica-Narrow", 1, 0, 0},                      // 67
    {u"Helvetica-Narrow", "Helvetica-Narrow-Bold", 1, 0, 1},                 // 68
    {u"Helvetica-Narrow", "Helvetica-Narrow-BoldOblique", 1, 1, 1},          // 69
    {u"Helvetica-Narrow", "Helvetica-Narrow-Oblique", 1, 1, 0},              // 70
    {u"Hoefler Text", "HoeflerText-Regular", 1, 0, 0},                       // 71
    {u"Hoefler Text", "HoeflerText-Italic", 1, 1, 0},                        // 72
    {u"Hoefler Text Black", "HoeflerText-Black", 1, 0, 0},                   // 73
    {u"Hoefler Text Black", "HoeflerText-BlackItalic", 1, 1, 0},             // 74
    {u"Hoefler Text Ornaments", "HoeflerText-Ornaments", 1, 0, 0},           // 75
    {u"Joanna MT", "JoannaMT", 1, 0, 0},                                     // 76
    {u"Joanna MT", "JoannaMT-Bold", 1, 0, 1},                                // 77
    {u"Joanna MT", "JoannaMT-BoldItalic", 1, 1, 1},                          // 78
    {u"Joanna MT", "JoannaMT-Italic", 1, 1, 0},                              // 79
    {u"Letter Gothic", "LetterGothic", 1, 0, 0},                             // 80
    {u"Letter Gothic", "LetterGothic-Bold", 1, 0, 1},                        // 81
    {u"Letter Gothic", "LetterGothic-BoldSlanted", 1, 1, 1},                 // 82
    {u"Letter Gothic", "LetterGothic-Slanted", 1, 1, 0},                     // 83
    {u"LubalinGraph", "LubalinGraph-Book", 1, 0, 0},                         // 84
    {u"LubalinGraph", "LubalinGraph-BookOblique", 1, 1, 0},                  // 85
    {u"LubalinGraph", "LubalinGraph-Demi", 1, 0, 1},                         // 86
    {u"LubalinGraph", "LubalinGraph-DemiOblique", 1, 1, 1},                  // 87
    {u"Marigold", "Marigold", 1, 0, 0},                                      // 88
    {u"Mona Lisa Recut", "MonaLisa-Recut", 1, 0, 0},                         // 89
    {u"Monaco", "Monaco", 1, 0, 0},                                          // 90
    {u"NewCenturySchlbk", "NewCenturySchlbk-Roman", 1, 0, 0},                // 91
    {u"NewCenturySchlbk", "NewCenturySchlbk-Bold", 1, 0, 1},                 // 92
    {u"NewCenturySchlbk", "NewCenturySchlbk-BoldItalic", 1, 1, 1},           // 93
    {u"NewCenturySchlbk", "NewCenturySchlbk-Italic", 1, 1, 0},               // 94
    {u"New York", "NewYork", 1, 0, 0},                                       // 95
    {u"Optima", "Optima\t", 1, 0, 0},                                        // 96
    {u"Optima", "Optima-Bold", 1, 0, 1},                                     // 97
    {u"Optima", "Optima-BoldItalic", 1, 1, 1},                               // 98
    {u"Optima", "Optima-Italic", 1, 1, 0},                                   // 99
    {u"Oxford", "Oxford", 1, 0, 0},                                          // 100
    {u"Palatino", "Palatino-Roman", 1, 0, 0},                                // 101
    {u"Palatino", "Palatino-Bold", 1, 0, 1},                                 // 102
    {u"Palatino", "Palatino-BoldItalic", 1, 1, 1},                           // 103
    {u"Palatino", "Palatino-Italic", 1, 1, 0},                               // 104
    {u"StempelGaramond Roman", "StempelGaramond-Roman", 1, 0, 0},            // 105
    {u"StempelGaramond Roman", "StempelGaramond-Bold", 1, 0, 1},             // 106
    {u"StempelGaramond Roman", "StempelGaramond-BoldItalic", 1, 1, 1},       // 107
    {u"StempelGaramond Roman", "StempelGaramond-Italic", 1, 1, 0},           // 108
    {u"Symbol", "Symbol", 0, 0, 0},                                          // 109
    {u"Tekton", "Tekton", 1, 0, 0},                                          // 110
    {u"Times", "Times-Roman", 1, 0, 0},                                      // 111
    {u"Times", "Times-Bold", 1, 0, 1},                                       // 112
    {u"Times", "Times-BoldItalic", 1, 1, 1},                                 // 113
    {u"Times", "Times-Italic", 1, 1, 0},                                     // 114
    {u"Times New Roman", "TimesNewRomanPSMT", 1, 0, 0},                      // 115
    {u"Times New Roman", "TimesNewRomanPS-BoldMT", 1, 0, 1},                 // 116
    {u"Times New Roman", "TimesNewRomanPS-BoldItalicMT", 1, 1, 1},           // 117
    {u"Times New Roman", "TimesNewRomanPS-ItalicMT", 1, 1, 0},               // 118
    {u"Univers 55", "Univers", 1, 0, 0},                                     // 119
    {u"Univers 55", "Univers-Oblique", 1, 1, 0},                             // 120
    {u"Univers 45 Light", "Univers-Light", 1, 0, 0},                         // 121
    {u"Univers 45 Light", "Univers-LightOblique", 1, 1, 0},                  // 122
    {u"Univers 45 Light", "Univers-Bold", 1, 0, 1},                          // 123
    {u"Univers 45 Light", "Univers-BoldOblique", 1, 1, 1},                   // 124
    {u"Univers Extended", "Univers-Extended", 1, 0, 0},                      // 125
    {u"Univers Extended", "Univers-ExtendedObl", 1, 1, 0},                   // 126
    {u"Univers Extended", "Univers-BoldExt", 1, 0, 1},                       // 127
    {u"Univers Extended", "Univers-BoldExtObl", 1, 1, 1},                    // 128
    {u"Univers 57 Condensed", "Univers-Condensed", 1, 0, 0},                 // 129
    {u"Univers 57 Condensed", "Univers-CondensedOblique", 1, 1, 0},          // 130
    {u"Univers 47 CondensedLight", "Univers-CondensedBold", 1, 0, 0},        // 131
    {u"Univers 47 CondensedLight", "Univers-CondensedBoldOblique", 1, 1, 0}, // 132
    {u"Wingdings", "Wingdings-Regular", 0, 0, 0},                            // 133
    {u"ZapfChancery", "ZapfChancery-MediumItalic", 1, 1, 0},                 // 134
    {u"ZapfDingbats", "ZapfDingbats", 1, 0, 0},                              // 135
    {u"平成角ゴシックW5", "HeiseiKakuGo-W5-90ms-RKSJ-H", 0, 0, 0},           // 136
    {u"平成明朝W3", "HeiseiMin-W3-90ms-RKSJ-H", 0, 0, 0},                    // 137
    {},
};

namespace {

// The index of the Times-Roman row, which is returned for a face the table lacks. It is a fixed
// position, so adding or removing a row above it in ResidentFonts must move this number too;
// nothing checks that the row at this index still holds Times-Roman.
constexpr int kTimesRomanRow = 111;

// Maps a row's flags to the caller's numbering: regular 1, italic 2, bold 3, bold italic 4, and
// any non-zero flag counts as set. For example, Times-BoldItalic has Italic 1 and Bold 1, which
// gives 1 + 1 + 2 = 4. Univers-Bold is listed under Univers 45 Light; it has Bold 1 and gives 3.
int StyleOf(const ResidentFontEntry& row) {
    return 1 + (row.Italic ? 1 : 0) + (row.Bold ? 2 : 0);
}

// Measures the face and the row's display name over at most kFontDisplayChars characters each, so
// a face that fills all 32 characters without a terminator is still read within bounds. The
// lengths are compared before the text, so a prefix never matches: the face Times, of 5
// characters, is not taken for Times New Roman, of 15, and Helvetica is not taken for
// Helvetica-Narrow. Whether letter case matters depends on SameBoundedText.
bool SameFace(const ResidentFontEntry& row, const WCHAR* face) {
    size_t length = BoundedLength(face, kFontDisplayChars);
    return BoundedLength(row.DisplayName, kFontDisplayChars) == length &&
           SameBoundedText(row.DisplayName, face, length);
}

} // namespace

// stampStyle is written on every path without a null check, so the caller must pass a valid
// pointer; the reference returned points into the static table.
const ResidentFontEntry& ChooseResidentFont(const WCHAR* face, int style, int* stampStyle) {
    // The face's first row in table order, kept in case no row of the face has the asked style; it
    // stays null while no row of the face has been seen.
    const ResidentFontEntry* firstOfFace = nullptr;
    // Stops at the closing row with the empty PostScript name. Every real row has a non-empty
    // name, so all 138 rows are visited unless an exact match returns first.
    for (const ResidentFontEntry* row = ResidentFonts; row->PsName[0]; ++row) {
        if (!SameFace(*row, face))
            continue;
        // The first row of the face with the asked style wins, and it already prints that style,
        // so the watermark procedures have nothing to add (stampStyle 1). Example: face Times with
        // style 4 passes rows 111 and 112, keeping row 111 as firstOfFace, and returns row 113,
        // Times-BoldItalic.
        if (StyleOf(*row) == style) {
            *stampStyle = 1;
            return *row;
        }
        // Later rows of the same face never replace the first, even when the first is not regular.
        // For GillSans Condensed, row 51 (GillSans-BoldCondensed, style 3) comes before row 52
        // (style 1). Asking for style 2 matches neither, so row 51 comes back with stampStyle 2,
        // and it is already bold.
        if (!firstOfFace)
            firstOfFace = row;
    }
    // The face exists but has no row of the asked style, so its first row is returned and the
    // asked style goes back for the procedures to add. Example: Apple Chancery with style 3 has
    // only row 7, of style 1, so row 7 comes back with stampStyle 3. A style outside 1..4 never
    // matches a row, so it also ends here and is passed on unchanged.
    if (firstOfFace) {
        *stampStyle = style;
        return *firstOfFace;
    }
    *stampStyle = 1;
    // An unknown face prints in Times-Roman and the asked style is dropped: stampStyle is 1
    // whatever style was given.
    return ResidentFonts[kTimesRomanRow];
}
