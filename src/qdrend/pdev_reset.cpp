// ResetPDEV inside a document: the new device inherits the document's counters and N-up
// settings, and the feature block is written again at the next sheet when the paper, or any
// setting the block carries, changed.
#include "render_pdev.h"

#include "common/bounded_text.h"
#include "common/doc_settings.h"

#include <cstddef>
#include <cstring>

namespace {

// A byte range of DocSettings. A span may run past its named field into the fields after it, as
// the notes in kSheetFields say.
struct FieldSpan {
    size_t offset;
    size_t size;
};

// The settings of the feature block that may change between pages of one sheet.
constexpr FieldSpan kSheetFields[] = {
    {offsetof(DocSettings, OutPaperSize), 2},
    {offsetof(DocSettings, ZoomNum), 2},
    {offsetof(DocSettings, BasicsExtraFlag), 1},
    {offsetof(DocSettings, Reserved186), 1},
    {offsetof(DocSettings, BindingCorner), 1},
    {offsetof(DocSettings, BindShift_Front), 2},
    {offsetof(DocSettings, BindShift_Back), 2},
    {offsetof(DocSettings, Rotate180), 2}, // and byte 349
    {offsetof(DocSettings, ImgShift_FrontH), 8},
    {offsetof(DocSettings, OHP_Interleave), 3}, // and the tray 381
    {offsetof(DocSettings, Ovl_Pages), 1},
    {offsetof(DocSettings, WM_FirstPage), 2}, // and byte 407
    {offsetof(DocSettings, WatermarkRecord.Color), 4},
    {offsetof(DocSettings, WatermarkRecord.Angle), 2},
    {offsetof(DocSettings, WM_Repeat), 13}, // 628..640
    {offsetof(DocSettings, ResolutionX), 6},
    {offsetof(DocSettings, Text_RGBProf), 6},
    {offsetof(DocSettings, SimulationProf), 2},
    {offsetof(DocSettings, DestinationProf), 2},
    {offsetof(DocSettings, Reserved1123) + 2, 1},
};

// These pin the offsets that the spans' notes depend on. Moving a field in DocSettings then stops
// the build instead of silently comparing the wrong bytes.
static_assert(offsetof(DocSettings, Rotate180) == 348 && offsetof(DocSettings, OHPIntTray) == 381);
static_assert(offsetof(DocSettings, WatermarkRecord.Color) == 604);
static_assert(offsetof(DocSettings, WatermarkRecord.Angle) == 608);
static_assert(offsetof(DocSettings, Reserved1123) + 2 == 1125);

// A wide-character text field of DocSettings and its capacity in characters, compared with
// SameBoundedText.
struct TextField {
    size_t offset;
    size_t chars;
};

constexpr TextField kSheetTexts[] = {
    {offsetof(DocSettings, WatermarkRecord.Text), 32},
    {offsetof(DocSettings, WatermarkRecord.FontFace), 32},
    {offsetof(DocSettings, Text_RGBProfName.Name), 31},
    {offsetof(DocSettings, Text_RGBProfName.SecondName), 15},
    {offsetof(DocSettings, Img_RGBProfName.Name), 31},
    {offsetof(DocSettings, Img_RGBProfName.SecondName), 15},
    {offsetof(DocSettings, Graph_RGBProfName.Name), 31},
    {offsetof(DocSettings, Graph_RGBProfName.SecondName), 15},
    {offsetof(DocSettings, SimulationProfName.Name), 31},
    {offsetof(DocSettings, SimulationProfName.SecondName), 15},
    {offsetof(DocSettings, DestinationProfName.Name), 31},
    {offsetof(DocSettings, DestinationProfName.SecondName), 15},
};

// Reads a wide text at a byte offset of the record; the offsets come from offsetof in kSheetTexts.
const WCHAR* TextAt(const DocSettings& record, size_t offset) {
    return reinterpret_cast<const WCHAR*>(reinterpret_cast<const char*>(&record) + offset);
}

// The old text counts as equal when it begins with the whole new text.
bool SameLeadingText(const char* oldText, const char* newText, size_t capacity) {
    // Compares only as many bytes as the new text holds. Old "ABC" against new "AB" counts as the
    // same. Old "AB" against new "ABC" does not, since the old terminator meets 'C'.
    size_t length = BoundedLength(newText, capacity);
    return std::memcmp(oldText, newText, length) == 0;
}

// True only when every span matches byte for byte, every text matches within its capacity, and the
// old reserved text begins with the new one.
bool SameSheetSettings(const DocSettings& a, const DocSettings& b) {
    auto* left = reinterpret_cast<const char*>(&a);
    auto* right = reinterpret_cast<const char*>(&b);
    for (const FieldSpan& field : kSheetFields)
        if (std::memcmp(left + field.offset, right + field.offset, field.size) != 0)
            return false;
    for (const TextField& text : kSheetTexts)
        if (!SameBoundedText(TextAt(a, text.offset), TextAt(b, text.offset), text.chars))
            return false;
    return SameLeadingText(a.ReservedText187, b.ReservedText187, sizeof b.ReservedText187);
}

// A missing public or private record on either device counts as a change, which sends the caller
// down the fresh-sheet path. Otherwise it compares the paper size, length, width, source, duplex,
// media type and the custom paper size.
bool PaperChanged(PDEVOBJ oldDevice, PDEVOBJ newDevice) {
    const DEVMODEW* o = oldDevice->pPublicDM;
    const DEVMODEW* n = newDevice->pPublicDM;
    auto* oldRecord = static_cast<const DocSettings*>(oldDevice->pOEMDM);
    auto* newRecord = static_cast<const DocSettings*>(newDevice->pOEMDM);
    if (!o || !n || !oldRecord || !newRecord)
        return true;
    return o->dmPaperSize != n->dmPaperSize || o->dmPaperLength != n->dmPaperLength ||
           o->dmPaperWidth != n->dmPaperWidth || o->dmDefaultSource != n->dmDefaultSource ||
           o->dmDuplex != n->dmDuplex || o->dmMediaType != n->dmMediaType ||
           oldRecord->UserPaper_Width != newRecord->UserPaper_Width ||
           oldRecord->UserPaper_Length != newRecord->UserPaper_Length;
}

// Whether the old device's last page ended a sheet: for N-up after a whole sheet of pages;
// without N-up (and for booklets) when the orientation changes.
bool AtSheetBoundary(const RenderPluginPdev& old, PDEVOBJ oldDevice, PDEVOBJ newDevice) {
    // With N-up, a sheet ended when the counter is a whole multiple of the pages per side: 8 with
    // 4 per side is a boundary, 6 is not. Codes outside 0..6 always count as a boundary.
    if (uint32_t pages = NupPagesPerSide(old.NupCode))
        return old.NupPageCounter % pages == 0;
    if (old.NupCode == 0 || old.NupCode == 6)
        return oldDevice->pPublicDM->dmOrientation != newDevice->pPublicDM->dmOrientation;
    return true;
}

} // namespace

// State carries over only on a reset inside a document. Otherwise, or when either device state is
// missing, the new state keeps what CreateRenderPdev gave it and TRUE is returned.
BOOL ResetRenderPdev(PDEVOBJ oldDevice, PDEVOBJ newDevice) {
    RenderPluginPdev* old = PdevOf(oldDevice);
    RenderPluginPdev* pdev = PdevOf(newDevice);
    if (!old || !pdev || old->InsideDocument != 1)
        return TRUE;
    pdev->ContinuedDocument = 1;
    pdev->InsideDocument = 1;
    pdev->DocumentPageCount = old->DocumentPageCount;
    pdev->SpoolerJobId = old->SpoolerJobId;
    pdev->NupCode = old->NupCode;
    pdev->NupOrder = old->NupOrder;
    pdev->NupBorder = old->NupBorder;
    // A paper change starts a fresh sheet: the page counter restarts, the first-page orientation
    // comes from the new public record, and a FeatureReemit of -1 makes EmitPageSetup write the
    // feature block again.
    if (PaperChanged(oldDevice, newDevice)) {
        pdev->FeatureReemit = -1;
        pdev->NupPageCounter = 0;
        if (newDevice->pPublicDM)
            pdev->FirstPageOrientation = newDevice->pPublicDM->dmOrientation;
        return TRUE;
    }
    // Without a paper change the sheet continues, so its page counter and first-page orientation
    // carry over.
    pdev->NupPageCounter = old->NupPageCounter;
    pdev->FirstPageOrientation = old->FirstPageOrientation;
    // Both private records are non-null here, because PaperChanged returns true for any missing
    // record. AtSheetBoundary relies on the same check for the public records.
    bool same = SameSheetSettings(*static_cast<const DocSettings*>(oldDevice->pOEMDM),
                                  *static_cast<const DocSettings*>(newDevice->pOEMDM));
    // Sets -1 to write the block again when the old device ended a sheet or any sheet setting
    // differs; otherwise sets 0.
    pdev->FeatureReemit = AtSheetBoundary(*old, oldDevice, newDevice) || !same ? -1 : 0;
    return TRUE;
}
