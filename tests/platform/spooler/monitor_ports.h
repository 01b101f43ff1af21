// Port configuration as the port monitors keep it in the registry: a value of the port's key
// below HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Print\Monitors.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace qdtest {

inline void SetMonitorPortValue(const std::u16string& monitor, const std::u16string& port,
                                const std::u16string& name, const std::u16string& text,
                                DWORD type = REG_SZ) {
    HKEY key = nullptr;
    std::u16string path =
        u"System\\CurrentControlSet\\Control\\Print\\Monitors\\" + monitor + u"\\Ports\\" + port;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, type,
                             reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR))),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

} // namespace qdtest
