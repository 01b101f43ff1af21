/*
 * Moves settings between the public DEVMODE and the driver's DocSettings record. Prc_MergeDMode
 * takes the choices an application set in a DEVMODE into the record, checking each against what
 * the driver offers. It then calls Prc_UpdateCmnDModeArea, which writes the record back into the
 * DEVMODE's public fields. Prc_ResetDocDMode sets the record to its defaults and then does the
 * same write-back. Each DEVMODE field is read or written only when DEVMODE_HAS says the structure
 * reaches it.
 */
#include "devmode_exports.h"

#include "devmode_fields.h"
#include "layout_fixups.h"
#include "paper_area.h"
#include "paper_lookup.h"

#include <common/doc_settings_defaults.h>

namespace {

constexpr int kDriverVersion = 562;

void MergePaperSize(DocSettings& r, int32_t id) {
    int index = FindPaperIndex(r, id);
    // An id not in the paper list, or the id already selected, leaves the paper, its sizes and its
    // margins untouched.
    if (index < 0 || id == r.PaperSize)
        return;
    r.PaperSize = static_cast<int16_t>(id);
    PaperSize size = GetPaperSizeByIndex(r, index, SavedUserSize);
    r.PaperWidth = static_cast<int16_t>(size.width);
    r.PaperLength = static_cast<int16_t>(size.length);
    int32_t margins[4];
    GetPaperMarginsByIndex(index, margins);
    for (int i = 0; i < 4; ++i)
        r.PaperMargins[i] = static_cast<int16_t>(margins[i]);
    // With auto zoom on, the zoom factor is worked out again for the new paper size.
    if (r.Zoom)
        r.ZoomNum = static_cast<int16_t>(ComputeAutoZoom(r));
    // An output paper set to the original, in either form, follows the new paper's size.
    if (r.OutPaperSize == kOutPaperOriginal || r.OutPaperSize == kOutPaperOriginalAlt) {
        r.OutPaperWidth = r.PaperWidth;
        r.OutPaperLength = r.PaperLength;
    }
}

// The corner a change of the duplex mode sets, from orientation and N-up.
uint8_t DuplexCorner(const DocSettings& r, int duplex) {
    bool portrait = r.Orientation == kOrientationPortrait;
    bool turns = r.Nup == kNup2 || r.Nup == kNup6;
    if (duplex == DMDUP_HORIZONTAL)
        return turns ? (portrait ? 4 : 6) : (portrait ? 6 : 4);
    return turns ? (portrait ? 2 : 0) : (portrait ? 0 : 2);
}

void MergeDuplex(DocSettings& r, int requested, const DeviceOptions* options) {
    bool twoSided = requested == DMDUP_VERTICAL || requested == DMDUP_HORIZONTAL;
    // A two-sided request becomes simplex when options are null or the duplex option is not
    // installed.
    int duplex = twoSided && options && options->OpDuplex ? requested : DMDUP_SIMPLEX;
    if (duplex == r.DoubleSides)
        return;
    r.DoubleSides = static_cast<uint8_t>(duplex);
    // Booklet N-up keeps its binding corner whatever the duplex mode.
    if (r.Nup != kNupBooklet)
        r.BindingCorner = DuplexCorner(r, duplex);
}

void MergeResolution(DocSettings& r, const DEVMODEW* in) {
    const DocSettings& t = DocSettingsTemplate;
    // The resolution is merged only when both requested values equal the template's, so any other
    // request leaves the record as it was.
    if (!DEVMODE_HAS(in, dmPrintQuality) || !DEVMODE_HAS(in, dmYResolution) ||
        in->dmPrintQuality != t.ResolutionX || in->dmYResolution != t.ResolutionY)
        return;
    r.ResolutionX = t.ResolutionX;
    r.ResolutionY = t.ResolutionY;
    r.ResolutionExtra = t.ResolutionExtra;
}

void MergeChoices(DocSettings& r, const DEVMODEW* in, const DeviceOptions* options) {
    // A DEVMODE too small to hold dmFields counts as having no fields set.
    DWORD fields = DEVMODE_HAS(in, dmFields) ? in->dmFields : 0;
    if ((fields & DM_ORIENTATION) && DEVMODE_HAS(in, dmOrientation) &&
        (in->dmOrientation == DMORIENT_PORTRAIT || in->dmOrientation == DMORIENT_LANDSCAPE))
        r.Orientation = static_cast<uint8_t>(in->dmOrientation);
    if ((fields & DM_PAPERSIZE) && DEVMODE_HAS(in, dmPaperSize))
        MergePaperSize(r, in->dmPaperSize);
    if ((fields & DM_MEDIATYPE) && DEVMODE_HAS(in, dmMediaType) &&
        FindMediaIndex(static_cast<int32_t>(in->dmMediaType)) >= 0)
        r.PaperType = static_cast<int16_t>(in->dmMediaType);
    if ((fields & DM_COPIES) && DEVMODE_HAS(in, dmCopies))
        r.Copies = static_cast<uint16_t>(in->dmCopies >= 1 ? in->dmCopies : 1);
    if ((fields & DM_DEFAULTSOURCE) && DEVMODE_HAS(in, dmDefaultSource) &&
        FindBinIndex(in->dmDefaultSource) >= 0)
        r.InTray = in->dmDefaultSource;
    if (fields & (DM_PRINTQUALITY | DM_YRESOLUTION))
        MergeResolution(r, in);
    if ((fields & DM_DUPLEX) && DEVMODE_HAS(in, dmDuplex))
        MergeDuplex(r, in->dmDuplex, options);
    // These fix-ups run after every merge, whether or not any field changed.
    FixBindingCorner(r);
    FixNupOrder(r);
}

void WritePublicFields(DEVMODEW* dm, const DocSettings& r, int paperIndex) {
    if (DEVMODE_HAS(dm, dmOrientation))
        dm->dmOrientation = r.Orientation;
    if (DEVMODE_HAS(dm, dmPaperSize))
        dm->dmPaperSize = r.PaperSize;
    if (DEVMODE_HAS(dm, dmPaperLength))
        dm->dmPaperLength = r.PaperLength;
    if (DEVMODE_HAS(dm, dmPaperWidth))
        dm->dmPaperWidth = r.PaperWidth;
    // These fields are always reported with fixed values: scale 100, colour output, and TrueType
    // as bitmaps.
    if (DEVMODE_HAS(dm, dmScale))
        dm->dmScale = 100;
    if (DEVMODE_HAS(dm, dmCopies))
        dm->dmCopies = static_cast<short>(r.Copies);
    if (DEVMODE_HAS(dm, dmDefaultSource))
        dm->dmDefaultSource = r.InTray;
    if (DEVMODE_HAS(dm, dmPrintQuality))
        dm->dmPrintQuality = r.ResolutionX;
    if (DEVMODE_HAS(dm, dmColor))
        dm->dmColor = DMCOLOR_COLOR;
    if (DEVMODE_HAS(dm, dmDuplex))
        dm->dmDuplex = r.DoubleSides;
    if (DEVMODE_HAS(dm, dmYResolution))
        dm->dmYResolution = r.ResolutionY;
    if (DEVMODE_HAS(dm, dmTTOption))
        dm->dmTTOption = DMTT_BITMAP;
    if (DEVMODE_HAS(dm, dmMediaType))
        dm->dmMediaType = static_cast<DWORD>(static_cast<int32_t>(r.PaperType));
    if (DEVMODE_HAS(dm, dmICMMethod))
        dm->dmICMMethod = r.IcmMethod;
    if (DEVMODE_HAS(dm, dmICMIntent))
        dm->dmICMIntent = r.IcmIntent;
    if (DEVMODE_HAS(dm, dmFormName))
        GetPaperNameByIndex(r, paperIndex, dm->dmFormName, CCHFORMNAME);
}

} // namespace

QD_EXPORT int WINAPI Prc_ResetDocDMode(DEVMODEW* devmode, DocSettings* record, void*,
                                       LPCWSTR printerName) {
    InitDocSettingsDefaults(record);
    // The function returns 1 whatever the arguments, and the DEVMODE is written only when both
    // pointers are given.
    if (devmode && record)
        Prc_UpdateCmnDModeArea(devmode, record, nullptr, printerName);
    return 1;
}

QD_EXPORT LPWSTR WINAPI Prc_MergeDMode(DEVMODEW* out, DocSettings* record, void*,
                                       const DEVMODEW* in, LPCWSTR printerName,
                                       const DeviceOptions* options) {
    // Without an input DEVMODE nothing is merged, but the output DEVMODE is still written from the
    // record.
    if (record && in)
        MergeChoices(*record, in, options);
    return Prc_UpdateCmnDModeArea(out, record, nullptr, printerName);
}

QD_EXPORT LPWSTR WINAPI Prc_UpdateCmnDModeArea(DEVMODEW* devmode, DocSettings* record, void*,
                                               LPCWSTR printerName) {
    if (!devmode || !record) {
        SetLastError(ERROR_INVALID_PARAMETER);
        // With a null argument, the DEVMODE's form-name buffer is still returned when there is
        // one, otherwise null.
        return devmode ? devmode->dmFormName : nullptr;
    }
    if (printerName && DEVMODE_HAS(devmode, dmDeviceName))
        lstrcpynW(devmode->dmDeviceName, printerName, CCHDEVICENAME);
    int index = FindPaperIndex(*record, record->PaperSize);
    GetPaperSizeByIndex(*record, index, SavedUserSize);
    WritePublicFields(devmode, *record, index);
    return devmode->dmFormName;
}

QD_EXPORT int WINAPI Prc_GetDriverVersion() {
    return kDriverVersion;
}

QD_EXPORT void WINAPI Prc_NormalizeDMode(DEVMODEW*, DocSettings*, void*, void*) {}

QD_EXPORT int WINAPI GetFormFileName() {
    return 1;
}
