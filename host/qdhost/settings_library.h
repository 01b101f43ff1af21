// QDUIPROC loaded from the printer's driver folder for its DEVMODE exports, which keep the
// public DEVMODE and the private record consistent the way the pages and favourites do:
// a public choice taken into the record, and the public part written from the record.
#pragma once

#include <windows.h>

#include <common/device_options.h>
#include <common/doc_settings.h>

#include <string>

namespace qdhost {

class SettingsLibrary {
public:
    // Loads the library from the Windows folder; throws when it or an export is missing.
    explicit SettingsLibrary(const std::u16string& driverFolder);
    ~SettingsLibrary();
    SettingsLibrary(const SettingsLibrary&) = delete;
    SettingsLibrary& operator=(const SettingsLibrary&) = delete;

    // Takes the choices of `in` (by its dmFields) into the record and writes `out` from it.
    void Merge(DEVMODEW& out, DocSettings& record, const DEVMODEW& in,
               const std::u16string& printerName, const DeviceOptions& options) const;
    // Writes the public part from the record.
    void UpdatePublicPart(DEVMODEW& devmode, DocSettings& record,
                          const std::u16string& printerName) const;

private:
    HMODULE module_ = nullptr;
    LPWSTR(WINAPI* merge_)
    (DEVMODEW*, DocSettings*, void*, const DEVMODEW*, LPCWSTR, const DeviceOptions*) = nullptr;
    LPWSTR(WINAPI* update_)(DEVMODEW*, DocSettings*, void*, LPCWSTR) = nullptr;
};

} // namespace qdhost
