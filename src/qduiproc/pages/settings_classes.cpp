/*
 * Runs the layout helpers on a page context's DocSettings record, answering 0 when the context has
 * no record, and looks up the N-up option table.
 */
#include "settings_classes.h"

#include "settings/layout_fixups.h"

uint8_t DuplexModeOfCorner(const DocSettings& record) {
    return record.BindingCorner >= 4 ? 3 : 2;
}

int LayoutClassOfContext(const PageContext* context) {
    const DocSettings* record = GetDocSettings(context);
    return record ? LayoutClassOfNup(*record) : 0;
}

const OptionEntry* GetNupKeywordTable(BOOL withoutOneUp) {
    NamedOptionRows* table = FindNamedOptionTable("Nup");
    if (!table)
        return nullptr;
    // Row 1 is the first row after one-up; with no table, both forms give null.
    return withoutOneUp ? &table->rows[1] : table->rows;
}

int FixBindingCornerOfContext(const PageContext* context) {
    DocSettings* record = GetDocSettings(context);
    return record ? FixBindingCorner(*record) : 0;
}

int FixNupOrderOfContext(const PageContext* context) {
    DocSettings* record = GetDocSettings(context);
    return record ? FixNupOrder(*record) : 0;
}
