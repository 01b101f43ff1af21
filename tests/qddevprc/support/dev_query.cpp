#include "support/dev_query.h"

#include "community_setting.h"

#include <qd/platform.h>
#include <temp_root.h>

#include <cstring>

namespace qdtest {
namespace {

// The GetProcAddress result is cast to the entry's own pointer type. A missing export is a
// non-fatal EXPECT failure that leaves the entry null, so the remaining names are still looked up.
template <typename Entry> void Find(HMODULE module, const char* name, Entry* entry) {
    *entry = reinterpret_cast<Entry>(GetProcAddress(module, name));
    EXPECT_NE(*entry, nullptr) << name;
}

} // namespace

// If the key cannot be created, the ASSERT returns from this void helper before the unopened key
// is used. The stored size counts the terminating NUL that REG_SZ data carries.
void SetCommunitySetting(const char* community) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kCommunitySettingKey, 0, nullptr, 0,
                              KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, kCommunitySettingValue, 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(community),
                             static_cast<DWORD>(std::strlen(community) + 1)),
              ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

// The System32 folder is created even when neither library is asked for.
void InstallManagerLibraries(bool snmpApi, bool mgmtApi) {
    std::string system = qd::HostPathFromWindows(u"C:\\WINDOWS\\System32");
    MakeDirs(system);
    if (snmpApi)
        CopyHostFile(std::string(QD_TEST_SNMP_MANAGER_DIR) + "/SNMPAPI.DLL",
                     system + "/SNMPAPI.DLL");
    if (mgmtApi)
        CopyHostFile(std::string(QD_TEST_SNMP_MANAGER_DIR) + "/MGMTAPI.DLL",
                     system + "/MGMTAPI.DLL");
}

// The driver's host path is turned into its Windows form, so the DLL is loaded as a guest path,
// just as its callers load it.
DevQuery LoadDevQuery() {
    DevQuery q;
    std::u16string path = qd::WindowsPathFromHost(DriverDir() + "/QDDEVPRC.DLL");
    q.module = LoadLibraryW(reinterpret_cast<LPCWSTR>(path.c_str()));
    EXPECT_NE(q.module, nullptr) << GetLastError();
    // When the load fails, the DevQuery goes back with a null module and no lookups are made.
    if (!q.module)
        return q;
    Find(q.module, "MIB_IsAccessOK", &q.IsAccessOK);
    Find(q.module, "MIB_IsModelOK", &q.IsModelOK);
    Find(q.module, "MIB_OptionRequest", &q.OptionRequest);
    Find(q.module, "MIB_MrkSupRequest", &q.MrkSupRequest);
    Find(q.module, "MIB_OverlayRequest", &q.OverlayRequest);
    Find(q.module, "MIB_FreeOverlayInfo", &q.FreeOverlayInfo);
    Find(q.module, "MIB_ProfileRequest", &q.ProfileRequest);
    Find(q.module, "MIB_FreeProfileInfo", &q.FreeProfileInfo);
    Find(q.module, "MIB_ModelCheckInfo", &q.ModelCheckInfo);
    Find(q.module, "MIB_OptionReqInfo", &q.OptionReqInfo);
    Find(q.module, "MIB_MrkSupReqInfo", &q.MrkSupReqInfo);
    Find(q.module, "MIB_OvlReqInfo", &q.OvlReqInfo);
    Find(q.module, "MIB_CMProfReqInfo", &q.CMProfReqInfo);
    return q;
}

} // namespace qdtest
