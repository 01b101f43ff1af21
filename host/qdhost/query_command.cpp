// qdhost query ADDRESS: what a device says through QDDEVPRC's queries.
#include "commands.h"
#include "display_text.h"
#include "device_query.h"
#include "host_error.h"
#include "host_setup.h"

#include <common/punch_hole_answer.h>
#include <community_setting.h>
#include <error_text.h>
#include <snmp_session.h>

#include <mgmtapi.h>
#include <winsock.h>

#include <cstring>
#include <iomanip>
#include <limits>
#include <vector>

namespace qdhost {
namespace {

// The community the queries asked with, as a message names it: the default by its text, the
// machine setting's by where it is set, as it is a credential of the device.
std::string CommunityAskedWith() {
    char community[kCommunitySize];
    if (!ReadCommunity(community))
        return "the community \"" + std::string(community) + "\"";
    return std::string("the community of the machine setting HKEY_LOCAL_MACHINE\\") +
           kCommunitySettingKey + "\\" + kCommunitySettingValue;
}

// What a failed access query says: no reply is SNMP_MGMTAPI_TIMEOUT from the SNMP manager
// and kSnmpNoReply from the own client, whose kSnmpReceiveFailed is a port that refuses the
// datagrams and whose WSAEMSGSIZE a reply longer than its receive buffer.
std::string NoAnswer(const std::string& address, DWORD error) {
    std::string asked =
        "asked on UDP port " + std::to_string(kSnmpPort) + " with " + CommunityAskedWith();
    if (error == ERROR_ACCESS_DENIED)
        return "the device at " + address + " answers with another SNMP community (" + asked + ")";
    if (error == kSnmpNoReply || error == SNMP_MGMTAPI_TIMEOUT)
        return "the device at " + address +
               " does not answer (no SNMP reply within the time-out, " + asked + ")";
    if (error == kSnmpReceiveFailed)
        return "the device at " + address + " does not answer (nothing listens on UDP port " +
               std::to_string(kSnmpPort) + ", its SNMP port)";
    if (error == WSAEMSGSIZE)
        return "the device at " + address +
               " answers with a reply too long for the SNMP client (over " +
               std::to_string(kSnmpReceiveBufferSize) + " bytes)";
    if (error == ERROR_BAD_NETPATH || (error >= WSAHOST_NOT_FOUND && error <= WSANO_DATA))
        return "cannot find the device " + address + " (no such host)";
    return "the device at " + address + " does not answer: " + ErrorText(error);
}

// A text field that the library filled, up to its terminator, to be printed.
template <size_t N> std::string Answer(const char (&field)[N]) {
    return PrintableAnsi(std::string(field, strnlen(field, N)));
}

// Copies a table's name into an entry's field of the same size, terminated.
template <size_t N> void CopyName(char (&to)[N], const char (&from)[N]) {
    std::memcpy(to, from, N);
    to[N - 1] = '\0';
}

// Stands in an entry's punch-hole answer until the library writes one there; a device that
// answers this very number tells no holes either.
constexpr LONG kNoPunchHoleAnswer = std::numeric_limits<LONG>::min();

// The punch holes of the device's answer, read as the Configure page reads them.
std::string PunchHoles(LONG answer) {
    uint16_t bits = PunchHoleBitsOfAnswer(answer);
    if (bits == 0)
        return " (punch holes not told: the device answered " + std::to_string(answer) + ")";
    std::string counts;
    for (int bit = 0; bit < 3; ++bit)
        if (bits & (1u << bit))
            counts += (counts.empty() ? "" : ", ") + std::to_string(PunchHoleCountOfBit(bit));
    return " (punch holes " + counts + ")";
}

void ShowOptions(const DeviceQuery& query, const char* address, std::ostream& out) {
    const MibOptionTable* table = query.OptionReqInfo();
    std::vector<MibOptionEntry> entries(table->count);
    for (DWORD i = 0; i < table->count; ++i) {
        CopyName(entries[i].option, table->rows[i].name);
        entries[i].punchHoles = kNoPunchHoleAnswer;
    }
    out << "Installable options:\n";
    BOOL answered = query.OptionRequest(address, table->count, entries.data());
    for (const MibOptionEntry& entry : entries) {
        if (!entry.value[0])
            continue;
        out << "  " << std::left << std::setw(14) << entry.option << Answer(entry.value);
        if (entry.punchHoles != kNoPunchHoleAnswer)
            out << PunchHoles(entry.punchHoles);
        out << "\n";
    }
    if (!answered)
        out << "  (no complete answer)\n";
}

void ShowSupplies(const DeviceQuery& query, const char* address, std::ostream& out) {
    const MibSupplyTable* table = query.MrkSupReqInfo();
    std::vector<MibSupplyEntry> entries(table->itemCount);
    for (DWORD i = 0; i < table->itemCount; ++i)
        CopyName(entries[i].name, table->items[i].name);
    out << "Supplies:\n";
    if (!query.MrkSupRequest(address, table->itemCount, entries.data())) {
        out << "  (no answer)\n";
        return;
    }
    for (const MibSupplyEntry& entry : entries) {
        if (entry.kind == kSupplyLevel)
            out << "  " << std::left << std::setw(14) << entry.name << "level " << entry.value
                << " %\n";
        else if (entry.kind == kSupplyStatus)
            out << "  " << std::left << std::setw(14) << entry.name << "status " << entry.value
                << "\n";
    }
}

void ShowNames(const MibNameEntry* entries, DWORD count, std::ostream& out) {
    if (count == 0)
        out << "    (none)\n";
    for (DWORD i = 0; i < count; ++i)
        out << "    " << Answer(entries[i].columnA) << "  " << Answer(entries[i].columnB) << "\n";
}

void ShowStoredData(const DeviceQuery& query, const char* address, std::ostream& out) {
    out << "Stored overlay forms:\n";
    for (DWORD kind : {0u, 1u}) {
        out << "  kind " << kind << ":\n";
        MibOverlayList* list = query.OverlayRequest(address, kind);
        if (!list) {
            out << "    (no answer)\n";
            continue;
        }
        ShowNames(list->entries, list->count, out);
        query.FreeOverlayInfo(list);
    }
    out << "Colour profiles:\n";
    MibProfileLists* lists = query.ProfileRequest(address);
    if (!lists) {
        out << "  (no answer)\n";
        return;
    }
    for (int i = 0; i < 3; ++i) {
        out << "  list " << i << ":\n";
        ShowNames(lists->lists[i].entries, lists->lists[i].count, out);
    }
    query.FreeProfileInfo(lists);
}

void RunQuery(const ParsedCommand& command, std::ostream& out) {
    SelectStateRoot(command);
    const std::string& address = command.arguments[0];
    if (address.empty() || address.find_first_of(" \t\r\n") != std::string::npos)
        throw UsageError("\"" + address + "\" is no device address");
    DeviceQuery query(BuildDriverFolder());
    if (!query.IsAccessOK(address.c_str()))
        throw Failure(NoAnswer(address, GetLastError()));
    out << "Device " << address << "\n";
    out << "  model: "
        << (query.IsModelOK(address.c_str()) ? "a supported model" : "not a supported model")
        << "\n";
    ShowOptions(query, address.c_str(), out);
    ShowSupplies(query, address.c_str(), out);
    ShowStoredData(query, address.c_str(), out);
}

} // namespace

Command QueryCommand() {
    return {{"query",
             {"ADDRESS"},
             "ask a device over SNMP what it is and what it has",
             "Asks the device at ADDRESS (a host name or dotted IPv4 address) through the\n"
             "device-query library: whether it answers, whether it is a supported model, each\n"
             "installable option, the supply levels, the stored overlay forms and the colour\n"
             "profiles. A device that does not answer within the time-out is an error.\n"
             "\n"
             "The queries go to UDP port 161 with the SNMP community \"mirdle\", or with the\n"
             "machine setting's where one is set (the value Community of the key\n"
             "HKEY_LOCAL_MACHINE\\SOFTWARE\\BRELIX QUENTAR\\DeviceQuery); a device that\n"
             "knows another community stays silent.",
             {RootOption()}},
            RunQuery};
}

} // namespace qdhost
