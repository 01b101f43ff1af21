// The built-in default record.
#include "bounded_text.h"
#include "doc_settings_defaults.h"
#include "font_substitution.h"
#include "unit_conversions.h"

namespace {

// Sizes here are in tenths of a millimetre, as the TenthMmToHundredthInch calls show: 2100 x 2970
// is 210 x 297 mm, an A4 sheet.
constexpr void SetPaperDefaults(DocSettings& t) {
    t.PaperSize = kPaperA4;
    t.PaperWidth = 2100;
    t.PaperLength = 2970;
    for (int i = 0; i < 4; ++i)
        t.PaperMargins[i] = 43;
    t.OutPaperSize = kOutPaperOriginal;
    t.OutPaperWidth = 2100;
    t.OutPaperLength = 2970;
    t.PaperType = 257;
    t.InTray = 7;
    t.Copies = 1;
    t.Collate = 1;
    t.Orientation = kOrientationPortrait;
    t.Zoom = 1;
    t.ZoomNum = 100;
    t.Reserved185 = 1;
    // The user paper and the output user paper both start at the same A4 size, stored in both
    // units so that each metric and inch pair agrees.
    t.UserPaper_Width = t.OutUserPaper_Width = 2100;
    t.UserPaper_Length = t.OutUserPaper_Length = 2970;
    t.UserPaper_WidthInch = t.OutUserPaper_WidthInch = TenthMmToHundredthInch(2100);
    t.UserPaper_LengthInch = t.OutUserPaper_LengthInch = TenthMmToHundredthInch(2970);
}

constexpr void SetLayoutDefaults(DocSettings& t) {
    t.BindingCorner = kBindingCornerFree;
    t.BindShiftSame = 1;
    t.DoubleSides = 1;
    t.FCoverTray = 257;
    t.BCoverTray = 257;
    t.SeparatePageTray = 7;
    t.OHPIntTray = 258;
    t.Ovl_Pages = 2;
}

constexpr void SetWatermarkDefaults(DocSettings& t) {
    t.WM_Transparent = 1;
    t.WatermarkRecord.Style = 1;
    t.WatermarkRecord.PointSize = 72;
    t.WatermarkRecord.Color = 0x000000FF;
    t.WatermarkRecord.Frame = kWatermarkFrameNone;
}

constexpr void SetQualityDefaults(DocSettings& t) {
    // Arrays cannot be assigned, so the constant bytes are copied one element at a time with a
    // plain loop, which also works during constant evaluation.
    constexpr uint8_t reserved631[10] = {0, 0, 2, 1, 1, 0, 0, 1, 1, 0};
    for (int i = 0; i < 10; ++i)
        t.Reserved631[i] = reserved631[i];
    t.IcmMethod = 2;
    t.IcmIntent = 2;
    t.ResolutionX = 600;
    t.ResolutionY = 600;
    t.ResolutionExtra = 848;
    t.ResolutionBits = 4;
    t.Text_RGBProf = t.Img_RGBProf = t.Graph_RGBProf = 1;
    CopyBoundedText(t.Text_RGBProfName.Name, u"sRGB");
    CopyBoundedText(t.Img_RGBProfName.Name, u"sRGB");
    CopyBoundedText(t.Graph_RGBProfName.Name, u"sRGB");
    t.Reserved1123[4] = 4;
    t.Reserved1123[5] = '_';
    t.Reserved1123[6] = 2;
    // Fills the first five substitution rows and the row count; each name sum is computed from the
    // stored, bounded name.
    FillDefaultFontSubstitutions(t.FontTable);
}

constexpr void SetTailDefaults(DocSettings& t) {
    t.FormWidth = 2100;
    t.FormLength = 2970;
    constexpr uint8_t flags2863[7] = {1, 1, 1, 1, 1, 0, 1};
    for (int i = 0; i < 7; ++i)
        t.ReservedFlags2863[i] = flags2863[i];
    t.Reserved2872 = 1;
    t.Reserved2875 = 'p';
    t.Exposure = 1;
    t.QualityAdjustMode = 1;
    t.ColorMatch_Simple = t.ColorMatch_Photo = t.ColorMatch_Text = 10;
    t.PureBlack_Simple = t.PureBlack_Photo = t.PureBlack_Text = 2;
    t.Screen_Simple = t.Screen_Photo = t.Screen_Text = 10;
    t.Smoothing_Simple = t.Smoothing_Photo = 10;
}

// Starts from a value-initialized record, so every field the helpers leave unset is zero. Because
// it is constexpr, both records below are built at compile time.
constexpr DocSettings BuiltInTemplate() {
    DocSettings t{};
    t.Size = kDocSettingsSize;
    for (int i = 0; i < 4; ++i)
        t.Signature[i] = kDocSettingsSignature[i];
    t.Version = kDocSettingsVersion;
    SetPaperDefaults(t);
    SetLayoutDefaults(t);
    SetWatermarkDefaults(t);
    SetQualityDefaults(t);
    SetTailDefaults(t);
    return t;
}

} // namespace

// A const object at namespace scope otherwise has internal linkage, so extern is needed for the
// header's declaration to reach this definition.
extern const DocSettings BuiltInDocSettings = BuiltInTemplate();

// constinit requires constant initialization, so static initializers in other files already see
// the built-in defaults.
constinit DocSettings DocSettingsTemplate = BuiltInTemplate();

// Copying the whole record drops every patch made since load, including the paper that
// LocaleDefaultPaper set.
void ResetDocSettingsTemplate() {
    DocSettingsTemplate = BuiltInDocSettings;
}
