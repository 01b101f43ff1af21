/*
 * Turns a favourite into the settings it would give and finds which favourite, if any, given
 * settings came from. EasySetEffectiveSettings copies the favourite's settings into a scratch
 * DEVMODE and takes back the fields its apply flags keep; ApplyEasySetToSettings writes that
 * result, plus the favourite's name and kind, to its output. SelectMatchingEasySet,
 * FindCurrentEasySet and RefreshCurrentEasySet make a node current only while its effective
 * settings equal the given ones. LoadEasySets reads both kinds and the saved order, reorders, then
 * finds the current favourite.
 */
#include "easyset_settings.h"

#include "easyset_order.h"
#include "easyset_store.h"
#include "printer_name.h"

#include "settings/devmode_exports.h"
#include "settings/text_tables.h"

#include <common/bounded_text.h>
#include <common/doc_settings_compare.h>

#include <cstring>

namespace {

constexpr DWORD kPrinterNameChars = 260;

// The printer's name, or null when it cannot be read.
LPCWSTR NameOfPrinter(HANDLE printer, WCHAR (&name)[kPrinterNameChars]) {
    // A failed read gives null, so callees get no name rather than an unfilled buffer.
    return GetPrinterName(printer, name, kPrinterNameChars) ? name : nullptr;
}

void ClearEasySetIdentity(DocSettings* settings) {
    // The effective settings carry no favourite identity; ApplyEasySetToSettings writes the node's
    // own afterwards.
    std::memset(settings->EasySetName, 0, sizeof settings->EasySetName);
    settings->EasySetKind = 0;
}

// The DEVMODE fields whose current values the favourite's apply flags keep.
DWORD FieldsToKeep(int32_t applyFlags) {
    DWORD fields = 0;
    // A clear bit keeps the current value: flags 0x1 keep orientation and copies (DM_ORIENTATION |
    // DM_COPIES), while kApplyEverything (-1) has every bit set and keeps nothing, giving 0.
    if (!(applyFlags & kApplyPaperSize))
        fields |= DM_PAPERSIZE;
    if (!(applyFlags & kApplyOrientation))
        fields |= DM_ORIENTATION;
    if (!(applyFlags & kApplyCopies))
        fields |= DM_COPIES;
    return fields;
}

// Takes the kept fields of the current DEVMODE back into the settings.
void KeepCurrentFields(DocSettings* settings, DEVMODEW* devmodeCopy, const DEVMODEW* current,
                       DWORD fields, LPCWSTR printerName, const DeviceOptions* options) {
    DEVMODEW kept = {};
    // At most sizeof(DEVMODEW) bytes are copied, so a larger driver-extended DEVMODE cannot
    // overflow kept; a shorter one leaves the rest zero.
    std::memcpy(&kept, current, current->dmSize < sizeof kept ? current->dmSize : sizeof kept);
    // Replaced so that only the kept fields are marked for the merge.
    kept.dmFields = fields;
    Prc_MergeDMode(devmodeCopy, settings, nullptr, &kept, printerName, options);
}

// The effective settings, with the current password fields in place of a shared
// favourite's, which were never stored.
DocSettings* SettingsOfFavourite(HANDLE printer, const DEVMODEW* devmode,
                                 const DeviceOptions* options, const EasySetNode* node,
                                 const DocSettings* current) {
    DocSettings* settings = EasySetEffectiveSettings(printer, devmode, options, node);
    // Shared favourites take the current password fields; personal ones keep their own.
    if (settings && node->Kind == kEasySetShared)
        CopyPasswordFields(settings, current);
    return settings;
}

bool MatchesSettings(HANDLE printer, const DEVMODEW* devmode, const DocSettings* settings,
                     const DeviceOptions* options, const EasySetNode* node) {
    DocSettings* effective = SettingsOfFavourite(printer, devmode, options, node, settings);
    // A failed allocation counts as no match.
    bool same = effective && SameDocSettings(effective, settings);
    LocalFree(effective);
    return same;
}

} // namespace

DocSettings* EasySetEffectiveSettings(HANDLE printer, const DEVMODEW* devmode,
                                      const DeviceOptions* options, const EasySetNode* node) {
    if (!devmode || !node) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* settings = static_cast<DocSettings*>(LocalAlloc(LPTR, sizeof(DocSettings)));
    // The copy is at least sizeof(DEVMODEW) even when dmSize is smaller, and LPTR zeroes the part
    // not copied.
    SIZE_T copySize = devmode->dmSize > sizeof(DEVMODEW) ? devmode->dmSize : sizeof(DEVMODEW);
    auto* devmodeCopy = static_cast<DEVMODEW*>(LocalAlloc(LPTR, copySize));
    // If either allocation fails, both are freed and the answer is null.
    if (!settings || !devmodeCopy) {
        LocalFree(settings);
        LocalFree(devmodeCopy);
        return nullptr;
    }
    std::memcpy(settings, &node->Record.Settings, sizeof *settings);
    ClearEasySetIdentity(settings);
    std::memcpy(devmodeCopy, devmode, devmode->dmSize);
    WCHAR nameBuffer[kPrinterNameChars];
    LPCWSTR printerName = NameOfPrinter(printer, nameBuffer);
    // The scratch copy is passed, never the caller's devmode, which stays unchanged.
    Prc_UpdateCmnDModeArea(devmodeCopy, settings, nullptr, printerName);
    // Current values are merged back only when some apply flag is clear.
    if (DWORD fields = FieldsToKeep(node->Record.ApplyFlags))
        KeepCurrentFields(settings, devmodeCopy, devmode, fields, printerName, options);
    // The scratch DEVMODE is freed; the caller frees the returned settings with LocalFree, as
    // MatchesSettings and ApplyEasySetToSettings do.
    LocalFree(devmodeCopy);
    return settings;
}

void ApplyEasySetToSettings(const EasySetNode* node, HANDLE printer, const DEVMODEW* devmodeIn,
                            const DocSettings* settingsIn, DEVMODEW* devmodeOut,
                            DocSettings* settingsOut, const DeviceOptions* options) {
    if (!devmodeIn || !settingsIn || !devmodeOut || !settingsOut)
        return;
    // memmove allows output and input to be the same buffers; with no node the output is a plain
    // copy of the input.
    std::memmove(devmodeOut, devmodeIn, devmodeIn->dmSize);
    std::memmove(settingsOut, settingsIn, sizeof *settingsOut);
    if (!node)
        return;
    // devmodeOut, now a copy of the input, serves as the current DEVMODE, and settingsOut supplies
    // the passwords for a shared favourite.
    DocSettings* effective = SettingsOfFavourite(printer, devmodeOut, options, node, settingsOut);
    if (!effective)
        return;
    // On failure above, the output stays a plain copy of the input.
    std::memcpy(settingsOut, effective, sizeof *settingsOut);
    LocalFree(effective);
    CopyBoundedText(settingsOut->EasySetName, sizeof settingsOut->EasySetName, node->Record.Name,
                    kEasySetNameBytes);
    // Name and kind are written after the copy, since EasySetEffectiveSettings cleared them.
    settingsOut->EasySetKind = static_cast<uint8_t>(node->Kind);
    WCHAR nameBuffer[kPrinterNameChars];
    Prc_UpdateCmnDModeArea(devmodeOut, settingsOut, nullptr, NameOfPrinter(printer, nameBuffer));
}

void SelectMatchingEasySet(HANDLE printer, const DEVMODEW* devmode, const DocSettings* settings,
                           const DeviceOptions* options, const char* name, int32_t kind,
                           EasySetList* list) {
    if (!list)
        return;
    EasySetNode* node = FindEasySet(list, name, kind);
    // A node of this name and kind becomes current only if its effective settings equal settings;
    // otherwise Current becomes none, even if the node exists.
    list->Current = node && settings && MatchesSettings(printer, devmode, settings, options, node)
                        ? node
                        : nullptr;
}

void FindCurrentEasySet(HANDLE printer, const DEVMODEW* devmode, const DocSettings* settings,
                        const DeviceOptions* options, EasySetList* list) {
    if (!list || !settings)
        return;
    char name[kEasySetNameBytes];
    CopyBoundedText(name, sizeof name, settings->EasySetName, sizeof settings->EasySetName);
    int32_t kind = settings->EasySetKind;
    // An empty recorded name means no favourite was recorded, so the shared default is looked for.
    if (!name[0]) {
        CopyBoundedText(name, sizeof name, DefaultEasySetName, sizeof DefaultEasySetName);
        kind = kEasySetShared;
    }
    SelectMatchingEasySet(printer, devmode, settings, options, name, kind, list);
    // Falls back to the shared default: settings naming a favourite they no longer equal still
    // select the default if they equal it.
    if (!list->Current)
        SelectMatchingEasySet(printer, devmode, settings, options, DefaultEasySetName,
                              kEasySetShared, list);
}

void RefreshCurrentEasySet(EasySetList* list, const DEVMODEW* devmode, const DocSettings* settings,
                           const DeviceOptions* options, HANDLE printer) {
    EasySetNode* current = GetCurrentEasySet(list);
    // Current is cleared when settings are missing or no longer equal its effective settings; a
    // node that still matches stays current.
    if (current && !(settings && MatchesSettings(printer, devmode, settings, options, current)))
        list->Current = nullptr;
}

EasySetList* LoadEasySets(HANDLE printer, const DEVMODEW* devmode, const DocSettings* settings,
                          LPCWSTR maker, const DeviceOptions* options) {
    EasySetList* list = CreateEasySetList();
    if (!list)
        return nullptr;
    WCHAR printerName[kPrinterNameChars] = {};
    // An unreadable name leaves the buffer empty, as it was zeroed.
    GetPrinterName(printer, printerName, kPrinterNameChars);
    ReadSharedEasySets(printer, list);
    // Both kinds are appended into one list; a missing saved order leaves them in the order read.
    ReadPersonalEasySets(maker, printerName, list);
    EasySetOrderList order = {};
    ReadEasySetOrder(maker, printerName, &order);
    ReorderEasySets(&order, list);
    // Done after reordering, which moves nodes but keeps Current.
    FindCurrentEasySet(printer, devmode, settings, options, list);
    return list;
}
