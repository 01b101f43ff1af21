/*
 * Validates and stores the printer's installable options. TakeInstallableOption checks one
 * command-line "KEYWORD=OPTION" against the feature list and that feature's options before it
 * writes the choice into the map. ReadInstallableOptions and WriteInstallableOptions move the map
 * to and from one REG_MULTI_SZ printer data value. DefaultInstallableOptions and
 * ReadInstallableOptions both finish through CompleteInstallableOptions, and
 * InstallableOptionsHelp lists every feature for the usage text.
 */
#include "installed_options.h"

#include "host_error.h"
#include "nearest_words.h"

#include <printer_description.h>

#include <qd/platform.h>

#include <algorithm>
#include <cstring>

namespace qdhost {
namespace {

// The printer data value that holds the choices, one "KEYWORD=OPTION" text each
// (REG_MULTI_SZ); the names of the plug-ins' own printer data values stay theirs.
constexpr char16_t kFeaturesValue[] = u"InstalledFeatures";

// A linear search by exact, case-sensitive keyword; nullptr means no feature has it, and both
// callers treat that as an unknown keyword.
const InstallableFeature* FindFeature(const std::string& keyword) {
    for (const InstallableFeature& feature : InstallableFeatures())
        if (feature.keyword == keyword)
            return &feature;
    return nullptr;
}

// Copies the feature's C strings into std::string so they can be compared with == and handed to
// NearestHint.
std::vector<std::string> Words(const std::vector<const char*>& texts) {
    return std::vector<std::string>(texts.begin(), texts.end());
}

} // namespace

InstallableOptions DefaultInstallableOptions(const std::string& model) {
    return CompleteInstallableOptions({{"PrnModel", model}});
}

void TakeInstallableOption(const std::string& text, InstallableOptions& options) {
    // Splits at the first '=', so "Finisher=A=B" gives the keyword "Finisher" and the option
    // "A=B"; an empty keyword or option gets past the split and is judged by the lookups below.
    size_t equals = text.find('=');
    if (equals == std::string::npos)
        throw UsageError("--option needs KEYWORD=OPTION, not \"" + text + "\"");
    std::string keyword = text.substr(0, equals), option = text.substr(equals + 1);
    const InstallableFeature* feature = FindFeature(keyword);
    if (!feature) {
        std::vector<std::string> keywords;
        for (const InstallableFeature& known : InstallableFeatures())
            keywords.push_back(known.keyword);
        throw UsageError("unknown installable option \"" + keyword + "\" (" +
                         NearestHint(keyword, keywords) + ")");
    }
    std::vector<std::string> choices = Words(feature->options);
    if (std::find(choices.begin(), choices.end(), option) == choices.end())
        throw UsageError("unknown option \"" + option + "\" for " + keyword + " (" +
                         NearestHint(option, choices) + ")");
    // Replaces any earlier choice for the same feature, so of repeated options for one keyword the
    // last one counts.
    options[keyword] = option;
}

InstallableOptions ReadInstallableOptions(const HostPrinter& printer) {
    InstallableOptions options;
    DWORD type = 0;
    // The value's type is read with it; data of any other type is ignored, and the printer then
    // gets only its model's defaults.
    std::optional<std::vector<BYTE>> data = printer.Data(kFeaturesValue, &type);
    std::u16string texts;
    if (data && type == REG_MULTI_SZ) {
        // Only whole char16_t units are kept, so an odd trailing byte is dropped; memcpy copies
        // them because the BYTE buffer need not be aligned for char16_t.
        texts.resize(data->size() / sizeof(char16_t));
        std::memcpy(texts.data(), data->data(), texts.size() * sizeof(char16_t));
    }
    // Walks the NUL-separated texts; the empty text that the closing double NUL leaves has no '='
    // and is skipped, and a last text without a terminator ends at the size through the min.
    for (size_t at = 0; at < texts.size();) {
        size_t end = std::min(texts.find(u'\0', at), texts.size());
        std::string text = qd::ToUtf8(texts.substr(at, end - at));
        size_t equals = text.find('=');
        // Unknown keywords are dropped silently, unlike in TakeInstallableOption, and the option
        // is kept without being checked against the feature's list.
        if (equals != std::string::npos && FindFeature(text.substr(0, equals)))
            options[text.substr(0, equals)] = text.substr(equals + 1);
        at = end + 1;
    }
    return CompleteInstallableOptions(options);
}

void WriteInstallableOptions(const HostPrinter& printer, const InstallableOptions& options) {
    std::u16string texts;
    // Each pair becomes one NUL-terminated text; the extra NUL after the loop closes the list as
    // REG_MULTI_SZ requires, which also makes an empty map a lone NUL.
    for (const auto& [keyword, option] : options)
        texts += qd::ToUtf16(keyword + "=" + option) + u'\0';
    texts += u'\0';
    std::vector<BYTE> data(texts.size() * sizeof(char16_t));
    std::memcpy(data.data(), texts.data(), data.size());
    printer.SetData(kFeaturesValue, REG_MULTI_SZ, data);
}

std::string InstallableOptionsHelp() {
    std::string list;
    for (const InstallableFeature& feature : InstallableFeatures()) {
        // The first line has no leading newline; the default comes first, and the loop below skips
        // it so it is not listed twice.
        list += std::string(list.empty() ? "" : "\n") + "  " + feature.keyword + ": " +
                feature.defaultOption;
        for (const char* option : feature.options)
            if (std::string(option) != feature.defaultOption)
                list += std::string(" ") + option;
    }
    return list;
}

} // namespace qdhost
