/*
 * Turns the private record, the public DEVMODE and the device state into PostScript option text
 * for the job stream. EmitFeatureBlock writes the feature wrapper, then page size, orientation,
 * tray, media and duplex, with document-only parts in between; the process colour model is written
 * after the wrapper closes. Most settings go out through NumberOption or TextOption, which append
 * the BQOptions call to each dictionary. The other helpers only pick values, tray numbers, media
 * strings, bins, binding and finish codes, and write nothing until the emitters use them.
 */
#include "feature_block.h"

#include "feature_page_size.h"

#include "common/binding_edge.h"

#include <cstddef>
#include <cstring>

namespace {

// Each option line ends by finding the BQOptions proc set and running its setBQoptions entry on
// the dictionary just written.
constexpr char kOptionCall[] = "/BQOptions /ProcSet findresource /setBQoptions get exec";

// Writes the value in decimal: key /Binding with 1 gives "<</Binding 1>>", the option call and
// CRLF.
void NumberOption(SpoolWriter& out, const char* key, int value) {
    out.Format("<<%s %d>> %s\r\n", key, value, kOptionCall);
}

// The value is written verbatim, so it can carry further key and value pairs, as the fold type
// does with StitchType.
void TextOption(SpoolWriter& out, const char* key, const char* value) {
    out.Format("<<%s %s>> %s\r\n", key, value, kOptionCall);
}

const char* Flag(bool value) {
    return value ? "true" : "false";
}

// The device's tray number of a DMBIN value, for covers and interleaved sheets.
int CoverTray(int bin) {
    // Any value not listed gives 0.
    switch (bin) {
    case DMBIN_AUTO:
        return 41;
    case DMBIN_MANUAL:
        return 40;
    case 258:
        return 1;
    case 259:
    case 261:
        return 2;
    case 260:
        return 3;
    default:
        return 0;
    }
}

// The media position of the public source (DMBIN value) other than manual feed.
int MediaPosition(int source) {
    // Manual feed never arrives here, because EmitTray writes no MediaPosition for it.
    return source == DMBIN_AUTO ? 41 : CoverTray(source);
}

void EmitPageSize(const JobContext& job, SpoolWriter& out) {
    FeaturePageSize size = ResolveFeaturePageSize(*job.settings, *job.devmode);
    // Custom sizes run the device's setcustomsize from statusdict only where it is defined, and
    // otherwise drop its operands; the page size policy is set to 7.
    if (size.custom) {
        out.Format("%d %d 0 0 1\r\n", size.width, size.length);
        out.Text("pop pop pop\r\n"
                 "//true statusdict /setcustomsize 2 copy known\r\n"
                 "{get exec} {pop pop pop} ifelse\r\n"
                 "<</PageSize [ 5 -2 roll ] /Policies <</PageSize 7>> >> setpagedevice\r\n");
    } else {
        out.Format("<</PageSize [%d %d] /ImagingBBox null>> setpagedevice\r\n", size.width,
                   size.length);
    }
    // WideMode and FullBleed both follow the wide flag, and neither is sent for a custom size.
    TextOption(out, "/CustomPaper", Flag(size.custom));
    if (!size.custom)
        out.Format("<</WideMode %s /FullBleed %s>> %s\r\n", Flag(size.wide), Flag(size.wide),
                   kOptionCall);
}

void EmitTray(const JobContext& job, SpoolWriter& out) {
    int source = job.devmode->dmDefaultSource;
    // TraySwitch is true only for automatic selection; manual feed has no MediaPosition.
    if (source == DMBIN_MANUAL)
        out.Text("<</ManualFeed true");
    else
        out.Format("<</ManualFeed false /MediaPosition %d", MediaPosition(source));
    out.Format(" /TraySwitch %s>>setpagedevice\r\n", Flag(source == DMBIN_AUTO));
}

// One row for each private paper type, holding PostScript strings written verbatim with their
// parentheses.
struct MediaKeys {
    int16_t mediaType;
    const char* type;
    const char* color;
    const char* weight;
    const char* preprinted;
};

constexpr MediaKeys kMedia[] = {
    {260, "(Transparency)", "(None)", "(Normal)", "false"},
    {263, "(Envelope)", "(None)", "(Normal)", "false"},
    {266, "(Plain)", "(None)", "(Thick)", "false"},
    {268, "(Plain)", "(None)", "(Thick2)", "false"},
    {270, "(Letterhead)", "(None)", "(Normal)", "false"},
    {271, "(Special)", "(None)", "(Normal)", "false"},
    {272, "(SingleSidedOnly)", "(None)", "(Normal)", "false"},
    {273, "(Plain)", "(None)", "(Thick3)", "false"},
    {274, "(Plain)", "(Other)", "(Normal)", "false"},
    {275, "(Plain)", "(None)", "(Normal)", "true"},
    {276, "(Plain)", "(None)", "(Thick)", "true"},
    {277, "(Plain)", "(None)", "(Thick2)", "true"},
    {278, "(Plain)", "(None)", "(Thick3)", "true"},
};
constexpr MediaKeys kPlainMedia = {0, "(Plain)", "(None)", "(Normal)", "false"};

void EmitMedia(const JobContext& job, SpoolWriter& out) {
    // A PaperType that has no row is sent as plain, no colour, normal weight and not preprinted.
    const MediaKeys* media = &kPlainMedia;
    for (const MediaKeys& row : kMedia)
        if (row.mediaType == job.settings->PaperType)
            media = &row;
    out.Format("<</BQMediaType %s /BQMediaColor %s /BQMediaWeight %s /MediaTabType (None) "
               "/MediaPreprinted %s /MediaPrepunched false>> %s\n",
               media->type, media->color, media->weight, media->preprinted, kOptionCall);
}

// Output bin 1 is the finisher's second bin unless the finisher is one of the two whose
// first bin it is.
int FinisherBin(const JobContext& job) {
    // The buffer starts zeroed and its last byte is forced to 0, so strncmp stays within it;
    // missing services or a failed query give bin 2.
    char finisher[20] = {};
    DWORD needed = 0, options = 0;
    if (!job.services || FAILED(job.services->DrvGetDriverSetting(
                             job.device, "Finisher", finisher, sizeof finisher, &needed, &options)))
        return 2;
    finisher[sizeof finisher - 1] = 0;
    return std::strncmp(finisher, "WX319", 5) == 0 || std::strncmp(finisher, "YR902", 5) == 0 ? 1
                                                                                              : 2;
}

void EmitOutputTray(const JobContext& job, SpoolWriter& out) {
    int tray = job.settings->OutTray;
    if (tray == 0) {
        out.Text("<</OutputType (Default)>>setpagedevice\r\n");
        return;
    }
    // Values of 20 and up and 10 to 19 drop their tens, so 23 gives Bin3 and 12 gives Bin2; 1 asks
    // the finisher, and other values are used as they are.
    int bin = tray >= 20 ? tray - 20 : tray >= 10 ? tray - 10 : tray == 1 ? FinisherBin(job) : tray;
    out.Format("<</OutputType (Bin%d)>>setpagedevice\r\n", bin);
}

void EmitDocumentOutput(const JobContext& job, SpoolWriter& out) {
    const DocSettings& settings = *job.settings;
    short collate = job.devmode->dmCollate;
    // dmCollate true always collates; false collates only when the record's Collate is 1; any
    // other dmCollate value gives false.
    bool collated =
        collate == DMCOLLATE_TRUE || (collate == DMCOLLATE_FALSE && settings.Collate == 1);
    out.Format("<</Collate %s>>setpagedevice\r\n", Flag(collated));
    out.Format("<</Jog %d>>setpagedevice\r\n", settings.JobOffset ? 3 : 0);
    EmitOutputTray(job, out);
    // Only retention mode 4 sends WaitMode.
    if (settings.JobRetention == 4)
        NumberOption(out, "/WaitMode", 2);
}

// The binding value of the device: 2 top, 1 right, 0 left.
int BindingValue(const DocSettings& settings) {
    int edge = ResolveBindingEdge(&settings, nullptr);
    return edge == kBindTop ? 2 : edge == kBindRight ? 1 : 0;
}

void EmitFinishing(const JobContext& job, SpoolWriter& out) {
    const DocSettings& settings = *job.settings;
    int binding = BindingValue(settings);
    NumberOption(out, "/Binding", binding);
    // Fold 2 forces Finish 1; otherwise Staple 1 becomes 3 with right binding and 2 with any other
    // binding, and other staple values pass through, so Staple 0 gives 0.
    int finish = settings.Fold == 2     ? 1
                 : settings.Staple == 1 ? (binding == 1 ? 3 : 2)
                                        : settings.Staple;
    NumberOption(out, "/Finish", finish);
    // Fold 2 sends no FoldType; folds 1 and 3 differ only in StitchType, and other values send
    // Off.
    if (settings.Fold != 2)
        TextOption(out, "/FoldType",
                   settings.Fold == 1   ? "(CenterFoldIn) /StitchType true"
                   : settings.Fold == 3 ? "(CenterFoldIn) /StitchType false"
                                        : "(Off)");
    // The record's value is inverted: 0 sends true.
    TextOption(out, "/CenterErase", Flag(settings.CenterErase == 0));
    // A nonzero Punch is also sent as PunchNum.
    if (settings.Punch)
        out.Format("<</PunchMode true /PunchNum %d>> %s\r\n", settings.Punch, kOptionCall);
    else
        TextOption(out, "/PunchMode", "false");
}

void EmitCoverOption(SpoolWriter& out, const char* key, const char* trayKey, uint8_t value,
                     int16_t tray) {
    NumberOption(out, key, value);
    // The tray option follows only when the cover or interleave is on, with its tray turned into a
    // device number by CoverTray.
    if (value)
        NumberOption(out, trayKey, CoverTray(tray));
}

// One pass of the colour adjustment: the values at `index` past each group's first byte.
struct AdjustmentPass {
    int index;
    const char* suffix;
};

// Groups start at 0, 3, 6 and 9; pass {2, "1"} writes ColorMatching1 from values[2], Neugray1 from
// values[5], Screen1 from values[8], and no Smoothing.
void EmitAdjustmentPass(SpoolWriter& out, const uint8_t* values, const AdjustmentPass& pass) {
    auto option = [&](const char* name, int group) {
        out.Format("<</%s%s %d>> %s\r\n", name, pass.suffix, values[group + pass.index],
                   kOptionCall);
    };
    option("ColorMatching", 0);
    option("Neugray", 3);
    option("Screen", 6);
    if (pass.index != 2)
        option("Smoothing", 9);
}

void EmitColourAdjustment(const DocSettings& settings, SpoolWriter& out) {
    NumberOption(out, "/Exposure", settings.Exposure);
    NumberOption(out, "/QualityAdjustMode", settings.QualityAdjustMode);
    // Colour matching, neutral grey, screen and smoothing, three bytes each from 3350.
    const uint8_t* values =
        reinterpret_cast<const uint8_t*>(&settings) + offsetof(DocSettings, ColorMatch_Simple);
    // Mode 0 sends each group's first byte under plain names; other modes send the third bytes
    // with suffix 1, the second bytes with suffix 2, then the two graphics settings.
    if (settings.QualityAdjustMode == 0) {
        EmitAdjustmentPass(out, values, {0, ""});
        return;
    }
    EmitAdjustmentPass(out, values, {2, "1"});
    EmitAdjustmentPass(out, values, {1, "2"});
    NumberOption(out, "/CoGRP", settings.GraphicColorSet);
    NumberOption(out, "/SsGRP", settings.GraphicScreenSmoothing);
}

void EmitDocumentLayout(const JobContext& job, SpoolWriter& out) {
    const DocSettings& settings = *job.settings;
    // Layout is 1 only for booklet N-up.
    NumberOption(out, "/Layout", job.pdev->NupCode == kNupBooklet ? 1 : 0);
    EmitFinishing(job, out);
    EmitCoverOption(out, "/FrontCover", "/FrontCoverTray", settings.FrontCover,
                    settings.FCoverTray);
    EmitCoverOption(out, "/BackCover", "/BackCoverTray", settings.BackCover, settings.BCoverTray);
    EmitCoverOption(out, "/OHPInterleave", "/OHPOpTray", settings.OHP_Interleave,
                    settings.OHPIntTray);
    EmitColourAdjustment(settings, out);
}

} // namespace

// Page size, orientation, tray, media, duplex and colour model go out at either point; output,
// finishing, covers and colour adjustment go out only at the document setup.
void EmitFeatureBlock(const JobContext& job, SpoolWriter& out, DWORD point) {
    bool document = point == PSINJECT_BEGINSETUP;
    int32_t nup = job.pdev->NupCode;
    out.Text("featurebegin{\r\n%%BeginFeature:\r\n");
    EmitPageSize(job, out);
    // 2-up and 6-up turn the sheet, so landscape with 2-up sends 0 and portrait with 2-up sends 1.
    bool turned = (nup == kNup2 || nup == kNup6);
    NumberOption(out, "/PclOrientation", IsLandscape(*job.devmode) != turned ? 1 : 0);
    EmitTray(job, out);
    EmitMedia(job, out);
    if (document)
        EmitDocumentOutput(job, out);
    // Booklet sends no Duplex; otherwise duplex is on unless DoubleSides is 1.
    if (nup != kNupBooklet)
        out.Format("<</Duplex %s>>setpagedevice\r\n", Flag(job.settings->DoubleSides != 1));
    if (document)
        EmitDocumentLayout(job, out);
    out.Text("%%EndFeature\r\n}featurecleanup\n");
    // A nonzero SelectColor picks DeviceGray.
    out.Format("<</ProcessColorModel /%s>>setpagedevice\r\n",
               job.settings->SelectColor ? "DeviceGray" : "DeviceCMYK");
}

void EmitSetupFeatures(const JobContext& job, SpoolWriter& out) {
    EmitFeatureBlock(job, out, PSINJECT_BEGINSETUP);
}

void EmitPageFeatures(const JobContext& job, SpoolWriter& out, DWORD point) {
    EmitFeatureBlock(job, out, point);
}
