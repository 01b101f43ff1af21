// What a favourite does to the settings of a sheet: the settings that applying it yields,
// the application itself, and finding the favourite the current settings came from.
#pragma once

#include "easyset_list.h"

#include <common/device_options.h>

// The settings that applying the favourite yields: its settings without its name and kind,
// with the current paper size, orientation and copies kept where its apply flags say so. A
// new record that the caller frees (LocalFree), or none without a DEVMODE or memory.
DocSettings* EasySetEffectiveSettings(HANDLE printer, const DEVMODEW* devmode,
                                      const DeviceOptions* options, const EasySetNode* node);

// Copies the DEVMODE (dmSize bytes) and the settings to the outputs; with a node the output
// settings become its effective settings named after it and the DEVMODE follows them. A
// shared favourite carries no passwords, so the current password fields stay. Nothing
// happens when any of the four records is missing.
void ApplyEasySetToSettings(const EasySetNode* node, HANDLE printer, const DEVMODEW* devmodeIn,
                            const DocSettings* settingsIn, DEVMODEW* devmodeOut,
                            DocSettings* settingsOut, const DeviceOptions* options);

// Makes the first favourite of this name and kind current when applying it would give the
// settings as they are; else none is current.
void SelectMatchingEasySet(HANDLE printer, const DEVMODEW* devmode, const DocSettings* settings,
                           const DeviceOptions* options, const char* name, int32_t kind,
                           EasySetList* list);
// The favourite named in the settings (an empty name stands for the built-in one), else the
// built-in one when the settings match it.
void FindCurrentEasySet(HANDLE printer, const DEVMODEW* devmode, const DocSettings* settings,
                        const DeviceOptions* options, EasySetList* list);
// Keeps the current favourite current only while the settings still match it.
void RefreshCurrentEasySet(EasySetList* list, const DEVMODEW* devmode, const DocSettings* settings,
                           const DeviceOptions* options, HANDLE printer);

// The favourites of a sheet: the shared ones of the printer and the user's personal ones, in
// the user's saved order, with the one the settings came from current. None when memory
// runs out.
EasySetList* LoadEasySets(HANDLE printer, const DEVMODEW* devmode, const DocSettings* settings,
                          LPCWSTR maker, const DeviceOptions* options);
