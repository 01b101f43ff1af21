// The six lists of the Cover Page page: front cover and its tray, back cover and its tray,
// transparency interleave and its tray. Each shows one field of the settings record with
// the rows of the option table of the same name, which is also the name of its constraint
// feature.
#pragma once

#include <common/doc_settings.h>
#include <windows.h>

#include <cstddef>
#include <span>

enum class CoverListKind : uint8_t {
    Cover, // a cover or interleave choice: items 32 high with a strip picture
    Tray,  // a tray: items 16 high with the conflict icon of the tray
};

struct CoverList {
    int list;
    const char* table;
    CoverListKind kind;
    size_t offset; // of the field in the settings record
    bool wide;     // a signed 16-bit tray id, else an unsigned byte
    int32_t left;  // a row the list does not offer besides ids 3 and 4 of the cover lists;
                   // -1 for none
    int image;     // the strip picture of a cover list and its mask
    int mask;
};

std::span<const CoverList> CoverLists();
// The entry of a list control; none for any other control.
const CoverList* FindCoverList(int list);

int32_t ReadCoverField(const DocSettings& settings, const CoverList& list);
void WriteCoverField(DocSettings& settings, const CoverList& list, int32_t value);
