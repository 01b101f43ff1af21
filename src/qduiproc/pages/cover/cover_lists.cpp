/*
 * Describes each of the six Cover Page lists in one constant table. Each entry gives the control
 * id, the option table, the list kind, the offset and width of its DocSettings field, an extra
 * hidden row and the strip pictures. ReadCoverField and WriteCoverField reach any of those fields
 * through the offset and width. Page code can therefore handle all lists in one loop.
 */
#include "cover_lists.h"

#include <page_control_ids.h>

#include <cstring>

namespace {

constexpr CoverListKind kCover = CoverListKind::Cover;
constexpr CoverListKind kTray = CoverListKind::Tray;
// Transparencies are only interleaved with blank sheets.
constexpr int32_t kPrintedInterleave = 2;

// Cover entries are byte fields with strip pictures; tray entries are 16-bit fields without
// pictures. Only the interleave list hides an extra row.
constexpr CoverList kCoverLists[] = {
    {IDC_FRONT_COVER, "FrontCover", kCover, offsetof(DocSettings, FrontCover), false, -1, 178, 180},
    {IDC_FRONT_COVER_TRAY, "FCoverTray", kTray, offsetof(DocSettings, FCoverTray), true, -1, 0, 0},
    {IDC_BACK_COVER, "BackCover", kCover, offsetof(DocSettings, BackCover), false, -1, 181, 182},
    {IDC_BACK_COVER_TRAY, "BCoverTray", kTray, offsetof(DocSettings, BCoverTray), true, -1, 0, 0},
    {IDC_INTERLEAVE, "OHP_Interleave", kCover, offsetof(DocSettings, OHP_Interleave), false,
     kPrintedInterleave, 183, 184},
    {IDC_INTERLEAVE_TRAY, "OHPIntTray", kTray, offsetof(DocSettings, OHPIntTray), true, -1, 0, 0},
};

} // namespace

std::span<const CoverList> CoverLists() {
    return kCoverLists;
}

const CoverList* FindCoverList(int list) {
    for (const CoverList& entry : kCoverLists)
        if (entry.list == list)
            return &entry;
    return nullptr;
}

int32_t ReadCoverField(const DocSettings& settings, const CoverList& list) {
    // A byte field reads zero-extended, so 200 reads as 200. A wide field is copied out with
    // memcpy and reads sign-extended, so 0xFFFF reads as -1.
    const auto* field = reinterpret_cast<const uint8_t*>(&settings) + list.offset;
    if (!list.wide)
        return *field;
    int16_t value;
    std::memcpy(&value, field, sizeof value);
    return value;
}

void WriteCoverField(DocSettings& settings, const CoverList& list, int32_t value) {
    auto* field = reinterpret_cast<uint8_t*>(&settings) + list.offset;
    if (!list.wide) {
        *field = static_cast<uint8_t>(value);
        return;
    }
    auto wide = static_cast<int16_t>(value);
    std::memcpy(field, &wide, sizeof wide);
}
