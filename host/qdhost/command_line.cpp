#include "command_line.h"

#include "host_error.h"
#include "nearest_words.h"

#include <algorithm>

namespace qdhost {
namespace {

const OptionSpec kHelpOption = {"--help", "-h", "", "show this help"};

bool IsOptional(const std::string& argumentName) {
    return !argumentName.empty() && argumentName.front() == '[';
}

const OptionSpec* FindOption(const CommandSpec& spec, const std::string& name) {
    for (const OptionSpec& option : spec.options)
        if (option.name == name || (!option.shortName.empty() && option.shortName == name))
            return &option;
    return nullptr;
}

std::vector<std::string> OptionNames(const CommandSpec& spec) {
    std::vector<std::string> names;
    for (const OptionSpec& option : spec.options)
        names.push_back(option.name);
    return names;
}

HostError UnknownOption(const CommandSpec& spec, const std::string& name) {
    std::string hint = NearestHint(name, OptionNames(spec));
    return UsageError("unknown option " + name + " for " + spec.name +
                      (hint.empty() ? "" : " (" + hint + ")"));
}

void CheckArgumentCount(const CommandSpec& spec, const std::vector<std::string>& arguments) {
    size_t required = static_cast<size_t>(
        std::count_if(spec.argumentNames.begin(), spec.argumentNames.end(),
                      [](const std::string& name) { return !IsOptional(name); }));
    if (arguments.size() < required)
        throw UsageError(spec.name + " needs " + spec.argumentNames[arguments.size()] +
                         " (see qdhost " + spec.name + " --help)");
    if (arguments.size() > spec.argumentNames.size())
        throw UsageError("unexpected argument \"" + arguments[spec.argumentNames.size()] +
                         "\" for " + spec.name);
}

bool AsksForHelp(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        if (word == "--")
            return false;
        if (word == kHelpOption.name || word == kHelpOption.shortName)
            return true;
    }
    return false;
}

} // namespace

bool ParsedCommand::Has(const std::string& option) const {
    return std::any_of(options.begin(), options.end(),
                       [&](const auto& given) { return given.first == option; });
}

std::optional<std::string> ParsedCommand::Value(const std::string& option) const {
    for (const auto& [name, value] : options)
        if (name == option)
            return value;
    return std::nullopt;
}

std::vector<std::string> ParsedCommand::Values(const std::string& option) const {
    std::vector<std::string> values;
    for (const auto& [name, value] : options)
        if (name == option)
            values.push_back(value);
    return values;
}

ParsedCommand ParseCommand(const CommandSpec& spec, const std::vector<std::string>& words) {
    ParsedCommand parsed;
    if (AsksForHelp(words)) {
        parsed.helpWanted = true;
        return parsed;
    }
    bool optionsEnded = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            parsed.arguments.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
        std::string name = word.substr(0, equals);
        const OptionSpec* option = FindOption(spec, name);
        if (!option)
            throw UnknownOption(spec, name);
        std::string value;
        if (!option->valueName.empty()) {
            if (equals != std::string::npos)
                value = word.substr(equals + 1);
            else if (i + 1 < words.size())
                value = words[++i];
            else
                throw UsageError(option->name + " needs a value (" + option->valueName + ")");
        } else if (equals != std::string::npos) {
            throw UsageError(option->name + " takes no value");
        }
        if (!option->repeatable && parsed.Has(option->name))
            throw UsageError(option->name + " is given twice");
        parsed.options.push_back({option->name, value});
    }
    CheckArgumentCount(spec, parsed.arguments);
    return parsed;
}

std::string Wrap(const std::string& text, size_t width, size_t indent) {
    std::string wrapped, line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string paragraph = text.substr(start, end - start);
        start = end + 1;
        size_t at = std::min(paragraph.find_first_not_of(' '), paragraph.size());
        line = paragraph.substr(0, at);
        while (at < paragraph.size()) {
            size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            std::string word = paragraph.substr(at, space - at);
            at = space + 1;
            if (line.find_first_not_of(' ') != std::string::npos &&
                line.size() + 1 + word.size() > width) {
                wrapped += line + "\n" + std::string(indent, ' ');
                line.clear();
            }
            line += (line.find_first_not_of(' ') == std::string::npos ? "" : " ") + word;
        }
        wrapped += line + (start <= text.size() ? "\n" : "");
    }
    return wrapped;
}

std::string CommandHelp(const CommandSpec& spec) {
    constexpr size_t kWidth = 92, kColumn = 30;
    std::string text = "Usage: qdhost " + spec.name;
    for (const std::string& argument : spec.argumentNames)
        text += " " + argument;
    text += " [options]\n\n" + Wrap(spec.description, kWidth, 0) + "\n\nOptions:\n";
    std::vector<OptionSpec> options = spec.options;
    options.push_back(kHelpOption);
    for (const OptionSpec& option : options) {
        std::string column = option.shortName.empty() ? "    " : option.shortName + ", ";
        column += option.name + (option.valueName.empty() ? "" : " " + option.valueName);
        std::string help = option.help + (option.repeatable ? " (repeatable)" : "");
        text += "  " + column;
        text += column.size() + 2 <= kColumn ? std::string(kColumn - column.size(), ' ')
                                             : "\n" + std::string(kColumn + 2, ' ');
        text += Wrap(help, kWidth - kColumn - 2, kColumn + 2) + "\n";
    }
    return text;
}

} // namespace qdhost
