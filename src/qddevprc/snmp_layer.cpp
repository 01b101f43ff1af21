/*
 * Fills the process-wide table of nine SNMP entry points. On the NT platform, BindSnmpLayer loads
 * both system libraries and resolves each entry by name. When either library handle is missing, it
 * installs the own client's functions instead. bindCount makes later binds return at once until
 * UnbindSnmpLayer frees the libraries and clears the table. Snmp hands the table out read-only.
 */
#include "snmp_layer.h"

#include "oid_string.h"
#include "snmp_memory.h"
#include "snmp_session.h"
#include "system_info.h"

namespace {

SnmpLayer layer;
HMODULE mgmtApi;
HMODULE snmpApi;
int bindCount;

void InstallOwnClient() {
    layer = {OwnSnmpMemAlloc,    OwnSnmpMemFree,         OwnSnmpOidFree,
             OwnSnmpVarBindFree, OwnSnmpVarBindListFree, OpenSnmpSession,
             CloseSnmpSession,   SendSnmpRequest,        ParseOidString};
}

template <typename Entry> BOOL Resolve(HMODULE library, const char* name, Entry* entry) {
    *entry = reinterpret_cast<Entry>(GetProcAddress(library, name));
    return *entry != nullptr;
}

// Resolves the entries in order, stopping at the first one missing.
BOOL ResolveSystemEntries(DWORD majorVersion) {
    if (!Resolve(snmpApi, "SnmpUtilMemAlloc", &layer.MemAlloc) ||
        !Resolve(snmpApi, "SnmpUtilMemFree", &layer.MemFree) ||
        !Resolve(snmpApi, "SnmpUtilOidFree", &layer.OidFree) ||
        !Resolve(snmpApi, "SnmpUtilVarBindFree", &layer.VarBindFree) ||
        !Resolve(snmpApi, "SnmpUtilVarBindListFree", &layer.VarBindListFree) ||
        !Resolve(mgmtApi, "SnmpMgrOpen", &layer.MgrOpen) ||
        !Resolve(mgmtApi, "SnmpMgrClose", &layer.MgrClose) ||
        !Resolve(mgmtApi, "SnmpMgrRequest", &layer.MgrRequest))
        return FALSE;
    // Before Windows 2000 the manager library has no string-to-identifier call.
    if (majorVersion < 5) {
        layer.MgrStrToOid = ParseOidString;
        return TRUE;
    }
    return Resolve(mgmtApi, "SnmpMgrStrToOid", &layer.MgrStrToOid);
}

void FreeLibraries() {
    if (mgmtApi)
        FreeLibrary(mgmtApi);
    if (snmpApi)
        FreeLibrary(snmpApi);
    mgmtApi = nullptr;
    snmpApi = nullptr;
}

} // namespace

const SnmpLayer& Snmp() {
    return layer;
}

int BindSnmpLayer() {
    // A second bind returns 1 without reloading, whether the first one bound the system libraries
    // or the own client.
    if (bindCount != 0)
        return 1;
    SystemVersion version = ReadSystemVersion();
    if (version.nt) {
        mgmtApi = LoadSystemLibrary(u"MGMTAPI.DLL");
        snmpApi = LoadSystemLibrary(u"SNMPAPI.DLL");
    }
    // On other platforms, or when either library did not load, control falls through to the own
    // client.
    if (mgmtApi && snmpApi) {
        if (!ResolveSystemEntries(version.major)) {
            // The entries found before the missing one go with the freed libraries.
            FreeLibraries();
            layer = {};
            // bindCount stays 0 here, so a later call tries the libraries again.
            return 0;
        }
        bindCount = 1;
        return 1;
    }
    InstallOwnClient();
    bindCount = 1;
    return 1;
}

void UnbindSnmpLayer() {
    FreeLibraries();
    layer = {};
    bindCount = 0;
}

int IsSnmpLayerBound() {
    // This checks every entry rather than bindCount, so it reads 0 after a failed bind or after
    // UnbindSnmpLayer.
    return layer.MemAlloc && layer.MemFree && layer.OidFree && layer.VarBindFree &&
           layer.VarBindListFree && layer.MgrOpen && layer.MgrClose && layer.MgrRequest &&
           layer.MgrStrToOid;
}
