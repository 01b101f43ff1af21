// The DevMode operation: size, defaults, convert and merge.
#include "devmode_handler.h"

namespace {

// Fails only when the output record is missing; each public DEVMODE is optional and is skipped
// when null.
HRESULT FillDefaults(POEMDMPARAM param) {
    auto* record = static_cast<DocSettings*>(param->pOEMDMOut);
    if (!record)
        return E_FAIL;
    StampSettingsHeader(record);
    DefaultDocSettings(record);
    if (DEVMODEW* in = param->pPublicDMIn) {
        in->dmPaperSize = record->PaperSize;
        // PaperType goes through int32_t first, so it is sign-extended: a PaperType of -1 arrives
        // as 0xFFFFFFFF, not 0x0000FFFF.
        in->dmMediaType = static_cast<DWORD>(static_cast<int32_t>(record->PaperType));
        in->dmDefaultSource = record->InTray;
        in->dmPrintQuality = record->ResolutionX;
        in->dmYResolution = record->ResolutionY;
    }
    if (DEVMODEW* out = param->pPublicDMOut) {
        // Collation is switched on in the public DEVMODE and mirrored into the record; without an
        // output DEVMODE the record keeps its default Collate.
        out->dmFields |= DM_COLLATE;
        out->dmCollate = DMCOLLATE_TRUE;
        record->Collate = 1;
        out->dmICMMethod = DMICMMETHOD_NONE;
    }
    return S_OK;
}

} // namespace

HRESULT OemDevModeDispatch(DWORD mode, POEMDMPARAM param, const DevModeTables& tables) {
    if (!param)
        return E_FAIL;
    switch (mode) {
    case OEMDM_SIZE:
        param->cbBufSize = kDocSettingsSize;
        return S_OK;
    case OEMDM_DEFAULT:
        return FillDefaults(param);
    case OEMDM_CONVERT:
        ConvertPrivateSettings(param, tables);
        ReconcilePublicDevMode(param, tables);
        return S_OK;
    case OEMDM_MERGE:
        ConvertPrivateSettings(param, tables);
        // Merge differs from convert only by restamping the output header before the public fields
        // are reconciled.
        StampSettingsHeader(static_cast<DocSettings*>(param->pOEMDMOut));
        ReconcilePublicDevMode(param, tables);
        return S_OK;
    default:
        return E_FAIL;
    }
}
