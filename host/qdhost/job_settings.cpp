/*
 * Builds one print command's settings into a document DEVMODE. SortedAssignments splits
 * --custom-size and the --set assignments into user sizes, paper and others. ApplyJobSettings
 * writes the user sizes into the private record, gathers the public choices into a DEVMODEW for
 * the settings library's Merge, then writes the private choices, checks the job identities and has
 * the library rewrite the public part from the record. DocumentDevMode wraps this between the
 * interface plug-in's default DEVMODE and its merge. The order of these steps is fixed: each one
 * reads what the earlier ones wrote.
 */
#include "job_settings.h"

#include "host_error.h"
#include "nearest_words.h"
#include "pjl_values.h"
#include "printer_lists.h"
#include "settings_fields.h"
#include "user_paper.h"

#include <driver_ui.h>

#include <common/device_options.h>
#include <qd/platform.h>

#include <termios.h>
#include <unistd.h>

#include <iostream>

namespace qdhost {
namespace {

// A command-line word and the field text it stands for.
struct Keyword {
    std::string word;
    std::string value;
};

// The value of a word from a short list of the command line, or a usage error naming the
// nearest ones.
std::string Choose(const std::string& option, const std::string& given,
                   const std::vector<Keyword>& words) {
    // The match is exact and case-sensitive, and the first matching entry wins; the known words
    // are used only for the hint when nothing matches.
    std::vector<std::string> known;
    for (const Keyword& word : words) {
        if (word.word == given)
            return word.value;
        known.push_back(word.word);
    }
    throw UsageError("unknown value \"" + given + "\" for " + option + " (" +
                     NearestHint(given, known) + ")");
}

// A password given as "-" is the first line of standard input, which only one may take; on a
// terminal it is asked for and typed without echo.
std::string Secret(const std::string& option, const std::string& given) {
    // Static, so it holds for the whole process: the first "-" takes the line of standard input,
    // and a second one, such as --password - with --auth-password -, throws.
    static bool inputTaken = false;
    if (given != "-")
        return given;
    if (inputTaken)
        throw UsageError(option + " - : standard input gives only one password");
    inputTaken = true;
    // Counts as a terminal only when both isatty and tcgetattr succeed, so the settings are
    // restored only when they were read.
    termios saved = {};
    bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        // The prompt goes to standard error, which keeps it off standard output.
        std::cerr << "Password for " << option << ": " << std::flush;
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // Clears only ECHO; TCSAFLUSH also discards typed-ahead input that has not been read.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        // The newline stands in for the user's Enter, which was not echoed.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::cerr << "\n";
    }
    // Strips the carriage return of a CRLF line.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

bool HasDuplexUnit(const InstallableOptions& installed) {
    auto found = installed.find("OptionalDuplexer");
    // A missing OptionalDuplexer counts as installed; only "None" or "False" mean the printer has
    // no duplex unit.
    return found == installed.end() || (found->second != "None" && found->second != "False");
}

// The command's --set assignments by where they go: the user sizes into the record before
// the DEVMODE calls, the paper through them, the others into the record after them.
struct Assignments {
    std::vector<FieldAssignment> userSizes;
    std::vector<FieldAssignment> paper;
    std::vector<FieldAssignment> others;
};

// The --custom-size assignments come first, then the --set ones in their command-line order.
Assignments SortedAssignments(const ParsedCommand& command, const CapabilityFile& capabilities) {
    Assignments sorted;
    if (std::optional<std::string> size = command.Value("--custom-size"))
        sorted.userSizes = CustomSizeAssignments(*size, capabilities);
    for (const std::string& text : command.Values("--set")) {
        FieldAssignment assignment = ParseAssignment(text);
        if (IsUserSizeField(assignment.field))
            sorted.userSizes.push_back(assignment);
        else if (assignment.field == "PaperSize")
            sorted.paper.push_back(assignment);
        else
            sorted.others.push_back(assignment);
    }
    return sorted;
}

// The paper the command chooses, as the public DEVMODE names it: --paper, the user-defined
// paper of --custom-size, or --set PaperSize; one of them.
std::optional<short> ChosenPaper(const ParsedCommand& command, const Assignments& assignments,
                                 const SettingsFields& fields) {
    // The scratch record exists only to turn the text into a paper code through the fields. Each
    // way adds an entry, so two --set PaperSize also conflict; --paper A4 with --set PaperSize=A3
    // gives "--paper and --set PaperSize both choose the paper".
    std::vector<std::string> ways;
    DocSettings scratch = {};
    if (std::optional<std::string> paper = command.Value("--paper")) {
        fields.Set("PaperSize", *paper, scratch);
        ways.push_back("--paper");
    }
    if (command.Has("--custom-size")) {
        // Only the DMPAPER_USER code is set here; its dimensions reach the record through the user
        // sizes.
        scratch.PaperSize = DMPAPER_USER;
        ways.push_back("--custom-size");
    }
    for (const FieldAssignment& paper : assignments.paper) {
        fields.Set(paper.field, paper.value, scratch);
        ways.push_back("--set PaperSize");
    }
    if (ways.size() > 1)
        throw UsageError(ways[0] + " and " + ways[1] + " both choose the paper: give one of them");
    // nullopt when no way was given, so DM_PAPERSIZE stays clear.
    return ways.empty() ? std::nullopt : std::optional<short>(scratch.PaperSize);
}

// The public choices alone, with their dmFields bits.
DEVMODEW PublicChoices(const ParsedCommand& command, const JobSettingsContext& context,
                       const SettingsFields& fields, const Assignments& assignments) {
    // dmFields starts at zero and gets one bit for each choice the command gives.
    DEVMODEW in = {};
    in.dmSize = sizeof in;
    if (std::optional<short> paper = ChosenPaper(command, assignments, fields)) {
        in.dmPaperSize = *paper;
        in.dmFields |= DM_PAPERSIZE;
    }
    if (std::optional<std::string> orientation = command.Value("--orientation")) {
        // Choose maps the word to numeric text that stoi parses: portrait is 1 and landscape is 2,
        // the DMORIENT values.
        in.dmOrientation = static_cast<short>(std::stoi(
            Choose("--orientation", *orientation, {{"portrait", "1"}, {"landscape", "2"}})));
        in.dmFields |= DM_ORIENTATION;
    }
    if (std::optional<std::string> copies = command.Value("--copies")) {
        // The copies text goes through the field's own conversion in a scratch record, then is
        // narrowed to short.
        DocSettings scratch = {};
        fields.Set("Copies", *copies, scratch);
        in.dmCopies = static_cast<short>(scratch.Copies);
        in.dmFields |= DM_COPIES;
    }
    if (std::optional<std::string> duplex = command.Value("--duplex")) {
        in.dmDuplex = static_cast<short>(
            std::stoi(Choose("--duplex", *duplex, {{"none", "1"}, {"long", "2"}, {"short", "3"}})));
        in.dmFields |= DM_DUPLEX;
        // Checked only after the choice: "none" passes on any printer, while long or short needs a
        // duplex unit.
        if (in.dmDuplex != DMDUP_SIMPLEX && !HasDuplexUnit(context.installed))
            throw Failure("the printer \"" + qd::ToUtf8(context.printer.name()) +
                          "\" has no duplex unit (install it with --option OptionalDuplexer=True)");
    }
    return in;
}

void ApplyWatermark(const std::string& name, const HostPrinter& printer, DocSettings& record) {
    // 0 means no watermark, which is why the chosen ones below are counted from 1.
    if (name == "none") {
        record.Watermark = 0;
        return;
    }
    std::vector<WatermarkChoice> watermarks = PrinterWatermarks(printer);
    std::vector<std::string> names;
    for (size_t i = 0; i < watermarks.size(); ++i) {
        // The name is the record's Name field at 32 characters through FieldText; the third
        // watermark of the list is stored as 3.
        names.push_back(FieldText(watermarks[i].record.Name, 32));
        if (names.back() == name) {
            record.Watermark = static_cast<uint16_t>(i + 1);
            record.WatermarkRecord = watermarks[i].record;
            return;
        }
    }
    // "none" joins the candidates only after the search, so it appears in the hint as a valid
    // choice.
    names.push_back("none");
    throw UsageError("the printer has no watermark \"" + name + "\" (" + NearestHint(name, names) +
                     ")");
}

// An option that only goes with another.
void Requires(const ParsedCommand& command, const std::string& option, bool given,
              const std::string& companion) {
    // Throws only when the option was given and its companion's condition is false.
    if (command.Has(option) && !given)
        throw UsageError(option + " goes with " + companion);
}

void ApplyRetention(const ParsedCommand& command, const SettingsFields& fields,
                    DocSettings& record) {
    // A missing --retention counts as "none" for the checks below, but JobRetention is written
    // only when it was given, so the record's retention otherwise stays as it was.
    std::string kind = command.Value("--retention").value_or("none");
    std::string keyword = Choose("--retention", kind,
                                 {{"none", "NoStore"},
                                  {"secured", "SecuredJob"},
                                  {"stored", "StoreJob"},
                                  {"hold", "PrintHold"},
                                  {"proof", "ProofPrint"}});
    if (command.Has("--retention"))
        fields.Set("JobRetention", keyword, record);
    bool secured = kind == "secured", boxed = kind == "stored" || kind == "hold";
    Requires(command, "--job-id", secured, "--retention secured");
    Requires(command, "--password", secured, "--retention secured");
    Requires(command, "--box", boxed, "--retention stored or hold");
    Requires(command, "--box-file", boxed, "--retention stored or hold");
    // A secured job needs both its ID and its password.
    if (secured && (!command.Has("--job-id") || !command.Has("--password")))
        throw UsageError("--retention secured needs --job-id ID and --password PASSWORD");
    // A stored or held job needs its box number.
    if (boxed && !command.Has("--box"))
        throw UsageError("--retention " + kind + " needs --box NUMBER");
    if (std::optional<std::string> id = command.Value("--job-id"))
        fields.Set("SecuredJobId", *id, record);
    if (std::optional<std::string> password = command.Value("--password"))
        fields.Set("SecuredJobPassword", Secret("--password", *password), record);
    if (std::optional<std::string> box = command.Value("--box"))
        fields.Set("BoxNumber", *box, record);
    if (std::optional<std::string> file = command.Value("--box-file"))
        fields.Set("BoxFileName", *file, record);
}

void ApplyIdentity(const ParsedCommand& command, const SettingsFields& fields,
                   DocSettings& record) {
    std::optional<std::string> user = command.Value("--auth-user");
    // The two ways of authenticating exclude each other.
    if (user && command.Has("--auth-public"))
        throw UsageError("--auth-user and --auth-public exclude each other");
    Requires(command, "--auth-password", user.has_value(), "--auth-user");
    // Either way turns authentication on; UserKind records which one.
    if (user || command.Has("--auth-public")) {
        fields.Set("Authentication", "AuthenON", record);
        fields.Set("UserKind", user ? "User_Recipient" : "User_Public", record);
    }
    if (user)
        fields.Set("UserName", *user, record);
    if (std::optional<std::string> password = command.Value("--auth-password"))
        fields.Set("UserPassword", Secret("--auth-password", *password), record);
    std::optional<std::string> department = command.Value("--department");
    Requires(command, "--department-password", department.has_value(), "--department");
    // Department management is turned on only with a department name.
    if (department) {
        fields.Set("DepartmentManagement", "DepartmentON", record);
        fields.Set("DepartmentName", *department, record);
    }
    if (std::optional<std::string> password = command.Value("--department-password"))
        fields.Set("DepartmentPassword", Secret("--department-password", *password), record);
}

void ApplyPrivateChoices(const ParsedCommand& command, const JobSettingsContext& context,
                         const SettingsFields& fields, const Assignments& assignments,
                         DocSettings& record) {
    // --set assignments come after every option here, so they are set after the options' own
    // fields.
    if (std::optional<std::string> collate = command.Value("--collate"))
        fields.Set("Collate", Choose("--collate", *collate, {{"on", "1"}, {"off", "0"}}), record);
    if (std::optional<std::string> nup = command.Value("--nup"))
        fields.Set("Nup",
                   Choose("--nup", *nup,
                          {{"1", "1up"},
                           {"2", "2up"},
                           {"4", "4up"},
                           {"6", "6up"},
                           {"9", "9up"},
                           {"16", "16up"},
                           {"booklet", "Booklet"}}),
                   record);
    if (std::optional<std::string> watermark = command.Value("--watermark"))
        ApplyWatermark(*watermark, context.printer, record);
    ApplyRetention(command, fields, record);
    ApplyIdentity(command, fields, record);
    for (const FieldAssignment& assignment : assignments.others)
        fields.Set(assignment.field, assignment.value, record);
}

} // namespace

void ApplyJobSettings(const ParsedCommand& command, const JobSettingsContext& context,
                      DevModeBuffer& devmode) {
    SettingsFields fields(context.capabilities);
    // The private part is used in place as a DocSettings, so every write to record changes the
    // buffer.
    auto& record = *reinterpret_cast<DocSettings*>(devmode.privatePart());
    Assignments assignments = SortedAssignments(command, context.capabilities);
    // The user sizes go into the record before Merge, as the Assignments comment orders.
    ApplyUserSizes(assignments.userSizes, fields, record);
    DEVMODEW in = PublicChoices(command, context, fields, assignments);
    DeviceOptions options = kBuiltInDeviceOptions;
    // The merge learns from the installed options whether the printer has a duplex unit.
    options.OpDuplex = HasDuplexUnit(context.installed) ? 1 : 0;
    context.library.Merge(*devmode.publicPart(), record, in, context.printer.name(), options);
    ApplyPrivateChoices(command, context, fields, assignments, record);
    // Checked after every private field has been written.
    CheckJobIdentities(record, context.capabilities);
    // The public part is rewritten from the record after the private changes.
    context.library.UpdatePublicPart(*devmode.publicPart(), record, context.printer.name());
    // Written after UpdatePublicPart, so dmCollate follows record.Collate whatever the update left
    // there.
    devmode.publicPart()->dmCollate = record.Collate ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
    devmode.publicPart()->dmFields |= DM_COLLATE;
}

DevModeBuffer DocumentDevMode(const ParsedCommand& command, const JobSettingsContext& context,
                              const DriverFiles& files) {
    // The interface module's path is turned into its Windows form for the plug-in.
    std::u16string module = WindowsFileOf(files.interfaceModule);
    std::string error;
    std::unique_ptr<PsDriverUi> ui =
        PsDriverUi::Load(module, {context.printer.name(), context.installed}, error);
    if (!ui)
        throw Failure("cannot load the interface plug-in " + qd::ToUtf8(module) + ": " + error);
    // An empty buffer means failure, and error then holds the reason.
    DevModeBuffer devmode = ui->DefaultDevMode(error);
    if (devmode.empty())
        throw Failure("the interface plug-in gives no settings: " + error);
    ApplyJobSettings(command, context, devmode);
    // The merged buffer, not the edited one, is what is returned.
    DevModeBuffer merged = ui->MergeDevMode(devmode, OEMDM_MERGE, error);
    if (merged.empty())
        throw Failure("the interface plug-in refuses the settings: " + error);
    return merged;
}

std::vector<OptionSyntax> JobSettingOptions() {
    // The value words listed here have to match the words Choose accepts above, such as --nup's
    // 1|2|4|6|9|16|booklet.
    return {
        {"--paper", "", "KEYWORD", "paper of the capability file (A4, Letter, A3, ...)"},
        {"--custom-size", "", "WxL", "a user-defined paper in mm or inches: 150x200mm, 6x9in"},
        {"--orientation", "", "portrait|landscape", "orientation"},
        {"--copies", "", "N", "number of copies"},
        {"--collate", "", "on|off", "collate the copies"},
        {"--duplex", "", "none|long|short", "print on both sides, bound on the long or short edge"},
        {"--nup", "", "1|2|4|6|9|16|booklet", "pages on each sheet"},
        {"--watermark", "", "NAME|none", "a watermark of the printer's list (qdhost show NAME)"},
        {"--retention", "", "none|secured|stored|hold|proof",
         "keep the job in the device: secured print, stored in a box, stored and printed, proof"},
        {"--job-id", "", "ID", "identifier of a secured job (at most 16 characters)"},
        {"--password", "", "PASSWORD", "password of a secured job (at most 8; - reads stdin)"},
        {"--box", "", "NUMBER", "box of a stored job, 1 to 999999999"},
        {"--box-file", "", "NAME", "file name of a stored job in its box"},
        {"--auth-user", "", "NAME", "authenticate as this user"},
        {"--auth-password", "", "PASSWORD", "the user's password (at most 64; - reads stdin)"},
        {"--auth-public", "", "", "authenticate as the public user"},
        {"--department", "", "NAME", "department (section) of the job (at most 8 characters)"},
        {"--department-password", "", "PASSWORD", "the department's password (- reads stdin)"},
        {"--set", "", "FIELD=VALUE", "a field of the private settings record", true},
    };
}

} // namespace qdhost
