// Filling a fresh record: the built-in constants, overlaid with the fields that the capability
// file may patch, taken from the deliverable's template.
#include "doc_settings_defaults.h"

#include "bounded_text.h"
#include "unit_conversions.h"

#include <cstring>

namespace {

void CopyPaper(DocSettings& r, const DocSettings& t) {
    r.PaperSize = t.PaperSize;
    r.PaperWidth = t.PaperWidth;
    r.PaperLength = t.PaperLength;
    std::memcpy(r.PaperMargins, t.PaperMargins, sizeof r.PaperMargins);
    r.OutPaperSize = t.OutPaperSize;
    r.OutPaperWidth = t.OutPaperWidth;
    r.OutPaperLength = t.OutPaperLength;
    r.PaperType = t.PaperType;
    r.InTray = t.InTray;
    r.Copies = t.Copies;
    r.Collate = t.Collate;
}

void CopyUserSizes(DocSettings& r, const DocSettings& t) {
    r.UserPaper_Width = t.UserPaper_Width;
    r.UserPaper_Length = t.UserPaper_Length;
    // The Inch fields are recomputed from the metric values just copied instead of being taken
    // from the template, so the two agree after defaults.
    r.UserPaper_WidthInch = TenthMmToHundredthInch(r.UserPaper_Width);
    r.UserPaper_LengthInch = TenthMmToHundredthInch(r.UserPaper_Length);
    r.OutUserPaper_Width = t.OutUserPaper_Width;
    r.OutUserPaper_Length = t.OutUserPaper_Length;
    r.OutUserPaper_WidthInch = TenthMmToHundredthInch(r.OutUserPaper_Width);
    r.OutUserPaper_LengthInch = TenthMmToHundredthInch(r.OutUserPaper_Length);
}

void CopyShifts(DocSettings& r, const DocSettings& t) {
    r.BindShift_Front = t.BindShift_Front;
    r.BindShift_Back = t.BindShift_Back;
    // Binding shifts convert to thousandths of an inch, unlike the hundredths used for user sizes
    // and image shifts.
    r.BindShift_FrontInch = TenthMmToThousandthInch(r.BindShift_Front);
    r.BindShift_BackInch = TenthMmToThousandthInch(r.BindShift_Back);
    // A template with front 50 and back 50 gives 1; front 50 and back 0 gives 0.
    r.BindShiftSame = r.BindShift_Front == r.BindShift_Back;
    r.ImgShift_FrontH = t.ImgShift_FrontH;
    r.ImgShift_FrontV = t.ImgShift_FrontV;
    r.ImgShift_BackH = t.ImgShift_BackH;
    r.ImgShift_BackV = t.ImgShift_BackV;
    r.ImgShift_Inch[0] = TenthMmToHundredthInch(r.ImgShift_FrontH);
    r.ImgShift_Inch[1] = TenthMmToHundredthInch(r.ImgShift_FrontV);
    r.ImgShift_Inch[2] = TenthMmToHundredthInch(r.ImgShift_BackH);
    r.ImgShift_Inch[3] = TenthMmToHundredthInch(r.ImgShift_BackV);
}

void CopyTraysAndWatermark(DocSettings& r, const DocSettings& t) {
    r.FCoverTray = t.FCoverTray;
    r.BCoverTray = t.BCoverTray;
    r.SeparatePageTray = t.SeparatePageTray;
    r.OHPIntTray = t.OHPIntTray;
    r.Watermark = t.Watermark;
    // The watermark record is copied as a whole struct, all 220 bytes.
    r.WatermarkRecord = t.WatermarkRecord;
}

// A profile name of at most 30 characters; the block's second name stays empty.
void CopyProfileName(ProfileNameBlock& r, const ProfileNameBlock& t) {
    // Zeroing first clears the bytes past the copied name's end; SecondName is not touched here.
    std::memset(r.Name, 0, sizeof r.Name);
    CopyBoundedText(r.Name, ARRAYSIZE(r.Name), t.Name, ARRAYSIZE(t.Name));
}

void CopyQuality(DocSettings& r, const DocSettings& t) {
    // Bytes 629..643 and the words 644..656 as one run.
    constexpr size_t first = offsetof(DocSettings, SelectColor);
    // The end is exclusive: 658 - 629 = 29 bytes, which relies on SelectColor through
    // Graph_RGBProf staying contiguous.
    constexpr size_t end = offsetof(DocSettings, Text_RGBProfName);
    std::memcpy(reinterpret_cast<char*>(&r) + first, reinterpret_cast<const char*>(&t) + first,
                end - first);
    // Only the Name of these three profile blocks comes from the template; SimulationProfName and
    // DestinationProfName keep their built-in values.
    CopyProfileName(r.Text_RGBProfName, t.Text_RGBProfName);
    CopyProfileName(r.Img_RGBProfName, t.Img_RGBProfName);
    CopyProfileName(r.Graph_RGBProfName, t.Graph_RGBProfName);
    r.SimulationProf = t.SimulationProf;
    r.DestinationProf = t.DestinationProf;
}

void CopyTail(DocSettings& r, const DocSettings& t) {
    // The form size takes the template's user paper size, not its FormWidth and FormLength.
    r.FormWidth = t.UserPaper_Width;
    r.FormLength = t.UserPaper_Length;
    CopyBoundedText(r.EasySetName, sizeof r.EasySetName, t.EasySetName, sizeof t.EasySetName);
    r.EasySetKind = t.EasySetKind;
    // The whole job block, 437 bytes from 2944 through CenterErase, comes from the template.
    std::memcpy(reinterpret_cast<char*>(&r) + kJobBlockOffset,
                reinterpret_cast<const char*>(&t) + kJobBlockOffset, kJobBlockSize);
}

} // namespace

void InitDocSettingsDefaults(DocSettings* record) {
    // A null record is ignored without an error.
    if (!record)
        return;
    // The record first takes every built-in constant and the template is read for chosen fields
    // only, so fields that no helper copies keep their built-in values.
    const DocSettings& t = DocSettingsTemplate;
    *record = BuiltInDocSettings;
    CopyPaper(*record, t);
    CopyUserSizes(*record, t);
    CopyShifts(*record, t);
    CopyTraysAndWatermark(*record, t);
    CopyQuality(*record, t);
    CopyTail(*record, t);
}
