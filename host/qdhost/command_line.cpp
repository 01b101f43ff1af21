/*
 * Parses a command's words against its declared syntax and builds its help text. ParseCommand
 * first looks for a help request. It then sorts each word into an option, matched by long or short
 * name with its value after '=' or in the next word, or an argument. Last it checks the argument
 * count against the declared names. Mistakes are thrown as usage errors worded from the syntax.
 * Wrap and CommandHelp lay the help out in fixed columns, with the built-in --help appended to
 * every command's options.
 */
#include "command_line.h"

#include "host_error.h"
#include "nearest_words.h"

#include <algorithm>

namespace qdhost {
namespace {

const OptionSyntax kHelpOption = {"--help", "-h", "", "show this help"};

// Bracketed names such as "[INPUT]" are optional and do not count as required.
bool IsOptional(const std::string& argumentName) {
    return !argumentName.empty() && argumentName.front() == '[';
}

const OptionSyntax* FindOption(const CommandSyntax& syntax, const std::string& name) {
    for (const OptionSyntax& option : syntax.options)
        if (option.name == name || (!option.shortName.empty() && option.shortName == name))
            return &option;
    return nullptr;
}

std::vector<std::string> OptionNames(const CommandSyntax& syntax) {
    std::vector<std::string> names;
    for (const OptionSyntax& option : syntax.options)
        names.push_back(option.name);
    return names;
}

HostError UnknownOption(const CommandSyntax& syntax, const std::string& name) {
    std::string hint = NearestHint(name, OptionNames(syntax));
    return UsageError("unknown option " + name + " for " + syntax.name +
                      (hint.empty() ? "" : " (" + hint + ")"));
}

void CheckArgumentCount(const CommandSyntax& syntax, const std::vector<std::string>& arguments) {
    size_t required = static_cast<size_t>(
        std::count_if(syntax.argumentNames.begin(), syntax.argumentNames.end(),
                      [](const std::string& name) { return !IsOptional(name); }));
    // Names the first missing argument: with NAME and INPUT declared and one word given, it asks
    // for INPUT. This relies on required names coming before optional ones.
    if (arguments.size() < required)
        throw UsageError(syntax.name + " needs " + syntax.argumentNames[arguments.size()] +
                         " (see qdhost " + syntax.name + " --help)");
    if (arguments.size() > syntax.argumentNames.size())
        throw UsageError("unexpected argument \"" + arguments[syntax.argumentNames.size()] +
                         "\" for " + syntax.name);
}

bool AsksForHelp(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        // Words after "--" are arguments, so a "--help" there is not a help request.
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

ParsedCommand ParseCommand(const CommandSyntax& syntax, const std::vector<std::string>& words) {
    ParsedCommand parsed;
    if (AsksForHelp(words)) {
        parsed.helpWanted = true;
        return parsed;
    }
    bool optionsEnded = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A lone "-", any word not starting with a dash and everything after "--" are arguments.
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            parsed.arguments.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // Only long options may carry "=value". "-o=x" is looked up whole as a name and so is
        // rejected as unknown.
        size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
        std::string name = word.substr(0, equals);
        const OptionSyntax* option = FindOption(syntax, name);
        if (!option)
            throw UnknownOption(syntax, name);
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
        // Repeats are checked by long name, so a short and a long spelling of one option count as
        // twice.
        if (!option->repeatable && parsed.Has(option->name))
            throw UsageError(option->name + " is given twice");
        // The long name is stored whatever spelling was given, so Has, Value and Values look
        // options up by long name.
        parsed.options.push_back({option->name, value});
    }
    CheckArgumentCount(syntax, parsed.arguments);
    return parsed;
}

std::string Wrap(const std::string& text, size_t width, size_t indent) {
    std::string wrapped, line;
    size_t start = 0;
    // start <= size lets a text ending in a newline give a final empty line. A newline is written
    // only between lines, so "a\n" stays "a\n".
    while (start <= text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string paragraph = text.substr(start, end - start);
        start = end + 1;
        // A paragraph's leading blanks are kept as the indent of its first line.
        size_t at = std::min(paragraph.find_first_not_of(' '), paragraph.size());
        line = paragraph.substr(0, at);
        while (at < paragraph.size()) {
            size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            std::string word = paragraph.substr(at, space - at);
            at = space + 1;
            // A line holding only its indent never breaks, so a word longer than width stands
            // alone. With width 10, "aaa bbbbbbbb" breaks after "aaa" because 3 + 1 + 8 > 10.
            if (line.find_first_not_of(' ') != std::string::npos &&
                line.size() + 1 + word.size() > width) {
                // The indent goes into the output, not into line, so continuation text may still
                // fill the whole width after it.
                wrapped += line + "\n" + std::string(indent, ' ');
                line.clear();
            }
            line += (line.find_first_not_of(' ') == std::string::npos ? "" : " ") + word;
        }
        wrapped += line + (start <= text.size() ? "\n" : "");
    }
    return wrapped;
}

std::string CommandHelp(const CommandSyntax& syntax) {
    constexpr size_t kWidth = 92, kColumn = 30;
    std::string text = "Usage: qdhost " + syntax.name;
    for (const std::string& argument : syntax.argumentNames)
        text += " " + argument;
    text += " [options]\n\n" + Wrap(syntax.description, kWidth, 0) + "\n\nOptions:\n";
    std::vector<OptionSyntax> options = syntax.options;
    options.push_back(kHelpOption);
    for (const OptionSyntax& option : options) {
        std::string column = option.shortName.empty() ? "    " : option.shortName + ", ";
        column += option.name + (option.valueName.empty() ? "" : " " + option.valueName);
        std::string help = option.help + (option.repeatable ? " (repeatable)" : "");
        text += "  " + column;
        // Columns of up to 28 characters are padded to 30. Longer ones move the help to the next
        // line. Either way the help starts after 32 characters, and "-o, --output FILE" (17) gets
        // 13 blanks.
        text += column.size() + 2 <= kColumn ? std::string(kColumn - column.size(), ' ')
                                             : "\n" + std::string(kColumn + 2, ' ');
        // Help text wraps at 60 characters (92 - 30 - 2), its continuation lines indented to the
        // same 32.
        text += Wrap(help, kWidth - kColumn - 2, kColumn + 2) + "\n";
    }
    return text;
}

} // namespace qdhost
