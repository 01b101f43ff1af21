/*
 * Answers the size and margin of a built-in paper id by a linear search of two constant tables.
 */
#include "built_in_papers.h"

namespace {

struct BuiltInPaper {
    int32_t id;
    PaperSize size;
};

// Width then length in 0.1 mm, keyed by paper id; e.g. id 9 gives 2100 x 2970.
constexpr BuiltInPaper kPapers[] = {
    {8, {2970, 4200}},   {9, {2100, 2970}},   {11, {1480, 2100}},  {70, {1050, 1480}},
    {12, {2570, 3640}},  {13, {1820, 2570}},  {88, {1280, 1820}},  {278, {3048, 4572}},
    {3, {2794, 4318}},   {5, {2159, 3556}},   {1, {2159, 2794}},   {7, {1841, 2667}},
    {6, {1397, 2159}},   {273, {2700, 3900}}, {274, {1950, 2700}}, {43, {1000, 1480}},
    {281, {1016, 1524}}, {20, {1047, 2413}},  {28, {1620, 2290}},  {34, {1760, 2500}},
    {27, {1100, 2200}},  {37, {984, 1905}},   {271, {2032, 3302}}, {282, {2095, 3302}},
    {14, {2159, 3302}},  {283, {2063, 3365}}, {280, {2200, 3300}}, {266, {3022, 4252}},
    {284, {2152, 3022}}, {285, {1532, 2152}}, {286, {2622, 3692}}, {287, {1872, 2622}},
    {288, {2846, 4370}}, {290, {2211, 2846}}, {291, {1449, 2211}},
};

// The full-bleed sizes A3F .. StatementF.
constexpr int32_t kFullBleedIds[] = {266, 284, 285, 286, 287, 288, 290, 291};

} // namespace

PaperSize BuiltInPaperSize(int32_t id) {
    for (const BuiltInPaper& paper : kPapers)
        if (paper.id == id)
            return paper.size;
    // An id not in the table, such as the user-defined size, gives 0 x 0.
    return PaperSize{0, 0};
}

int32_t BuiltInPaperMargin(int32_t id) {
    for (int32_t fullBleed : kFullBleedIds)
        if (fullBleed == id)
            return 26;
    // Any id outside kFullBleedIds, unknown ids included, gets 43.
    return 43;
}
