// qdhost show NAME: the printer, its installable options, printer data, favourites and
// watermarks, in plain text.
#include "commands.h"
#include "display_text.h"
#include "host_error.h"
#include "host_printer.h"
#include "host_setup.h"
#include "installed_options.h"
#include "printer_lists.h"

#include <printer_description.h>
#include <qd/platform.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iomanip>

namespace qdhost {
namespace {

// Values shown byte by byte up to this size; larger ones by their size alone.
constexpr size_t kShownBytes = 16;

// Upper-case hex with one space between bytes: {0x0A, 0xFF} gives "0A FF".
std::string Hex(const std::vector<BYTE>& data) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (BYTE byte : data)
        text += std::string(text.empty() ? "" : " ") + digits[byte >> 4] + digits[byte & 15];
    return text;
}

// Names the four registry types shown here; any other is given as its number.
std::string TypeName(DWORD type) {
    switch (type) {
    case REG_SZ:
        return "REG_SZ";
    case REG_BINARY:
        return "REG_BINARY";
    case REG_DWORD:
        return "REG_DWORD";
    case REG_MULTI_SZ:
        return "REG_MULTI_SZ";
    default:
        return "type " + std::to_string(type);
    }
}

// A text value's characters up to its first terminator, when it holds whole characters and
// no control character (else it is shown as bytes).
std::optional<std::string> TextOf(const std::vector<BYTE>& data) {
    // Only an even count of at least 2 bytes can hold whole UTF-16 units; odd or empty data is
    // shown as bytes.
    if (data.size() < 2 || data.size() % 2)
        return std::nullopt;
    std::u16string text(data.size() / 2, u'\0');
    std::memcpy(text.data(), data.data(), data.size());
    text.resize(text.find(u'\0'));
    // C0 controls below 0x20, DEL and the C1 controls up to 0x9F send the value to the byte
    // display.
    for (char16_t c : text)
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            return std::nullopt;
    return qd::ToUtf8(text);
}

// A DWORD of exactly 4 bytes prints as an unsigned decimal and a REG_SZ prints quoted when TextOf
// accepts it; everything else prints as bytes: hex up to 16 bytes, "(20 bytes)" for 20, "(empty)"
// for none.
std::string ValueText(DWORD type, const std::vector<BYTE>& data) {
    if (type == REG_DWORD && data.size() == 4) {
        DWORD number = 0;
        std::memcpy(&number, data.data(), 4);
        return std::to_string(number);
    }
    if (type == REG_SZ)
        if (std::optional<std::string> text = TextOf(data))
            return "\"" + *text + "\"";
    if (data.size() > kShownBytes)
        return "(" + std::to_string(data.size()) + " bytes)";
    return data.empty() ? "(empty)" : Hex(data);
}

// The numbered values of one list ("EasySet001" to "EasySet117") make one line.
struct ValueRun {
    // first and last name the ends of the run; type and data are those of its first value, and
    // count is how many values joined it.
    std::u16string first, last, stem;
    DWORD type;
    std::vector<BYTE> data;
    size_t count;
};

// The name without its trailing digits: "EasySet001" gives "EasySet"; a name with no trailing
// digits, or only digits, gives an empty stem, which never joins a run.
std::u16string Stem(const std::u16string& name) {
    size_t end = name.size();
    while (end > 0 && name[end - 1] >= u'0' && name[end - 1] <= u'9')
        --end;
    return end < name.size() ? name.substr(0, end) : u"";
}

struct PrinterValue {
    std::u16string name;
    DWORD type;
    std::vector<BYTE> data;
};

// The printer data value at the index, asked again with the buffers grown to what it needs,
// whatever its size; none past the last value.
std::optional<PrinterValue> PrinterValueAt(const HostPrinter& printer, DWORD index) {
    // Starts with 128 characters of name and 4096 bytes of data and grows them only when the
    // spooler asks for more.
    std::vector<WCHAR> name(128);
    std::vector<BYTE> data(4096);
    for (;;) {
        DWORD nameNeeded = 0, type = 0, dataNeeded = 0;
        DWORD nameBytes = static_cast<DWORD>(name.size() * sizeof(WCHAR));
        DWORD result =
            EnumPrinterDataW(printer.handle(), index, name.data(), nameBytes, &nameNeeded, &type,
                             data.data(), static_cast<DWORD>(data.size()), &dataNeeded);
        if (result == ERROR_SUCCESS) {
            // The data is cut to the size the spooler reports, so the value carries only its own
            // bytes.
            data.resize(dataNeeded);
            return PrinterValue{name.data(), type, std::move(data)};
        }
        if (result == ERROR_NO_MORE_ITEMS)
            return std::nullopt;
        // The byte count needed for the name becomes characters plus one; any error other than
        // ERROR_MORE_DATA, or one asking for no more room than there already is, is thrown rather
        // than retried, so the loop cannot spin.
        size_t nameChars = nameNeeded / sizeof(WCHAR) + 1;
        if (result != ERROR_MORE_DATA || (nameChars <= name.size() && dataNeeded <= data.size()))
            throw Failure("cannot read the printer data of \"" + qd::ToUtf8(printer.name()) +
                          "\": " + ErrorText(result));
        name.resize(std::max(name.size(), nameChars));
        data.resize(std::max<size_t>(data.size(), dataNeeded));
    }
}

// Enumerates by index until no values remain, joining each value to the previous run when both
// have the same non-empty stem and type: EasySet001 to EasySet117 of one type make one run of 117,
// while a different value between them starts a new run.
std::vector<ValueRun> PrinterDataRuns(const HostPrinter& printer) {
    std::vector<ValueRun> runs;
    for (DWORD index = 0;; ++index) {
        std::optional<PrinterValue> value = PrinterValueAt(printer, index);
        if (!value)
            return runs;
        std::u16string stem = Stem(value->name);
        if (!runs.empty() && !stem.empty() && runs.back().stem == stem &&
            runs.back().type == value->type) {
            runs.back().last = value->name;
            ++runs.back().count;
        } else {
            runs.push_back({value->name, value->name, stem, value->type, value->data, 1});
        }
    }
}

void ShowPrinterData(const HostPrinter& printer, std::ostream& out) {
    out << "Printer data:\n";
    for (const ValueRun& run : PrinterDataRuns(printer)) {
        std::string name = PrintableText(run.first);
        if (run.count > 1)
            name += " .. " + PrintableText(run.last);
        // Names are padded to 26 columns and types to 13; a run of several values shows its count
        // instead of a value.
        out << "  " << std::left << std::setw(26) << name << " " << std::setw(13)
            << TypeName(run.type)
            << (run.count > 1 ? std::to_string(run.count) + " values"
                              : ValueText(run.type, run.data))
            << "\n";
    }
}

std::string StyleName(int16_t style) {
    static const char* kStyles[] = {"regular", "italic", "bold", "bold italic"};
    // Styles 1 to 4 are regular, italic, bold and bold italic, so 3 gives "bold"; any other number
    // is shown as "style N".
    return style >= 1 && style <= 4 ? kStyles[style - 1] : "style " + std::to_string(style);
}

void ShowWatermarks(const HostPrinter& printer, std::ostream& out) {
    out << "Watermarks:\n";
    std::vector<WatermarkChoice> watermarks = PrinterWatermarks(printer);
    if (watermarks.empty())
        out << "  (none)\n";
    for (const WatermarkChoice& choice : watermarks) {
        const WatermarkRecord& mark = choice.record;
        // Both words of the shared column have the same width, so the text lines up.
        out << "  " << std::left << std::setw(16) << FieldText(mark.Name, 32)
            << (choice.shared ? "shared   " : "personal ") << "\"" << FieldText(mark.Text, 32)
            << "\", " << FieldText(mark.FontFace, 32) << " " << mark.PointSize << " pt "
            << StyleName(mark.Style) << ", angle " << mark.Angle << "\n";
    }
}

void ShowFavourites(const HostPrinter& printer, std::ostream& out) {
    out << "Favourites:\n";
    std::vector<Favourite> favourites = PrinterFavourites(printer);
    if (favourites.empty())
        out << "  (none)\n";
    // Each favourite's name, then shared or personal, whether it is built in, and its comment
    // after a dash when it has one.
    for (const Favourite& favourite : favourites)
        out << "  " << std::left << std::setw(16) << favourite.name
            << (favourite.shared ? "shared" : "personal") << (favourite.builtIn ? ", built in" : "")
            << (favourite.comment.empty() ? "" : " - " + favourite.comment) << "\n";
}

// Selects the state root before opening the printer for use, then prints its facts and each
// installable feature in the order of InstallableFeatures, followed by the printer data,
// favourites and watermarks.
void RunShow(const ParsedCommand& command, std::ostream& out) {
    SelectStateRoot(command);
    HostPrinter printer(command.arguments[0], PRINTER_ACCESS_USE);
    PrinterFacts facts = printer.Facts();
    out << "Printer \"" << PrintableText(facts.name) << "\"\n"
        << "  driver: " << PrintableText(facts.driver) << "\n"
        << "  port: " << PrintableText(facts.port) << "\n"
        << "  print processor: " << PrintableText(facts.printProcessor) << "\n"
        << "  datatype: " << PrintableText(facts.datatype) << "\n";
    out << "Installable options:\n";
    InstallableOptions options = ReadInstallableOptions(printer);
    for (const InstallableFeature& feature : InstallableFeatures())
        out << "  " << std::left << std::setw(18) << feature.keyword
            << PrintableText(qd::ToUtf16(options[feature.keyword])) << "\n";
    ShowPrinterData(printer, out);
    ShowFavourites(printer, out);
    ShowWatermarks(printer, out);
}

} // namespace

// Registers "show" with its NAME argument, help texts and the root option, bound to RunShow.
Command ShowCommand() {
    return {{"show",
             {"NAME"},
             "show a printer, its options, printer data, favourites and watermarks",
             "Shows the printer NAME: its driver, port and print processor, its installable\n"
             "options, its printer data values (numbered values of one list on one line), its\n"
             "favourites and its watermarks, shared and personal (of the current user).",
             {RootOption()}},
            RunShow};
}

} // namespace qdhost
