#include "cover_page.h"

#include "constraints/feature_lookup.h"
#include "pages/owner_draw_items.h"
#include "pages/quality/option_lists.h"
#include "settings/option_tables.h"

#include <cstring>

namespace {

bool Painted(const DRAWITEMSTRUCT* item) {
    bool paint = item->itemAction == ODA_DRAWENTIRE || item->itemAction == ODA_SELECT;
    if (item->itemID != static_cast<UINT>(-1) && paint)
        return true;
    DrawItemFocus(item, 0);
    return false;
}

const FeatureRow* FeatureNamed(const char* keyword) {
    char16_t wide[qd::kRuleKeywordChars] = {};
    for (size_t i = 0; i + 1 < qd::kRuleKeywordChars && keyword[i]; ++i)
        wide[i] = static_cast<unsigned char>(keyword[i]);
    uint32_t row = FindFeatureByKeyword(wide);
    return row == kNoFeatureRow ? nullptr : &FeatureTable[row];
}

// The icon of the last of the feature's options with the keyword whose conflict mark is set;
// 0 when none is marked.
int ConflictIcon(const char* feature, const char* keyword) {
    const FeatureRow* row = FeatureNamed(feature);
    int icon = 0;
    for (size_t i = 0; row && i < row->options.size(); ++i) {
        const OptionMark& mark = row->options[i];
        if (mark.conflict && mark.keyword && std::strncmp(mark.keyword, keyword, 32) == 0)
            icon = mark.icon;
    }
    return icon;
}

} // namespace

void DrawCoverTypeItem(const CoverList& list, const DRAWITEMSTRUCT* item) {
    if (!Painted(item))
        return;
    auto id = static_cast<int32_t>(item->itemData);
    FillItemBackground(item, 0);
    DrawStripIconItem(item, list.image, list.mask, id == 1 || id == 2 ? id : 0,
                      OptionRowName(list.table, id));
}

void DrawCoverTrayItem(const CoverList& list, const DRAWITEMSTRUCT* item) {
    if (!Painted(item))
        return;
    FillItemBackground(item, 0);
    const NamedOptionRows* table = FindNamedOptionTable(list.table);
    int index = table ? FindRowById(*table, static_cast<int32_t>(item->itemData)) : -1;
    if (index < 0)
        return;
    const OptionEntry& row = table->rows[index];
    DrawItemIconText(item, ConflictIcon(list.table, row.keyword), row.name);
}
