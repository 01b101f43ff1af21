/*
 * Detaches a page's settings from the favourite they came from, both in the record and in the
 * page's favourites controls.
 */
#include "settings_untitled.h"

#include "page_context.h"

#include "favourites/easyset_row.h"
#include "stores/easyset_list.h"

#include <cstring>

void MarkSettingsUntitled(HWND page, DocSettings* settings) {
    UiWorkArea* work = GetUiWorkArea(StoredPageContext(page));
    if (!settings || !work || !work->EasySets)
        return;
    std::memset(settings->EasySetName, 0, sizeof settings->EasySetName);
    settings->EasySetKind = 0;
    work->EasySets->Current = nullptr;
    SelectCurrentEasySetEntry(page);
    UpdateEasySetSaveButton(page);
}
