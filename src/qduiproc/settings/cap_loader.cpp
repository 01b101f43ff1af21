/*
 * Drives one load of the capability file. LoadDevCapBin reads the file beside the module, and
 * LoadDevCapImage runs every loader step over its image in a fixed order, interleaving the
 * structured steps with plain text sections.
 */
#include "cap_loader.h"

#include "sibling_file.h"

#include <initializer_list>

namespace {

// Loads each named section in list order; whether a section was present is ignored.
void LoadTextSections(qd::CapImage image, std::initializer_list<const char*> sections) {
    for (const char* section : sections)
        LoadTextSection(image, section);
}

} // namespace

void LoadDevCapImage(qd::CapImage image, PaperTableRows* paperTable) {
    // Papers load before LoadOutputPaperSizes, which copies the default paper's size when the
    // default output size is the original.
    LoadPaperSizes(image, paperTable);
    LoadInputTrays(image);
    LoadCopiesAndCollation(image);
    LoadTextSections(
        image,
        {"Property_0",    "Dlg_SaveEasySet", "Dlg_EditEasySet", "Dlg_EasySetOpt", "Property_1",
         "Dlg_UserPaper", "Dlg_UserSetting", "StoreJob",        "Property_2",     "Dlg_SetNupStyle",
         "Nup",           "NupStyle",        "DoubleSides",     "BindingEdge",    "Property_3",
         "FrontCover",    "FCoverTray",      "BackCover",       "BCoverTray",     "OHP_Interleave",
         "OHPIntTray",    "Property_5",      "Dlg_Watermark"});
    LoadWatermarkFonts(image);
    LoadTextSections(image, {"WM_Style", "WM_Color", "WM_Box"});
    LoadWatermarks(image);
    LoadTextSections(
        image, {"Property_6", "Dlg_FontSetting", "FontDownload", "Property_7", "Property_10"});
    LoadDeviceOptions(image);
    LoadInstalledOptions(image);
    LoadPunchHoles(image);
    LoadTextSection(image, "Property_11");
    LoadMessageSections(image);
    LoadUserPaperLimits(image);
    LoadMediaOutputAndFolding(image);
    LoadOutputPaperSizes(image);
    LoadTextSections(image, {"Staple", "Punch", "Dlg_SecSetting", "Dlg_BoxSetting", "Exposure",
                             "Dlg_QualityAdjust", "ColorMatch", "PureBlack", "Screen", "Smoothing",
                             "Graphic"});
}

QD_EXPORT void WINAPI LoadDevCapBin(HINSTANCE module, PaperTableRows* paperTable) {
    FileBlock file;
    // Without a readable file no table or default is touched.
    if (!ReadSiblingFile(module, kDevCapFileName, &file))
        return;
    LoadDevCapImage(CapImageOf(file), paperTable ? paperTable : &PaperTable);
    // Freed only after the whole pass has finished with the image made from the block.
    FreeFileBlock(&file);
}
