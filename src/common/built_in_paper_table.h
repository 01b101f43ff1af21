// The papers a module knows before it reads the capability file: 36 papers with their
// sizes in 0.1 mm and in points and their margins, then zero rows.
#pragma once

#include "paper_table.h"

namespace qd::built_in_papers {

// One paper of the list. The points are the 0.1 mm sizes rounded to the nearest point: 2100 × 72 /
// 254 = 595.28 gives 595. The user-defined row has every size 0.
struct BuiltInPaper {
    const char16_t* name;
    const char* keyword;
    int32_t id;
    int32_t width, length;             // 0.1 mm
    int32_t widthPoints, lengthPoints; // points
    int32_t margin;                    // 0.1 mm, on all four sides
};

// Rows are copied into the table in this order, so a paper's row index is its position here.
constexpr BuiltInPaper kBuiltInPapers[] = {
    {u"A3", "A3", 8, 2970, 4200, 842, 1191, 43},
    {u"A4", "A4", 9, 2100, 2970, 595, 842, 43},
    {u"A5", "A5", 11, 1480, 2100, 420, 595, 43},
    {u"A6", "A6", 70, 1050, 1480, 298, 420, 43},
    {u"B4", "B4", 12, 2570, 3640, 729, 1032, 43},
    {u"B5", "B5", 13, 1820, 2570, 516, 729, 43},
    {u"B6", "B6", 88, 1280, 1820, 363, 516, 43},
    {u"12x18", "12x18inch", 278, 3048, 4572, 864, 1296, 43},
    {u"11x17", "Tabloid", 3, 2794, 4318, 792, 1224, 43},
    {u"8 1/2x14", "Legal", 5, 2159, 3556, 612, 1008, 43},
    {u"8 1/2x11", "Letter", 1, 2159, 2794, 612, 792, 43},
    {u"7 1/4x10 1/2", "Executive", 7, 1841, 2667, 522, 756, 43},
    {u"5 1/2x8 1/2", "Statement", 6, 1397, 2159, 396, 612, 43},
    {u"8K", "8K", 273, 2700, 3900, 765, 1106, 43},
    {u"16K", "16K", 274, 1950, 2700, 553, 765, 43},
    {u"Japanese PostCard", "JpnPostCard", 43, 1000, 1480, 283, 420, 43},
    {u"4x6 PostCard", "4x6PostCard", 281, 1016, 1524, 288, 432, 43},
    {u"Envelope Com10", "Envelope10", 20, 1047, 2413, 297, 684, 43},
    {u"Envelope C5", "EnvelopeC5", 28, 1620, 2290, 459, 649, 43},
    {u"Envelope B5", "EnvelopeB5", 34, 1760, 2500, 499, 709, 43},
    {u"Envelope DL", "EnvelopeDL", 27, 1100, 2200, 312, 624, 43},
    {u"Envelope Monarch", "EnvelopeMonarch", 37, 984, 1905, 279, 540, 43},
    {u"8x13", "8x13", 271, 2032, 3302, 576, 936, 43},
    {u"8 1/4x13", "8qtr13", 282, 2095, 3302, 594, 936, 43},
    {u"8 1/2x13", "8half13", 14, 2159, 3302, 612, 936, 43},
    {u"8 1/8x13 1/4", "8hq13qtr", 283, 2063, 3365, 585, 954, 43},
    {u"220mmx330mm", "220330mm", 280, 2200, 3300, 624, 935, 43},
    {u"A3F", "A3F", 266, 3022, 4252, 856, 1205, 26},
    {u"A4F", "A4F", 284, 2152, 3022, 610, 856, 26},
    {u"A5F", "A5F", 285, 1532, 2152, 434, 610, 26},
    {u"B4F", "B4F", 286, 2622, 3692, 743, 1046, 26},
    {u"B5F", "B5F", 287, 1872, 2622, 530, 743, 26},
    {u"11x17F", "TabloidF", 288, 2846, 4370, 806, 1238, 26},
    {u"8 1/2x11F", "LetterF", 290, 2211, 2846, 626, 806, 26},
    {u"5 1/2x8 1/2F", "StatementF", 291, 1449, 2211, 410, 626, 26},
    {u"User defined Paper", "UserPaper", 256, 0, 0, 0, 0, 43},
};

// Copies at most N - 1 units and writes no terminator, because the table is zero-filled before any
// copy. A longer text is cut.
template <typename Char, size_t N> constexpr void CopyText(Char (&field)[N], const Char* text) {
    for (size_t i = 0; i + 1 < N && text[i]; ++i)
        field[i] = text[i];
}

// Evaluated at compile time. Papers beyond the table's row count would be an out-of-bounds write,
// which a constant expression refuses to compile. Rows after the last paper stay zero.
constexpr PaperTable BuildBuiltInPaperTable() {
    PaperTable table = {};
    int row = 0;
    for (const BuiltInPaper& paper : kBuiltInPapers) {
        PaperTableRow& r = table.Rows[row++];
        CopyText(r.DisplayName, paper.name);
        CopyText(r.Keyword, paper.keyword);
        r.Id = paper.id;
        r.Width = paper.width;
        r.Length = paper.length;
        r.WidthPoints = paper.widthPoints;
        r.LengthPoints = paper.lengthPoints;
        // One margin on all four sides: 43 for most papers, 26 for those whose names end in F.
        for (int32_t& margin : r.Margins)
            margin = paper.margin;
    }
    return table;
}

// Compilation fails if a paper is added or removed without this count changing.
static_assert(sizeof(kBuiltInPapers) / sizeof(kBuiltInPapers[0]) == 36);

} // namespace qd::built_in_papers

// As an inline constexpr variable it is one table shared by every translation unit, built with no
// start-up code.
inline constexpr PaperTable kBuiltInPaperTable = qd::built_in_papers::BuildBuiltInPaperTable();
