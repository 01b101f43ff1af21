/*
 * Holds the printer description's installable features and Duplex options as constant tables and
 * hands them out as spans that stay valid for the whole program. Each feature's options follow the
 * plug-in's option order, so a position in one list is the same position in the other.
 */
#include "printer_description.h"

#include <ps_driver_features.h>

#include <algorithm>
#include <iterator>

namespace qdhost {
namespace {

// The options of each feature in the order of the plug-in's own option lists, so that an
// item's selection and the plug-in's option position agree.
const InstallableFeature kFeatures[] = {
    {"InstalledMemory", u"Installed Memory", {"0MB", "256MB", "512MB"}, "0MB"},
    {kFeaturePrnModel, u"PrnModel", {"T840", "T840P", "T610", "T610P", "T720"}, "T610"},
    {kFeaturePaperSources, u"PaperSources", {"None", "RK140", "RK240", "RK440"}, "None"},
    {kFeatureFinisher,
     u"Finisher",
     {"None", "WX308", "NB902", "WX404", "WX319CB", "YR902CB"},
     "None"},
    {kFeaturePunchUnit, u"PunchUnit", {"None", "Installed"}, "None"},
    {kFeaturePunchHole, u"PunchHole", {"0", "1", "2", "3", "4", "5", "6", "7"}, "7"},
    {kFeatureMailBinKit, u"MailBinKit", {"False", "True"}, "False"},
    {kFeatureSaddleKit, u"SaddleKit", {"False", "True"}, "False"},
    {kFeatureOptionalDuplexer, u"Duplex Unit", {"False", "True"}, "True"},
    {kFeatureHardDisk, u"Hard Disk", {"False", "True"}, "False"},
};

const DuplexOption kDuplexOptions[] = {
    {u"None", "<</Duplex false /Tumble false>>setpagedevice"},
    {u"DuplexNoTumble", "<</Duplex true /Tumble false>>setpagedevice"},
    {u"DuplexTumble", "<</Duplex true /Tumble true>>setpagedevice"},
};

} // namespace

const char* CustomPageSizeInvocation() {
    return "pop pop pop <</PageSize [ 5 -2 roll ] /ImagingBBox null>> setpagedevice";
}

std::span<const InstallableFeature> InstallableFeatures() {
    return kFeatures;
}

std::span<const DuplexOption> DuplexOptions() {
    return kDuplexOptions;
}

LONG DuplexOptionIndex(short dmDuplex) {
    // dmDuplex counts from DMDUP_SIMPLEX: DMDUP_SIMPLEX gives 0 (None), DMDUP_VERTICAL 1
    // (NoTumble) and DMDUP_HORIZONTAL 2 (Tumble). Zero or any larger value is clamped into 0..2.
    return std::clamp<LONG>(dmDuplex - DMDUP_SIMPLEX, 0, LONG(std::size(kDuplexOptions)) - 1);
}

InstallableOptions CompleteInstallableOptions(const InstallableOptions& given) {
    InstallableOptions options = given;
    // emplace does not replace a key that is already present, so an option given for a feature is
    // kept and only missing features receive their default. Keys that are not in the table stay as
    // given.
    for (const InstallableFeature& feature : kFeatures)
        options.emplace(feature.keyword, feature.defaultOption);
    return options;
}

} // namespace qdhost
