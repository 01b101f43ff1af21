/*
 * Runs one command line. CommandWords moves any leading --root options behind the command's name,
 * FindCommand picks the command from Commands(), and ParseCommand parses its words; the command
 * then runs or prints its help. RunCommand turns each caught exception into one line on err and an
 * exit status. RunProgram wraps that with the lock-wait report and the report of state problems
 * recorded during the run.
 */
#include "program.h"

#include "commands.h"
#include "host_error.h"
#include "nearest_words.h"
#include "state_report.h"

#include <new>

namespace qdhost {
namespace {

std::string ProgramHelp() {
    std::string text =
        "Usage: qdhost [--root DIR] COMMAND [ARGUMENTS] [options]\n\n"
        "Plays the PostScript printer driver and the print spooler for the T610 plug-ins:\n"
        "installs a printer, prints jobs through the plug-ins into job files, renders them\n"
        "with Ghostscript, and asks devices over SNMP.\n\nCommands:\n";
    for (const Command& command : Commands())
        text += "  " + command.syntax.name + std::string(10 - command.syntax.name.size(), ' ') +
                command.syntax.summary + "\n";
    text += "\nRun \"qdhost COMMAND --help\" for a command's arguments and options.\n"
            "Exit status: 0 done, 1 the command could not be done, 2 a mistake in the command "
            "line.\n";
    return text;
}

const Command& FindCommand(const std::string& name) {
    std::vector<std::string> names;
    for (const Command& command : Commands()) {
        if (command.syntax.name == name)
            return command;
        names.push_back(command.syntax.name);
    }
    // The names collected on the way feed NearestHint for the suggestion.
    throw UsageError("unknown command \"" + name + "\" (" + NearestHint(name, names) + ")");
}

// "--root DIR" before the command moves behind the command's name, among its options.
std::vector<std::string> CommandWords(const std::vector<std::string>& given) {
    std::vector<std::string> root;
    size_t i = 0;
    // rfind at 0 matches any word starting with --root, so both "--root DIR" and a joined form
    // move; only a bare --root also takes the next word. Example: "--root /s print P" becomes
    // "print --root /s P".
    for (; i < given.size() && given[i].rfind("--root", 0) == 0; ++i) {
        root.push_back(given[i]);
        if (given[i] == "--root") {
            if (i + 1 == given.size())
                throw UsageError("--root needs a value (DIR)");
            root.push_back(given[++i]);
        }
    }
    if (i == given.size())
        throw UsageError("no command given (see qdhost --help)");
    std::vector<std::string> words = {given[i]};
    words.insert(words.end(), root.begin(), root.end());
    words.insert(words.end(), given.begin() + static_cast<long>(i) + 1, given.end());
    return words;
}

int Run(const std::vector<std::string>& given, std::ostream& out) {
    std::vector<std::string> words = CommandWords(given);
    // --help counts as program help only in the command's place; after a command it goes to
    // ParseCommand.
    if (words[0] == "--help" || words[0] == "-h") {
        out << ProgramHelp();
        return kExitSuccess;
    }
    const Command& command = FindCommand(words[0]);
    ParsedCommand parsed =
        ParseCommand(command.syntax, std::vector<std::string>(words.begin() + 1, words.end()));
    if (parsed.helpWanted)
        out << CommandHelp(command.syntax);
    else
        command.run(parsed, out);
    return kExitSuccess;
}

int RunCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    try {
        return Run(words, out);
    } catch (const HostError& error) {
        // Standard output is flushed first so its lines come before the error line when both
        // streams share a terminal.
        out.flush();
        err << "qdhost: " << error.what() << "\n";
        // The error carries its own status: 1 when the command could not be done, 2 for a
        // command-line mistake.
        return error.exitStatus();
    } catch (const std::bad_alloc&) {
        err << "qdhost: out of memory\n";
        return kExitFailure;
    } catch (const std::exception& error) {
        err << "qdhost: " << error.what() << "\n";
        return kExitFailure;
    }
}

} // namespace

int RunProgram(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    LockWaitReport waits(err);
    // The mark taken before the command lets ReportStateProblems consider only problems recorded
    // during this run; its result is the returned status.
    size_t mark = StateProblemsMark();
    int status = RunCommand(words, out, err);
    out.flush();
    return ReportStateProblems(mark, status, err);
}

} // namespace qdhost
