// vpdc: compiles the capability and constraint sources into QDDEVCAP.VPD and QDCSDATA.VPD,
// and dumps any such file back to JSON.
#include "atomic_file.h"
#include "json_format.h"
#include "source_error.h"
#include "vpdc.h"

#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

// Printed to standard error, with exit code 2, whenever ParseArguments fails.
const char kUsage[] = "usage: vpdc devcap SOURCE.json -o OUT.VPD [--format-only]\n"
                      "       vpdc constraints SOURCE.json --devcap QDDEVCAP.VPD -o OUT.VPD\n"
                      "       vpdc dump [--devcap | --constraints] FILE.VPD\n";

struct Arguments {
    std::string command;
    std::string input;
    std::string output;
    std::string devcap;
    // Stays Detect unless dump is given --devcap or --constraints.
    vpdc::VpdKind kind = vpdc::VpdKind::Detect;
    // Stays Readers unless devcap is given --format-only.
    vpdc::CapChecks checks = vpdc::CapChecks::Readers;
};

// Fills args from argv and returns false on anything the usage text does not allow. Each option is
// accepted only with its own command, and a second positional argument or an unknown option fails.
bool ParseArguments(int argc, char** argv, Arguments* args) {
    if (argc < 2)
        return false;
    args->command = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-o" && i + 1 < argc)
            args->output = argv[++i];
        else if (arg == "--devcap" && args->command == "constraints" && i + 1 < argc)
            args->devcap = argv[++i];
        else if (arg == "--devcap" && args->command == "dump")
            args->kind = vpdc::VpdKind::Capability;
        else if (arg == "--constraints" && args->command == "dump")
            args->kind = vpdc::VpdKind::Rules;
        else if (arg == "--format-only" && args->command == "devcap")
            args->checks = vpdc::CapChecks::FormatOnly;
        else if (args->input.empty() && arg[0] != '-')
            args->input = arg;
        else
            return false;
    }
    // Every command needs an input. dump writes to standard output and so refuses -o, the
    // compiling commands require -o, and constraints also requires --devcap. Any other command
    // name fails at the last line.
    if (args->input.empty())
        return false;
    if (args->command == "dump")
        return args->output.empty();
    if (args->command == "devcap")
        return !args->output.empty();
    return args->command == "constraints" && !args->output.empty() && !args->devcap.empty();
}

int Run(const Arguments& args) {
    if (args.command == "dump") {
        std::cout << vpdc::FormatJson(
            vpdc::DumpVpd(args.input, vpdc::ReadWholeFile(args.input), args.kind));
        return 0;
    }
    // Compiling reads the source as text, and constraints also reads the bytes of the compiled
    // capability file.
    std::string text = vpdc::ReadTextFile(args.input);
    std::vector<unsigned char> bytes =
        args.command == "devcap" ? vpdc::CompileCapSource(args.input, text, args.checks)
                                 : vpdc::CompileRuleSource(args.input, text, args.devcap,
                                                           vpdc::ReadWholeFile(args.devcap));
    // An exception from compiling skips this write and leaves the output untouched.
    vpdc::WriteFileAtomically(args.output, bytes);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Arguments args;
    // Usage errors exit with 2, failures with 1 and success with 0.
    if (!ParseArguments(argc, argv, &args)) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        return Run(args);
    } catch (const vpdc::SourceError& e) {
        std::cerr << "vpdc: " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "vpdc: " << args.input << ": " << e.what() << "\n";
    }
    return 1;
}
