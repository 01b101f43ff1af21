// The command line of one qdhost command: its options and arguments as the command declares
// them, parsed with one clear message for every mistake, and the command's help text.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qdhost {

struct OptionSyntax {
    std::string name;      // "--copies"
    std::string shortName; // "-o", or empty
    std::string valueName; // "N"; empty for an option that takes no value
    std::string help;      // one line
    bool repeatable = false;
};

struct CommandSyntax {
    std::string name;                       // "print"
    std::vector<std::string> argumentNames; // "NAME", "[INPUT]": optional ones in brackets
    std::string summary;                    // one line, for the program's list of commands
    std::string description;                // the help's paragraphs
    std::vector<OptionSyntax> options;
};

struct ParsedCommand {
    bool helpWanted = false;
    std::vector<std::string> arguments;
    // Every option given, in order, with its value ("" for options without one).
    std::vector<std::pair<std::string, std::string>> options;

    bool Has(const std::string& option) const;
    // The value of an option given once; none when it is not given.
    std::optional<std::string> Value(const std::string& option) const;
    std::vector<std::string> Values(const std::string& option) const;
};

// Parses the words after the command's name: options by their long or short name, as
// "--name value", "--name=value" or "-o value", arguments in order, "--" ending the
// options. "--help" or "-h" anywhere before "--" asks for help and nothing else is checked.
// Throws a usage error for an unknown option (naming the nearest ones), a missing value, an
// option given twice that may be given once, and too few or too many arguments.
ParsedCommand ParseCommand(const CommandSyntax& syntax, const std::vector<std::string>& words);

// Breaks each line of the text into lines of at most `width` characters at its blanks (a
// longer word stands alone), the continuation lines indented.
std::string Wrap(const std::string& text, size_t width, size_t indent);

// The command's help: usage line, description and options.
std::string CommandHelp(const CommandSyntax& syntax);

} // namespace qdhost
