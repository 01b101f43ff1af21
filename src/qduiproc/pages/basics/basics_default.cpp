#include "basics_page.h"
#include "dialog_controls.h"

#include "pages/status_line.h"
#include "preview/picture_panel.h"
#include "settings/layout_fixups.h"

#include <page_control_ids.h>

#include <cstddef>
#include <cstring>

namespace {

// A field of the page as a run of the record's bytes: the record is packed, so its fields
// are compared and copied byte by byte.
struct FieldRun {
    size_t offset;
    size_t size;
};

// The page's fields in the page's order.
constexpr FieldRun kPageFields[] = {
    {offsetof(DocSettings, PaperSize), sizeof(DocSettings::PaperSize)},
    {offsetof(DocSettings, OutPaperSize), sizeof(DocSettings::OutPaperSize)},
    {offsetof(DocSettings, PaperType), sizeof(DocSettings::PaperType)},
    {offsetof(DocSettings, BasicsExtraFlag), sizeof(DocSettings::BasicsExtraFlag)},
    {offsetof(DocSettings, InTray), sizeof(DocSettings::InTray)},
    {offsetof(DocSettings, OutTray), sizeof(DocSettings::OutTray)},
    {offsetof(DocSettings, Copies), sizeof(DocSettings::Copies)},
    {offsetof(DocSettings, Collate), sizeof(DocSettings::Collate)},
    {offsetof(DocSettings, JobOffset), sizeof(DocSettings::JobOffset)},
    {offsetof(DocSettings, Orientation), sizeof(DocSettings::Orientation)},
    {offsetof(DocSettings, Zoom), sizeof(DocSettings::Zoom)},
    {offsetof(DocSettings, ZoomNum), sizeof(DocSettings::ZoomNum)},
    {offsetof(DocSettings, JobRetention), sizeof(DocSettings::JobRetention)},
};

// Copies the field from the default record when it differs; answers whether it did.
bool TakeDefault(DocSettings& record, const DocSettings& defaults, FieldRun field) {
    auto* to = reinterpret_cast<unsigned char*>(&record) + field.offset;
    const auto* from = reinterpret_cast<const unsigned char*>(&defaults) + field.offset;
    if (std::memcmp(to, from, field.size) == 0)
        return false;
    std::memcpy(to, from, field.size);
    return true;
}

// The page's fields from the default record; answers whether any changed and, in
// `orientation`, whether the orientation did, after which the layout fix-ups run.
bool TakeBasicsDefaults(DocSettings& record, const DocSettings& defaults, bool* orientation) {
    bool any = false;
    *orientation = false;
    for (const FieldRun& field : kPageFields) {
        bool taken = TakeDefault(record, defaults, field);
        any |= taken;
        if (taken && field.offset == offsetof(DocSettings, Orientation)) {
            *orientation = true;
            FixBindingCorner(record);
            FixNupOrder(record);
        }
    }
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
