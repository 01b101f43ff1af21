// The installable options: each entry's option row resolved against the device.
#include "mib_exports.h"
#include "mib_query.h"
#include "mib_tables.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr DWORD kAnswerSize = 260;
constexpr char kPunchHoleValue[] = "PunchHoleNum";

const MibOptionRow* FindOptionRow(const char* option) {
    for (DWORD i = 0; i < kOptionTable.count; ++i)
        if (SameName(kOptionTable.rows[i].name, option))
            return &kOptionTable.rows[i];
    return nullptr;
}

void Answer(char* text, const char* name) {
    size_t length = std::min(std::strlen(name), size_t(kAnswerSize - 1));
    std::memcpy(text, name, length);
    text[length] = '\0';
}

// Walks the row's values in order to the first that matches the device, or to the default.
// The punch-hole value is recorded on the way (its count stored when the device answers an
// integer) and the walk goes on.
BOOL ResolveOption(const MibSession& session, const MibOptionRow& row, char* text,
                   LONG* punchHoles) {
    for (DWORD i = 0; i < row.valueCount; ++i) {
        const MibOptionValue& value = row.values[i];
        if (!value.oidPrefix[0]) {
            Answer(text, value.name);
            return TRUE;
        }
        if (!value.oidSuffix[0])
            return FALSE;
        MibAnswer answer;
        if (!MibGetJoined(session, value.oidPrefix, value.oidSuffix, &answer))
            return FALSE;
        if (!MatchVarBind(value.kind, value.expected, answer))
            continue;
        Answer(text, value.name);
        if (std::strcmp(value.name, kPunchHoleValue) != 0 || !punchHoles)
            return TRUE;
        LONG count;
        if (VarBindInteger(answer, &count))
            *punchHoles = count;
    }
    return FALSE;
}

} // namespace

extern "C" {

QD_EXPORT BOOL WINAPI MIB_OptionRequest(LPCSTR agent, DWORD count, MibOptionEntry* entries) {
    if (!IsSnmpLayerBound() || !AreArgumentsGiven(agent, entries))
        return FALSE;
    MibSession session(agent, kQueryTimeout, kQueryRetries);
    if (!session.IsOpen())
        return FALSE;
    for (DWORD i = 0; i < count; ++i) {
        MibOptionEntry& entry = entries[i];
        std::memset(entry.value, 0, sizeof entry.value);
        const MibOptionRow* row = FindOptionRow(entry.option);
        if (!row) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        char text[kAnswerSize] = {};
        if (!ResolveOption(session, *row, text, &entry.punchHoles))
            return FALSE;
        std::memcpy(entry.value, text, std::min(std::strlen(text), sizeof entry.value - 1));
    }
    return TRUE;
}

} // extern "C"
