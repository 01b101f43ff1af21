/*
 * Builds the job context from the device and supplies the record's values in usable form:
 * resolutions with a default, a clamped zoom, wide-paper ids with their margins, document-size
 * outputs and orientation.
 */
#include "job_context.h"

namespace {

// Zero and negative values take the fallback.
int32_t PositiveOrDefault(int16_t value, int32_t fallback) {
    return value > 0 ? value : fallback;
}

} // namespace

bool JobContextOf(PDEVOBJ device, IPrintOemDriverPS* services, JobContext& context) {
    context.device = device;
    context.services = services;
    context.pdev = PdevOf(device);
    // A null device leaves the record, the DEVMODE and the state null, so the result is false.
    context.settings = device ? static_cast<DocSettings*>(device->pOEMDM) : nullptr;
    context.devmode = device ? device->pPublicDM : nullptr;
    return context.pdev && context.settings && context.devmode;
}

int32_t ResolutionX(const DocSettings& settings) {
    return PositiveOrDefault(settings.ResolutionX, kDefaultResolution);
}

int32_t ResolutionY(const DocSettings& settings) {
    return PositiveOrDefault(settings.ResolutionY, kDefaultResolution);
}

int32_t ZoomPercent(const DocSettings& settings) {
    int16_t zoom = settings.ZoomNum;
    // A zoom of 10 gives 25 and one of 500 gives 400.
    return zoom < kZoomMinimum ? kZoomMinimum : zoom > kZoomMaximum ? kZoomMaximum : zoom;
}

bool IsWidePaper(int32_t paperId) {
    switch (paperId) {
    case 266:
    case 284:
    case 285:
    case 286:
    case 287:
    case 288:
    case 290:
    case 291:
        return true;
    default:
        return false;
    }
}

int32_t PaperMargin(int32_t paperId) {
    return IsWidePaper(paperId) ? 7 : 12;
}

bool IsDocumentSizeOutput(int32_t outputPaperId) {
    return outputPaperId == kOutPaperOriginal || outputPaperId == kOutPaperOriginalAlt;
}

bool IsLandscape(const DEVMODEW& devmode) {
    return devmode.dmOrientation == DMORIENT_LANDSCAPE;
}
