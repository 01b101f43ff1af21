/*
 * Looks a feature up in FeatureTable and reports the icon of a conflicting option entry.
 */
#include "option_conflicts.h"

#include "feature_table.h"

#include <common/constraint_format.h>

#include <cstring>

int32_t ConflictIconOf(const char* feature, const char* option) {
    for (const FeatureRow& row : FeatureTable) {
        if (!row.keyword || !row.keyword[0])
            break;
        if (strcmp(row.keyword, feature) != 0)
            continue;
        int32_t icon = 0;
        // The loop does not stop at a match, so a later conflicting entry with the same keyword
        // wins.
        for (const OptionMark& mark : row.options)
            if (mark.keyword && mark.conflict &&
                strncmp(mark.keyword, option, qd::kRuleKeywordChars) == 0)
                icon = mark.icon;
        return icon;
    }
    return 0;
}
