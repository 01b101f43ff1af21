#include "basics_page.h"
#include "dialog_controls.h"

#include "pages/status_line.h"
#include "preview/picture_panel.h"
#include "settings/layout_fixups.h"

#include <page_control_ids.h>

namespace {

// Copies a field from the default record when it differs; answers whether it did.
template <typename Field> bool TakeDefault(Field& field, const Field& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

// The page's fields from the default record, in the page's order; answers whether any
// changed and, in `orientation`, whether the orientation did.
bool TakeBasicsDefaults(DocSettings& s, const DocSettings& d, bool* orientation) {
    bool any = false;
    any |= TakeDefault(s.PaperSize, d.PaperSize);
    any |= TakeDefault(s.OutPaperSize, d.OutPaperSize);
    any |= TakeDefault(s.PaperType, d.PaperType);
    any |= TakeDefault(s.BasicsExtraFlag, d.BasicsExtraFlag);
    any |= TakeDefault(s.InTray, d.InTray);
    any |= TakeDefault(s.OutTray, d.OutTray);
    any |= TakeDefault(s.Copies, d.Copies);
    any |= TakeDefault(s.Collate, d.Collate);
    any |= TakeDefault(s.JobOffset, d.JobOffset);
    *orientation = TakeDefault(s.Orientation, d.Orientation);
    any |= *orientation;
    if (*orientation) {
        FixBindingCorner(s);
        FixNupOrder(s);
    }
    any |= TakeDefault(s.Zoom, d.Zoom);
    any |= TakeDefault(s.ZoomNum, d.ZoomNum);
    any |= TakeDefault(s.JobRetention, d.JobRetention);
    return any;
}

} // namespace

void BasicsDefault(HWND page) {
    BasicsRecords records;
    const DocSettings* defaults = GetDefaultDocSettings(StoredPageContext(page));
    if (!ReachBasicsRecords(page, &records) || !defaults)
        return;
    bool orientation = false;
    if (TakeBasicsDefaults(*records.settings, *defaults, &orientation)) {
        SelectBasicsControls(records);
        RepaintControl(page, IDC_COLLATE_PICTURE);
        RepaintControl(page, IDC_OFFSET_PICTURE);
        if (orientation)
            RepaintControl(page, IDC_ORIENTATION_PICTURE);
        RunPageConstraintPass(page, records.state->tooltip, kBasicsPageId);
        ShowHintText(page, records.context, kBasicsPageId);
        MarkBasicsChanged(page);
    }
    RedrawPage(page);
    FocusControl(page, IDC_DEFAULT);
}
