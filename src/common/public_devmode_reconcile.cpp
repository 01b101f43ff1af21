// The public fields that follow a converted or merged private record: collation, paper (with
// the long-paper rule and the match of an unnamed size against the paper table), scale,
// input tray, colour matching and duplex, and the binding corner that follows the duplex.
#include "devmode_handler.h"

namespace {

int16_t LongPaperWidth(int32_t width, int32_t length) {
    if (length > kLongPaperLength) {
        if (width > kLongPaperMaxWidth)
            width = kLongPaperMaxWidth;
        if (width < kLongPaperMinWidth)
            width = kLongPaperMinWidth;
    }
    return static_cast<int16_t>(width);
}

void ReconcilePaper(const DEVMODEW& in, DEVMODEW& out, DocSettings& record,
                    const PaperTable& papers) {
    out.dmPaperSize = in.dmPaperSize;
    if (in.dmPaperSize == DMPAPER_USER) {
        out.dmPaperLength = in.dmPaperLength;
        out.dmPaperWidth = LongPaperWidth(in.dmPaperWidth, in.dmPaperLength);
    } else if (const PaperTableRow* row = FindPaperRow(papers, in.dmPaperSize)) {
        out.dmPaperWidth = static_cast<short>(row->Width);
        out.dmPaperLength = static_cast<short>(row->Length);
    }
    out.dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    record.PaperSize = out.dmPaperSize;
    if (record.PaperSize == 0) {
        int32_t id = PaperIdOfSize(papers, in.dmPaperWidth, in.dmPaperLength);
        record.PaperSize = static_cast<int16_t>(id ? id : DMPAPER_USER);
    }
    if (record.PaperSize == DMPAPER_USER) {
        record.UserPaper_Width = LongPaperWidth(out.dmPaperWidth, out.dmPaperLength);
        record.UserPaper_Length = out.dmPaperLength;
    } else {
        record.PaperWidth = out.dmPaperWidth;
        record.PaperLength = out.dmPaperLength;
    }
}

// The manual feed, automatic selection and the device's five trays; anything else is
// automatic selection.
short DeviceTray(short source) {
    bool known = source == DMBIN_MANUAL || source == DMBIN_AUTO || (source >= 257 && source <= 261);
    return known ? source : DMBIN_AUTO;
}

// The binding corner of long-edge and short-edge duplex are mirror pairs; one-sided printing
// keeps the corner.
uint8_t CornerForDuplex(uint8_t duplex, uint8_t corner) {
    static constexpr uint8_t kLongEdge[8] = {0, 1, 2, 3, 2, 3, 0, 1};
    static constexpr uint8_t kShortEdge[8] = {6, 7, 4, 5, 4, 5, 6, 7};
    if (duplex == DMDUP_SIMPLEX || corner >= 8)
        return corner;
    return duplex == DMDUP_VERTICAL ? kLongEdge[corner] : kShortEdge[corner];
}

} // namespace

void ReconcilePublicDevMode(POEMDMPARAM param, const DevModeTables& tables) {
    DEVMODEW* in = param->pPublicDMIn;
    DEVMODEW* out = param->pPublicDMOut;
    auto* record = static_cast<DocSettings*>(param->pOEMDMOut);
    if (!in || !out || !param->pOEMDMIn || !record)
        return;
    out->dmCollate = in->dmCollate;
    out->dmFields |= DM_COLLATE;
    if (in->dmFields & DM_PAPERSIZE)
        ReconcilePaper(*in, *out, *record, *tables.papers);
    out->dmFields &= ~DM_SCALE;
    short tray = DeviceTray(in->dmDefaultSource);
    out->dmDefaultSource = tray;
    out->dmFields |= DM_DEFAULTSOURCE;
    record->InTray = tray;
    // The output record holds the incoming record's value when that was taken, else the
    // default: a foreign incoming part is never read past its header.
    out->dmICMMethod = record->IcmMethod;
    if (in->dmFields & DM_DUPLEX) {
        out->dmDuplex = in->dmDuplex;
        record->DoubleSides = static_cast<uint8_t>(in->dmDuplex & 0xFF);
    }
    record->BindingCorner = CornerForDuplex(record->DoubleSides, record->BindingCorner);
}
