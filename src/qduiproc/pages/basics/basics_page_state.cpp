/*
 * Keeps the Basics page's state in a window property from WM_INITDIALOG to WM_DESTROY, and gathers
 * the context, settings record, public DEVMODE and state that each handler needs. It also
 * describes the page to the page frame, including the controls disabled without permission. It
 * holds the shared helpers for change marking, the orientation layout fix-ups and the quiet number
 * writes.
 */
#include "basics_page.h"

#include "dialog_controls.h"

#include "pages/current_paper_list.h"
#include "settings/layout_fixups.h"

#include <page_control_ids.h>

namespace {

constexpr WCHAR kStateProperty[] = u"QdBasicsPage";

// Controls disabled when the sheet gives no permission to change the settings.
constexpr int32_t kPermissionList[] = {
    IDC_PICTURE_PANE, IDC_SUMMARY_PANE,  IDC_EASYSET_LIST, IDC_EASYSET_SAVE,
    IDC_EASYSET_EDIT, IDC_PORTRAIT,      IDC_LANDSCAPE,    IDC_PAPER_SIZE,
    IDC_OUTPUT_SIZE,  IDC_ZOOM_AUTO,     IDC_ZOOM_MANUAL,  IDC_ZOOM,
    IDC_ZOOM_SPIN,    IDC_IN_TRAY,       IDC_PAPER_TYPE,   IDC_COPIES,
    IDC_COPIES_SPIN,  IDC_COLLATE,       IDC_OFFSET,       IDC_OUT_TRAY,
    IDC_STORE_JOB,    IDC_USER_SETTINGS, IDC_DEFAULT,      0};

} // namespace

const PageFrame kBasicsFrame = {kBasicsPageId, "Property_1", true, kPermissionList};

BasicsPageState* CreateBasicsPageState(HWND page) {
    // LPTR zeroes the block, so tooltip, papers and quietWrites start empty. If SetPropW fails the
    // block is freed and no state is returned.
    auto* state = static_cast<BasicsPageState*>(LocalAlloc(LPTR, sizeof(BasicsPageState)));
    if (state && !SetPropW(page, kStateProperty, state)) {
        LocalFree(state);
        return nullptr;
    }
    return state;
}

BasicsPageState* BasicsPageStateOf(HWND page) {
    return static_cast<BasicsPageState*>(GetPropW(page, kStateProperty));
}

void DestroyBasicsPageState(HWND page) {
    auto* state = static_cast<BasicsPageState*>(RemovePropW(page, kStateProperty));
    if (!state)
        return;
    // The process-wide current paper list is cleared only when it is this page's list, so another
    // sheet's current list is left in place.
    if (state->papers && CurrentPaperList() == state->papers)
        SetCurrentPaperList(nullptr);
    FreePaperList(state->papers);
    LocalFree(state);
}

HWND BasicsTooltip(HWND page) {
    BasicsPageState* state = BasicsPageStateOf(page);
    return state ? state->tooltip : nullptr;
}

// Every field is filled before the test, so a caller gets the page and context even on failure.
// Success needs both a settings record and the page state.
bool ReachBasicsRecords(HWND page, BasicsRecords* records) {
    PageContext* context = StoredPageContext(page);
    *records = {page, context, GetDocSettings(context), GetPublicDevMode(context),
                BasicsPageStateOf(page)};
    return records->settings && records->state;
}

ControlChange BasicsChange(HWND page, int control) {
    return ControlChange{page, BasicsTooltip(page), kBasicsPageId, control, true};
}

void MarkBasicsChanged(HWND page) {
    MarkPageChanged(page, true);
}

void FixLayoutAfterOrientation(const BasicsRecords& records) {
    if (FixBindingCorner(*records.settings))
        MarkBasicsChanged(records.page);
    if (FixNupOrder(*records.settings))
        MarkBasicsChanged(records.page);
}

// The counter is raised around the write so that the edit's EN_CHANGE reaches EditCommand as a
// quiet write.
void ShowQuietNumber(const BasicsRecords& records, int edit, int spin, int32_t value) {
    ++records.state->quietWrites;
    ShowEditNumber(records.page, edit, spin, value, true);
    --records.state->quietWrites;
}

bool IsQuietWrite(const BasicsRecords& records) {
    return records.state->quietWrites > 0;
}
