/*
 * Gives the record layout that a capability section of a given name uses. Names are looked up in a
 * fixed table with qd::CapNamesEqual. Any name not in the table falls back to the text layout.
 */
#include "cap_model.h"

#include "common/cap_reader.h"

namespace vpdc {
namespace {

struct NamedLayout {
    const char* name;
    qd::CapLayout layout;
};

using L = qd::CapLayout;

// Several names can share one layout: for example, both paper-size sections use Paper, and all the
// size, shift and zoom sections use Range.
constexpr NamedLayout kLayouts[] = {
    {"PaperSize", L::Paper},
    {"OutPaperSize", L::Paper},
    {"InTray", L::Option},
    {"Collate", L::Option},
    {"PaperType", L::Option},
    {"OutTray", L::Option},
    {"Fold", L::Option},
    {"DeviceOption", L::Option},
    {"OpMemory", L::Option},
    {"OpHDD", L::Option},
    {"OpDuplex", L::Option},
    {"OpPunchHole", L::Option},
    {"PrnModel", L::Option},
    {"OpInTray", L::Option},
    {"OpOutTray", L::Option},
    {"OpPunchKit", L::Option},
    {"OpMailBinKit", L::Option},
    {"OpSaddleKit", L::Option},
    {"OptPunchHole2", L::Option},
    {"OptPunchHole3", L::Option},
    {"OptPunchHole4", L::Option},
    {"Resolution", L::Resolution},
    {"WaterMark", L::Watermark},
    {"Copies", L::Range},
    {"Paper_Width", L::Range},
    {"Paper_Length", L::Range},
    {"BindShift_Front", L::Range},
    {"BindShift_Back", L::Range},
    {"ImgShift_FrontH", L::Range},
    {"ImgShift_FrontV", L::Range},
    {"ImgShift_BackH", L::Range},
    {"ImgShift_BackV", L::Range},
    {"ZoomNum", L::Range},
    {"OutUserPaper_Width", L::Range},
    {"OutUserPaper_Length", L::Range},
};

} // namespace

qd::CapLayout KnownLayout(const std::string& sectionName) {
    for (const NamedLayout& known : kLayouts)
        if (qd::CapNamesEqual(known.name, sectionName.c_str()))
            return known.layout;
    // Unlisted sections, including ones of unknown name, are treated as Text.
    return L::Text;
}

} // namespace vpdc
