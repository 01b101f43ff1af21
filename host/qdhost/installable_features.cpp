/*
 * Holds the table of installable features and the choices made from it, stored as REG_MULTI_SZ
 * printer data. Options start from the defaults (each feature's first choice), take command-line
 * KEYWORD=OPTION overrides checked against the table, and are written back as one "KEYWORD=OPTION"
 * string per entry. Reading keeps only keywords the table knows, so stale or foreign entries drop
 * out.
 */
#include "installable_features.h"

#include "host_error.h"
#include "nearest_words.h"

#include <qd/platform.h>

#include <algorithm>
#include <cstring>

namespace qdhost {
namespace {

// The printer data value that holds the choices, one "KEYWORD=OPTION" text each
// (REG_MULTI_SZ); the names of the plug-ins' own printer data values stay theirs.
constexpr char16_t kFeaturesValue[] = u"InstalledFeatures";

// This is a linear search of the table, and an unknown keyword gives null.
const InstallableFeature* FindFeature(const std::string& keyword) {
    for (const InstallableFeature& feature : InstallableFeatures())
        if (feature.keyword == keyword)
            return &feature;
    return nullptr;
}

std::vector<std::string> FeatureKeywords() {
    std::vector<std::string> keywords;
    for (const InstallableFeature& feature : InstallableFeatures())
        keywords.push_back(feature.keyword);
    return keywords;
}

} // namespace

const std::vector<InstallableFeature>& InstallableFeatures() {
    // The table is built once, on the first call, and each feature's first option is its default.
    static const std::vector<InstallableFeature> features = {
        {"PrnModel", {"T610", "T610P"}},
        {"PaperSources", {"None", "RK140", "RK240", "RK440", "RK150", "RK250", "RK450"}},
        {"Finisher",
         {"None", "WX308", "NB902", "WX404", "WX302", "WX319", "YR902", "WX319CB", "YR902CB"}},
        {"PunchUnit", {"None", "Installed"}},
        // Bits 0, 1 and 2 stand for the 2-, 3- and 4-hole punches.
        {"PunchHole", {"0", "1", "2", "3", "4", "5", "6", "7"}},
        {"MailBinKit", {"False", "True"}},
        {"SaddleKit", {"False", "True"}},
        {"OptionalDuplexer", {"True", "False"}},
        {"HardDisk", {"False", "True"}},
    };
    return features;
}

InstallableOptions DefaultInstallableOptions(const std::string& model) {
    InstallableOptions options;
    for (const InstallableFeature& feature : InstallableFeatures())
        options[feature.keyword] = feature.options.front();
    // The model overrides the table's default without being checked against PrnModel's options.
    options["PrnModel"] = model;
    return options;
}

void TakeInstallableOption(const std::string& text, InstallableOptions& options) {
    // The text splits at the first '=': "PunchHole=3" sets PunchHole to 3. "=3" fails as an
    // unknown empty keyword.
    size_t equals = text.find('=');
    if (equals == std::string::npos)
        throw UsageError("--option needs KEYWORD=OPTION, not \"" + text + "\"");
    std::string keyword = text.substr(0, equals), option = text.substr(equals + 1);
    const InstallableFeature* feature = FindFeature(keyword);
    if (!feature)
        throw UsageError("unknown installable option \"" + keyword + "\" (" +
                         NearestHint(keyword, FeatureKeywords()) + ")");
    if (std::find(feature->options.begin(), feature->options.end(), option) ==
        feature->options.end())
        throw UsageError("unknown option \"" + option + "\" for " + keyword + " (" +
                         NearestHint(option, feature->options) + ")");
    options[keyword] = option;
}

InstallableOptions ReadInstallableOptions(const HostPrinter& printer) {
    // A missing value, or one of another type, leaves the T610 defaults untouched.
    InstallableOptions options = DefaultInstallableOptions("T610");
    DWORD type = 0;
    std::optional<std::vector<BYTE>> data = printer.Data(kFeaturesValue, &type);
    if (!data || type != REG_MULTI_SZ)
        return options;
    // An odd byte count drops its last byte, since only whole UTF-16 units are copied.
    std::u16string texts(data->size() / sizeof(char16_t), u'\0');
    std::memcpy(texts.data(), data->data(), texts.size() * sizeof(char16_t));
    for (size_t at = 0; at < texts.size();) {
        // An empty string between nulls has no '=' and is skipped, and the final terminator ends
        // the loop.
        size_t end = std::min(texts.find(u'\0', at), texts.size());
        std::string text = qd::ToUtf8(texts.substr(at, end - at));
        size_t equals = text.find('=');
        // Known keywords are kept, but their options are not checked against the table here.
        if (equals != std::string::npos && FindFeature(text.substr(0, equals)))
            options[text.substr(0, equals)] = text.substr(equals + 1);
        at = end + 1;
    }
    return options;
}

void WriteInstallableOptions(const HostPrinter& printer, const InstallableOptions& options) {
    std::u16string texts;
    for (const auto& [keyword, option] : options)
        texts += qd::ToUtf16(keyword + "=" + option) + u'\0';
    // The extra null ends the REG_MULTI_SZ list: {Finisher: WX308} becomes "Finisher=WX308\0\0",
    // 16 units or 32 bytes.
    texts += u'\0';
    std::vector<BYTE> data(texts.size() * sizeof(char16_t));
    std::memcpy(data.data(), texts.data(), data.size());
    printer.SetData(kFeaturesValue, REG_MULTI_SZ, data);
}

} // namespace qdhost
