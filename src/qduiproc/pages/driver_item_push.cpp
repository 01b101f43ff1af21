// The bulk pushes of the bridge: the document items from a settings record, the installable
// options from the installed options, and the available memory as printer data.
#include "driver_item_access.h"
#include "driver_items.h"

#include "current_paper_list.h"
#include "number_text.h"
#include "ohp_interleave.h"

#include "settings/installed_option_tables.h"
#include "settings/module_state.h"
#include "settings/option_tables.h"

#include <common/os_version_class.h>
#include <common/picture_library_ids.h>

#include <iterator>

namespace {

// The driver's pages-per-sheet option of each N-up row (1up .. 16up, booklet).
constexpr WORD kNupDriverOptions[] = {64865, 64866, 64867, 64868, 64869, 64870, 64873};
// The driver's free-memory figure for each row of the memory table.
constexpr LONG kFreeMemory[] = {11534, 12582, 12582, 12582, 12582, 12582, 12582, 12582, 12582, 0};
constexpr int kItemNameChars = 64;
constexpr int kDuplexNameChars = 32;
constexpr int kInstallableLevel = 2;

// Wraps a driver resource id in the pointer form the driver's items use for names and option data;
// SameItemData compares that form by its low word.
LPCWSTR ResourceData(WORD id) {
    return MAKEINTRESOURCEW(id);
}

void PushForm(const PageContext* context, const DocSettings& settings) {
    // The user-defined paper is the driver's last form option. Other sizes are looked up in the
    // Basics page's paper list, which ends at an entry with id 0. With no list or no match, the
    // form item is left alone.
    if (settings.PaperSize == kPaperUser) {
        SelectDriverItemLast(context, DMPUB_FORMNAME);
        return;
    }
    for (const PaperListEntry* entry = CurrentPaperList(); entry && entry->id; ++entry)
        if (entry->id == settings.PaperSize) {
            SelectDriverItemOption(context, DMPUB_FORMNAME, entry->name);
            return;
        }
}

void PushMediaAndSource(const PageContext* context, const DocSettings& settings,
                        DEVMODEW* devmode) {
    // The media item and the DEVMODE's media type change only when the paper type has a row in the
    // media table.
    int media = FindRowById(MediaTable, settings.PaperType);
    if (media >= 0) {
        SelectDriverItemOption(context, DMPUB_MEDIATYPE, MediaTable.rows[media].name);
        if (devmode)
            devmode->dmMediaType = static_cast<DWORD>(settings.PaperType);
    }
    int tray = FindRowById(TrayTable, settings.InTray);
    if (tray >= 0)
        SelectDriverItemOption(context, DMPUB_DEFSOURCE, TrayTable.rows[tray].name);
    // The DEVMODE's default source takes the tray even when the tray table has no row for it.
    if (devmode)
        devmode->dmDefaultSource = settings.InTray;
}

void PushColourMatching(const PageContext* context, DocSettings& settings) {
    // Only colour-matching mode 3 uses the chosen method, and there method 1 is raised to 2 and
    // stored back into the settings. Other modes select method 1. Selections are one less than the
    // values, so mode 3 with method 1 selects 1.
    LONG method = 1;
    if (settings.IcmMode == 3) {
        if (settings.IcmMethod == 1)
            settings.IcmMethod = 2;
        method = settings.IcmMethod;
    }
    SetDriverItemSel(context, DMPUB_ICMMETHOD, method - 1);
    SetDriverItemSel(context, DMPUB_ICMINTENT, static_cast<LONG>(settings.IcmIntent) - 1);
}

struct InstallableRule {
    LPCWSTR name;
    LONG (*selection)(const DeviceOptions& options);
};

LONG Installed(uint16_t flag) {
    // Only 1 counts as installed; every other value gives selection 0.
    return flag == 1 ? 1 : 0;
}

// The items named by these texts take these fields; the first rule whose name starts the
// item's name applies.
constexpr InstallableRule kNamedRules[] = {
    {u"PrnModel", [](const DeviceOptions& o) -> LONG { return o.PrnModel; }},
    {u"PaperSources", [](const DeviceOptions& o) -> LONG { return o.OpInTray; }},
    {u"Finisher", [](const DeviceOptions& o) -> LONG { return o.OpOutTray; }},
    {u"PunchUnit", [](const DeviceOptions& o) -> LONG { return o.OpPunchKit; }},
    {u"MailBinKit", [](const DeviceOptions& o) { return Installed(o.OpMailBinKit); }},
    {u"SaddleKit", [](const DeviceOptions& o) { return Installed(o.OpSaddleKit); }},
    {u"PunchHole", [](const DeviceOptions& o) -> LONG { return o.PunchHoleBits; }},
};

bool StartsWith(LPCWSTR text, LPCWSTR prefix) {
    // An empty prefix never matches. An item name whose string failed to load is left empty by
    // LoadItemNames, so it matches no item.
    if (!prefix[0])
        return false;
    for (; *prefix; ++prefix, ++text)
        if (*text != *prefix)
            return false;
    return true;
}

bool IsTextName(LPCWSTR name) {
    // Values below 0x10000 are resource ids rather than text pointers; only real, non-empty texts
    // are compared by prefix.
    return reinterpret_cast<ULONG_PTR>(name) >= 0x10000 && name[0];
}

void PushFreeMemory(const DriverItemAccess& access, size_t row) {
    // Every item with the available-memory name is updated, not just the first one, and without
    // the show-and-hide sequence of UpdateDriverItem.
    for (OPTITEM& item : access.items) {
        if (!SameItemData(item.pName, ResourceData(kDriverAvailableMemoryName)))
            continue;
        item.Flags |= OPTIF_CHANGED;
        item.Sel = kFreeMemory[row];
        if (access.driver)
            access.driver->DrvUpdateUISetting(access.object, &item, 0, OEMCUIP_PRNPROP);
    }
}

// The memory item selects the row of the installed memory; the available memory follows.
void PushMemory(const DriverItemAccess& access, OPTITEM& item, const DeviceOptions& options) {
    const InstalledOptionTable* table = FindInstalledOptionTable("OpMemory");
    size_t count = table ? table->Count() : 0;
    // The row must fit both the table and kFreeMemory, which keeps PushFreeMemory's lookup in
    // range. When no row holds the installed value, neither item changes.
    for (size_t row = 0; row < count && row < std::size(kFreeMemory); ++row)
        if (table->rows[row].value == options.OpMemory) {
            UpdateDriverItem(access, item, OEMCUIP_PRNPROP,
                             [&](OPTITEM& found) { found.Sel = static_cast<LONG>(row); });
            PushFreeMemory(access, row);
            return;
        }
}

struct ItemNames {
    WCHAR memory[kItemNameChars];
    WCHAR duplexUnit[kItemNameChars];
    WCHAR hardDisk[kItemNameChars];
};

void LoadItemNames(ItemNames* names) {
    HMODULE images = GetImageModule();
    *names = ItemNames{};
    LoadStringW(images, IDS_QDIMG_DRIVER_MEMORY_ITEM, names->memory, kItemNameChars);
    LoadStringW(images, IDS_QDIMG_DRIVER_DUPLEX_UNIT_ITEM, names->duplexUnit, kItemNameChars);
    LoadStringW(images, IDS_QDIMG_DRIVER_HARD_DISK_ITEM, names->hardDisk, kItemNameChars);
}

void PushInstallableItem(const DriverItemAccess& access, OPTITEM& item, const ItemNames& names,
                         const DeviceOptions& options) {
    auto set = [&](LONG selection) {
        UpdateDriverItem(access, item, OEMCUIP_PRNPROP,
                         [&](OPTITEM& found) { found.Sel = selection; });
    };
    // The memory item is checked before the named rules, and the duplex and hard-disk names after
    // them; the first match ends the search.
    if (StartsWith(item.pName, names.memory)) {
        PushMemory(access, item, options);
        return;
    }
    for (const InstallableRule& rule : kNamedRules)
        if (StartsWith(item.pName, rule.name)) {
            set(rule.selection(options));
            return;
        }
    if (StartsWith(item.pName, names.duplexUnit))
        set(Installed(options.OpDuplex));
    else if (StartsWith(item.pName, names.hardDisk))
        set(Installed(options.OpHDD));
}

} // namespace

void SetDriverPagesPerSheet(const PageContext* context, uint8_t nup) {
    // A booklet takes row 0, and other values index the table directly. A value past the end of
    // the table leaves the item unchanged.
    size_t row = nup == kNupBooklet ? 0 : nup;
    if (row < std::size(kNupDriverOptions))
        SelectDriverItemOption(context, DMPUB_NUP, ResourceData(kNupDriverOptions[row]));
    // On NT 4.0, values 1 to 5 select themselves and every other value selects 0.
    if (GetOsVersionClass() == kOsNt4)
        SetDriverItemSelByName(context, ResourceData(kDriverNt4PagesPerSheetName),
                               nup >= 1 && nup <= 5 ? nup : 0);
}

void SetDriverDuplex(const PageContext* context, uint8_t doubleSides) {
    WCHAR name[kDuplexNameChars];
    // The duplex option is found by the text that LoadDuplexName gives for the value.
    LoadDuplexName(doubleSides, name, kDuplexNameChars);
    SelectDriverItemOption(context, DMPUB_DUPLEX, name);
    if (DEVMODEW* devmode = GetPublicDevMode(context))
        devmode->dmDuplex = doubleSides;
}

void PushSettingsToDriver(HWND page, const PageContext* context) {
    DocSettings* settings = GetDocSettings(context);
    if (!settings)
        return;
    // The DEVMODE may be null; PushMediaAndSource then skips its DEVMODE writes.
    DEVMODEW* devmode = GetPublicDevMode(context);
    PushForm(context, *settings);
    SelectDriverItemOption(context, DMPUB_ORIENTATION,
                           ResourceData(settings->Orientation == kOrientationPortrait
                                            ? kDriverPortraitOption
                                            : kDriverLandscapeOption));
    PushMediaAndSource(context, *settings, devmode);
    FixOhpInterleave(page, context);
    SetDriverItemSel(context, DMPUB_COPIES_COLLATE, settings->Copies);
    FixOhpInterleave(page, context);
    SetDriverItemChecked(context, DMPUB_COPIES_COLLATE, settings->Collate);
    SetDriverPagesPerSheet(context, settings->Nup);
    SetDriverDuplex(context, settings->DoubleSides);
    // May rewrite the settings' colour-matching method, so the record is modified here as well as
    // read.
    PushColourMatching(context, *settings);
    // Font substitution on selects option 1; off selects option 0.
    SetDriverItemSel(context, DMPUB_TTOPTION, settings->FontSubstitute ? 1 : 0);
}

void PushDeviceOptionsToDriver(const PageContext* context, const DeviceOptions* options) {
    DriverItemAccess access;
    if (!options || !ReachDriverItems(context, &access))
        return;
    ItemNames names;
    LoadItemNames(&names);
    // Only items at level 2 with text names are treated as installable options.
    for (OPTITEM& item : access.items)
        if (item.Level == kInstallableLevel && IsTextName(item.pName))
            PushInstallableItem(access, item, names, *options);
}

void WriteFreeMemory(const PageContext* context) {
    DriverItemAccess access;
    if (!ReachDriverItems(context, &access))
        return;
    // One REG_DWORD is written for each matching item, so when there are several, the last one's
    // selection remains.
    HANDLE printer = GetPrinterHandle(context);
    for (const OPTITEM& item : access.items) {
        if (!SameItemData(item.pName, ResourceData(kDriverAvailableMemoryName)))
            continue;
        DWORD value = static_cast<DWORD>(item.Sel);
        SetPrinterDataW(printer, const_cast<LPWSTR>(u"FreeMem"), REG_DWORD,
                        reinterpret_cast<LPBYTE>(&value), sizeof value);
    }
}
