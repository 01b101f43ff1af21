// qdhost install NAME: the driver, the printer with its port and installable options, and
// the interface plug-in's set-up of the printer.
#include "commands.h"
#include "driver_install.h"
#include "host_error.h"
#include "host_printer.h"
#include "host_setup.h"
#include "installed_options.h"
#include "nearest_words.h"
#include "standard_port.h"

#include <driver_ui.h>
#include <printer_description.h>

#include <qd/platform.h>
#include <qd/spooler_control.h>
#include <qd/store_lock.h>

namespace qdhost {
namespace {

const std::vector<std::string> kModels = {"T610", "T610P"};

void CheckPrinterName(const std::string& name) {
    if (name.empty() || name.size() > 220 || name.find_first_of("\\,!") != std::string::npos)
        throw UsageError("\"" + name +
                         "\" cannot name a printer (1 to 220 characters, without \\ , or !)");
}

// The installable options of the command: the printer's recorded ones (or the defaults),
// the model and every --option over them.
InstallableOptions ChosenOptions(const ParsedCommand& command, InstallableOptions options) {
    if (std::optional<std::string> model = command.Value("--model")) {
        if (std::find(kModels.begin(), kModels.end(), *model) == kModels.end())
            throw UsageError("unknown model \"" + *model + "\" (" + NearestHint(*model, kModels) +
                             ")");
        options["PrnModel"] = *model;
    }
    for (const std::string& option : command.Values("--option"))
        TakeInstallableOption(option, options);
    if (command.Value("--model") && options["PrnModel"] != *command.Value("--model"))
        throw UsageError("--model " + *command.Value("--model") +
                         " and --option PrnModel=" + options["PrnModel"] + " disagree");
    return options;
}

void AddPrinter(const std::string& name, const std::u16string& port) {
    std::u16string printerName = qd::ToUtf16(name), portName = port;
    PRINTER_INFO_2W info = {};
    info.pPrinterName = printerName.data();
    info.pPortName = portName.data();
    info.pDriverName = const_cast<LPWSTR>(kDriverName);
    info.pPrintProcessor = const_cast<LPWSTR>(u"winprint");
    info.pDatatype = const_cast<LPWSTR>(u"RAW");
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    if (!printer || !ClosePrinter(printer))
        throw Failure("cannot add the printer \"" + name + "\": " + ErrorText(GetLastError()));
}

// Points an existing printer at the driver and, when one is given, the new port.
void UpdatePrinter(const HostPrinter& printer, const std::optional<std::u16string>& port) {
    std::vector<BYTE> buffer = SpoolerBuffer([&](LPBYTE b, DWORD size, LPDWORD needed) {
        return GetPrinterW(printer.handle(), 2, b, size, needed);
    });
    if (buffer.empty())
        throw Failure("cannot read the printer \"" + qd::ToUtf8(printer.name()) +
                      "\": " + ErrorText(GetLastError()));
    auto& info = *reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
    std::u16string portName = port ? *port : std::u16string(info.pPortName);
    info.pPortName = portName.data();
    info.pDriverName = const_cast<LPWSTR>(kDriverName);
    if (!SetPrinterW(printer.handle(), 2, buffer.data(), 0))
        throw Failure("cannot change the printer \"" + qd::ToUtf8(printer.name()) +
                      "\": " + ErrorText(GetLastError()));
}

// The interface plug-in's set-up of the printer, as the spooler has the driver run it: the
// printer's initialisation when it is new, the upgrade to the driver when it was there.
void SetUpPrinter(const HostPrinter& printer, const InstallableOptions& options, bool again) {
    std::u16string module = WindowsFileOf(printer.Driver().interfaceModule);
    std::string error;
    std::unique_ptr<PsDriverUi> driver = PsDriverUi::Load(module, {printer.name(), options}, error);
    if (!driver)
        throw Failure("cannot load the interface plug-in " + qd::ToUtf8(module) + ": " + error);
    HRESULT result =
        again ? driver->UpgradePrinter(2) : driver->PrinterEvent(PRINTER_EVENT_INITIALIZE);
    // An upgrade answers E_NOTIMPL when it left the print processor; its set-up ran anyway.
    if (result != S_OK && !(again && result == E_NOTIMPL))
        throw Failure("the interface plug-in cannot set up the printer \"" +
                      qd::ToUtf8(printer.name()) +
                      "\": " + CallFailure(again ? "UpgradePrinter" : "PrinterEvent", result));
}

std::string OptionsLine(const InstallableOptions& options) {
    std::string line;
    for (const InstallableFeature& feature : InstallableFeatures())
        line += std::string(" ") + feature.keyword + "=" + options.at(feature.keyword);
    return line;
}

void RunInstall(const ParsedCommand& command, std::ostream& out) {
    SelectStateRoot(command);
    const std::string& name = command.arguments[0];
    CheckPrinterName(name);
    // Installs run one at a time, as an installer does: an install reads the printer's
    // recorded options and writes them back changed, which another install in between would
    // undo. An install that cannot take the lock does nothing.
    qd::StoreLock installs(qd::StateRoot() + "/install.lock");
    qd::StoreLockHold hold(installs, true);
    if (hold.error())
        throw Failure(
            "cannot install \"" + name + "\": the lock file " + installs.path() +
            ", which keeps installs one at a time, cannot be taken: " + ErrorText(hold.error()));
    bool again = PrinterExists(name);
    InstallableOptions recorded =
        again ? ReadInstallableOptions(HostPrinter(name, PRINTER_ACCESS_USE))
              : DefaultInstallableOptions(kModels.front());
    InstallableOptions options = ChosenOptions(command, recorded);
    std::optional<std::u16string> port;
    if (std::optional<std::string> address = command.Value("--port"))
        port = ChosenPort(*address);
    InstallDriver(BuildDriverFolder());
    if (!again)
        AddPrinter(name, port ? *port : kFilePort);
    HostPrinter printer(name, PRINTER_ALL_ACCESS);
    if (again)
        UpdatePrinter(printer, port);
    WriteInstallableOptions(printer, options);
    SetUpPrinter(printer, options, again);
    PrinterFacts facts = printer.Facts();
    printer.Close();
    out << "Printer \"" << name << "\" " << (again ? "installed again" : "installed") << ": driver "
        << qd::ToUtf8(facts.driver) << ", port " << qd::ToUtf8(facts.port) << ", print processor "
        << qd::ToUtf8(facts.printProcessor) << "\nInstallable options:" << OptionsLine(options)
        << "\nDriver files: " << qd::PrinterDriverDirectory() << "\n";
}

} // namespace

Command InstallCommand() {
    return {{"install",
             {"NAME"},
             "install a T610 printer with its driver and installable options",
             "Installs the printer driver from the build's driver files (the plug-ins and the\n"
             "capability and constraint files) and the printer NAME with it, records its\n"
             "installable options and runs the interface plug-in's printer set-up. Installing\n"
             "a printer again updates its driver files, port and options and keeps its\n"
             "favourites and watermarks; options not given keep their recorded values.\n\n"
             "Installable options (KEYWORD=OPTION, the default first):\n" +
                 InstallableOptionsHelp(),
             {{"--model", "", "MODEL", "T610 (default) or T610P"},
              {"--port", "", "ADDRESS",
               "the device's host name or IPv4 address, or FILE: for jobs to files only "
               "(the default)"},
              {"--option", "", "KEYWORD=OPTION", "an installable option", true},
              RootOption()}},
            RunInstall};
}

} // namespace qdhost
