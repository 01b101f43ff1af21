/*
 * Builds the document and printer settings as trees of OPTITEMs held in a DriverItems, and writes
 * a single changed item back into a DEVMODE, the installable options or the driver's own settings.
 * Each item's UserData holds an ItemKind, and the Take functions switch on it, so the Build and
 * Take sides must agree on kinds, option order and what a selection means. DriverItems keeps the
 * strings, option parameters, option types and check boxes that the items point at, so the tree
 * has to outlive every use of its items.
 */
#include "driver_items.h"

#include "printer_description.h"

#include <algorithm>

namespace qdhost {
namespace {

// What an item stands for (its UserData).
enum ItemKind : ULONG_PTR {
    // Kinds start at 1, so a zero UserData matches none of them. kHeader marks section titles,
    // which neither Take function acts on.
    kHeader = 1,
    kForm,
    kOrientation,
    kCopies,
    kSource,
    kMedia,
    kDuplex,
    kPagesPerSheet,
    kNt4PagesPerSheet,
    kIcmMethod,
    kIcmIntent,
    kTrueType,
    kScale,
    kQuality,
    kColor,
    kPageOrder,
    kOutputBin,
    kDither,
    kDriverOption, // an option of the driver alone (TrueType download format, output option)
    kAvailableMemory,
    // Every feature kind is at or above 0x100, above all the named kinds, which lets
    // TakePrinterItem tell them apart by range.
    kFeature = 0x100, // + the feature's index in InstallableFeatures()
};

// Pairs a shown name with the bin or media id written into the DEVMODE; its position in the table
// is the list selection.
struct Tray {
    const char16_t* name;
    short binId;
};

// The trays and media of the printer description, named as the device's pages name them.
constexpr Tray kTrays[] = {{u"Auto", DMBIN_AUTO},
                           {u"Tray1", 257},
                           {u"Tray2", 258},
                           {u"Tray3", 259},
                           {u"Tray4", 260},
                           {u"LCT", 261},
                           {u"Bypass Tray", DMBIN_MANUAL}};
constexpr Tray kMediaTypes[] = {
    {u"Plain Paper", 257},   {u"Plain Paper (2nd Side)", 275},
    {u"Special Paper", 271}, {u"Envelope", 263},
    {u"Letterhead", 270},    {u"Single Side Only", 272},
    {u"Thick 1", 266},       {u"Thick 2", 268},
    {u"Thick 3", 273},
};

// This entry is listed after every form, so its selection is forms.size().
constexpr char16_t kCustomSize[] = u"PostScript Custom Page Size";

LPWSTR ResourceName(WORD id) {
    // Puts a resource id where a string pointer goes, as MAKEINTRESOURCEW does.
    return reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(id));
}

// An id that is not in the table selects 0, the first option. For example, the default
// DMBIN_FORMSOURCE is not in kTrays, so Paper Source shows Auto.
template <size_t N> LONG IndexOfBin(const Tray (&trays)[N], LONG binId) {
    for (size_t i = 0; i < N; ++i)
        if (trays[i].binId == binId)
            return static_cast<LONG>(i);
    return 0;
}

// The id of the option at the selection (the first for a selection out of range).
template <size_t N> short BinAt(const Tray (&trays)[N], LONG selection) {
    // For example, selection 7 in the seven-entry kTrays is out of range and gives DMBIN_AUTO.
    return trays[selection >= 0 && static_cast<size_t>(selection) < N ? selection : 0].binId;
}

template <size_t N> std::vector<LPWSTR> TrayNames(DriverItems& tree, const Tray (&trays)[N]) {
    std::vector<LPWSTR> names;
    for (const Tray& tray : trays)
        names.push_back(tree.Text(tray.name));
    return names;
}

LONG FormIndex(const DEVMODEW& devmode, const std::vector<DriverForm>& forms) {
    // A match on the form name wins over a match on the paper id.
    for (size_t i = 0; i < forms.size(); ++i)
        if (forms[i].name == devmode.dmFormName)
            return static_cast<LONG>(i);
    for (size_t i = 0; i < forms.size(); ++i)
        if (forms[i].paperId == devmode.dmPaperSize)
            return static_cast<LONG>(i);
    // When nothing matches, only DMPAPER_USER selects the custom size entry at forms.size(); any
    // other value falls back to the first form.
    return devmode.dmPaperSize == DMPAPER_USER ? static_cast<LONG>(forms.size()) : 0;
}

void AddChoice(DriverItems& tree, BYTE level, const char16_t* name, BYTE dmPubId, ItemKind kind,
               const std::vector<LPWSTR>& options, LONG selection) {
    OPTITEM& item = tree.Add(level, tree.Text(name), dmPubId, kind);
    tree.Options(item, TVOT_LISTBOX, options);
    item.Sel = selection;
}

void AddPaperItems(DriverItems& tree, const DEVMODEW& devmode,
                   const std::vector<DriverForm>& forms) {
    tree.Add(1, tree.Text(u"Paper/Output"), DMPUB_NONE, kHeader);
    std::vector<LPWSTR> formNames;
    for (const DriverForm& form : forms)
        formNames.push_back(tree.Text(form.name));
    formNames.push_back(tree.Text(kCustomSize));
    AddChoice(tree, 2, u"Paper Size", DMPUB_FORMNAME, kForm, formNames, FormIndex(devmode, forms));
    OPTITEM& copies = tree.Add(2, tree.Text(u"Copy Count"), DMPUB_COPIES_COLLATE, kCopies);
    // An up-down item takes two parameters: the first is the unit text, and the second, with no
    // text, carries the range, here 1 to 9999 in IconID and lParam. Sel holds the number itself.
    tree.Options(copies, TVOT_UDARROW, {tree.Text(u"Copies"), nullptr});
    copies.pOptType->pOptParam[1].IconID = 1;
    copies.pOptType->pOptParam[1].lParam = 9999;
    copies.Sel = devmode.dmCopies;
    // Collation rides on the same item as an extended check box; TakeDocumentItem reads it back
    // from OPTIF_ECB_CHECKED.
    tree.CheckBox(copies, u"Collated", devmode.dmCollate == DMCOLLATE_TRUE);
    AddChoice(tree, 2, u"Paper Source", DMPUB_DEFSOURCE, kSource, TrayNames(tree, kTrays),
              IndexOfBin(kTrays, devmode.dmDefaultSource));
    AddChoice(tree, 2, u"Media", DMPUB_MEDIATYPE, kMedia, TrayNames(tree, kMediaTypes),
              IndexOfBin(kMediaTypes, static_cast<LONG>(devmode.dmMediaType)));
    // Output bin, print quality, halftoning and page order always start at selection 0 and have no
    // case in TakeDocumentItem, so they only display.
    AddChoice(tree, 2, u"Output Bin", DMPUB_OUTPUTBIN, kOutputBin, {tree.Text(u"Main Tray")}, 0);
    AddChoice(tree, 2, u"Orientation", DMPUB_ORIENTATION, kOrientation,
              {ResourceName(kPortraitOption), ResourceName(kLandscapeOption)},
              devmode.dmOrientation == DMORIENT_LANDSCAPE ? 1 : 0);
}

void AddGraphicItems(DriverItems& tree, const DEVMODEW& devmode) {
    tree.Add(1, tree.Text(u"Graphic"), DMPUB_NONE, kHeader);
    AddChoice(tree, 2, u"Print Quality", DMPUB_PRINTQUALITY, kQuality, {tree.Text(u"600 dpi")}, 0);
    AddChoice(tree, 2, u"Color Printing", DMPUB_COLOR, kColor,
              {tree.Text(u"Monochrome"), tree.Text(u"Color")},
              devmode.dmColor == DMCOLOR_COLOR ? 1 : 0);
    // DEVMODE's ICM values start at 1, so subtracting 1 lines them up with the list. The default
    // DMICMMETHOD_SYSTEM (2) selects entry 1, and out-of-range values are clamped into 0 to 3.
    AddChoice(tree, 2, u"Image Color Management", DMPUB_ICMMETHOD, kIcmMethod,
              {tree.Text(u"ICM Disabled"), tree.Text(u"ICM Handled by Host System"),
               tree.Text(u"ICM Handled by Printer"),
               tree.Text(u"ICM Handled by Printer using printer calibration")},
              std::clamp<LONG>(static_cast<LONG>(devmode.dmICMMethod) - 1, 0, 3));
    // Level 3 places intent beneath the colour management item; the default DMICM_CONTRAST (2)
    // selects Graphics at entry 1.
    AddChoice(
        tree, 3, u"ICM Intent", DMPUB_ICMINTENT, kIcmIntent,
        {tree.Text(u"Pictures"), tree.Text(u"Graphics"), tree.Text(u"Proof"), tree.Text(u"Match")},
        std::clamp<LONG>(static_cast<LONG>(devmode.dmICMIntent) - 1, 0, 3));
    OPTITEM& scale = tree.Add(2, tree.Text(u"Scaling"), DMPUB_SCALE, kScale);
    tree.Options(scale, TVOT_UDARROW, {tree.Text(u"%"), nullptr});
    // Sel is the percentage itself.
    scale.Sel = devmode.dmScale;
    AddChoice(tree, 2, u"TrueType Font", DMPUB_TTOPTION, kTrueType,
              {tree.Text(u"Substitute with Device Font"), tree.Text(u"Download as Softfont")},
              devmode.dmTTOption == DMTT_DOWNLOAD ? 1 : 0);
    AddChoice(tree, 2, u"Halftoning", DMPUB_DITHERTYPE, kDither, {tree.Text(u"Auto Select")}, 0);
}

void AddDocumentOptionItems(DriverItems& tree, const DEVMODEW& devmode,
                            const DriverOwnSettings& own, bool nt4) {
    tree.Add(1, tree.Text(u"Document Options"), DMPUB_NONE, kHeader);
    std::vector<LPWSTR> layouts;
    // The layouts are resource ids, and own.pagesPerSheet is used directly as the selection.
    for (WORD id : kPagesPerSheetOptions)
        layouts.push_back(ResourceName(id));
    AddChoice(tree, 2, u"Pages per Sheet Layout", DMPUB_NUP, kPagesPerSheet, layouts,
              own.pagesPerSheet);
    // The extra list offers six counts, 1 to 16. A setting above 5 would fall off its end, so the
    // first entry is shown instead.
    if (nt4) {
        OPTITEM& item =
            tree.Add(2, ResourceName(kNt4PagesPerSheetName), DMPUB_NONE, kNt4PagesPerSheet);
        tree.Options(item, TVOT_LISTBOX,
                     {tree.Text(u"1"), tree.Text(u"2"), tree.Text(u"4"), tree.Text(u"6"),
                      tree.Text(u"9"), tree.Text(u"16")});
        item.Sel = own.pagesPerSheet <= 5 ? own.pagesPerSheet : 0;
    }
    AddChoice(tree, 2, u"Page Order", DMPUB_PAGEORDER, kPageOrder,
              {tree.Text(u"Front to Back"), tree.Text(u"Back to Front")}, 0);
    std::vector<LPWSTR> duplex;
    for (const DuplexOption& option : DuplexOptions())
        duplex.push_back(tree.Text(option.keyword));
    // TakeDocumentItem maps a selection back by adding it to DMDUP_SIMPLEX, so DuplexOptions has
    // to follow the DMDUP values in order, starting from simplex.
    AddChoice(tree, 2, u"Duplex", DMPUB_DUPLEX, kDuplex, duplex,
              DuplexOptionIndex(devmode.dmDuplex));
    // Driver-only options carry kDriverOption with no selection set, and no Take function acts on
    // them.
    OPTITEM& download = tree.Add(3, ResourceName(kTrueTypeDownloadName), DMPUB_NONE, kDriverOption);
    tree.Options(download, TVOT_LISTBOX,
                 {tree.Text(u"Automatic"), tree.Text(u"Outline"), tree.Text(u"Bitmap")});
    OPTITEM& output = tree.Add(3, ResourceName(kOutputOptionName), DMPUB_NONE, kDriverOption);
    tree.Options(output, TVOT_LISTBOX,
                 {tree.Text(u"Optimize for Speed"), tree.Text(u"Optimize for Portability")});
}

} // namespace

OPTITEM& DriverItems::Add(BYTE level, LPWSTR name, BYTE dmPubId, ULONG_PTR kind) {
    OPTITEM item = {};
    item.cbSize = sizeof item;
    item.Level = level;
    item.pName = name;
    item.DMPubID = dmPubId;
    item.UserData = kind;
    items.push_back(item);
    // The stored copy is returned, so values set through the reference land in the tree.
    return items.back();
}

LPWSTR DriverItems::Text(const std::u16string& text) {
    // The copy stays in texts_, and the item shows the address of its characters.
    return texts_.emplace_back(text).data();
}

void DriverItems::Options(OPTITEM& item, BYTE type, const std::vector<LPWSTR>& options) {
    // Each option text becomes one OPTPARAM; a null entry gives a parameter with no text, which
    // the up-down items use for their range.
    std::vector<OPTPARAM>& params = params_.emplace_back(options.size());
    for (size_t i = 0; i < options.size(); ++i) {
        params[i].cbSize = sizeof(OPTPARAM);
        params[i].pData = options[i];
    }
    OPTTYPE& optionType = types_.emplace_back();
    optionType.cbSize = sizeof optionType;
    optionType.Type = type;
    optionType.Count = static_cast<WORD>(options.size());
    optionType.pOptParam = params.data();
    // The item points at the stored OPTTYPE, which in turn points at the stored parameters, so
    // both stores must keep their elements in place as they grow.
    item.pOptType = &optionType;
}

void DriverItems::CheckBox(OPTITEM& item, const std::u16string& title, bool checked) {
    EXTCHKBOX& box = checkBoxes_.emplace_back();
    box.cbSize = sizeof box;
    box.pTitle = Text(title);
    item.pExtChkBox = &box;
    // The checked state lives in the item's flags, not in the box.
    if (checked)
        item.Flags |= OPTIF_ECB_CHECKED;
}

void BuildDocumentItems(DriverItems& tree, const DEVMODEW& devmode,
                        const std::vector<DriverForm>& forms, const DriverOwnSettings& own,
                        bool nt4) {
    // Items follow their header by level in this order: 1 for section headers, 2 for settings, 3
    // for sub-settings.
    AddPaperItems(tree, devmode, forms);
    AddGraphicItems(tree, devmode);
    AddDocumentOptionItems(tree, devmode, own, nt4);
}

void TakeDocumentItem(const OPTITEM& item, DEVMODEW& devmode, const std::vector<DriverForm>& forms,
                      DriverOwnSettings& own) {
    // Sel is a list index for list items and the number itself for up-down items.
    LONG sel = item.Sel;
    // Kinds with no case here, such as headers, page order and driver options, change nothing.
    switch (item.UserData) {
    case kForm:
        if (sel >= 0 && static_cast<size_t>(sel) < forms.size()) {
            std::fill(std::begin(devmode.dmFormName), std::end(devmode.dmFormName), u'\0');
            std::copy_n(forms[sel].name.begin(),
                        std::min<size_t>(forms[sel].name.size(), CCHFORMNAME - 1),
                        devmode.dmFormName);
            devmode.dmPaperSize = forms[sel].paperId;
        } else {
            // The custom size entry at forms.size(), and any other index outside forms, selects
            // DMPAPER_USER and leaves the form name as it was.
            devmode.dmPaperSize = DMPAPER_USER;
        }
        // Both flags are set whichever branch ran.
        devmode.dmFields |= DM_FORMNAME | DM_PAPERSIZE;
        break;
    case kOrientation:
        devmode.dmOrientation = sel == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        break;
    case kCopies:
        // The count is cut to a short; collation follows the check box.
        devmode.dmCopies = static_cast<short>(sel);
        devmode.dmCollate = (item.Flags & OPTIF_ECB_CHECKED) ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
        break;
    case kSource:
        devmode.dmDefaultSource = BinAt(kTrays, sel);
        break;
    case kMedia:
        devmode.dmMediaType = static_cast<DWORD>(BinAt(kMediaTypes, sel));
        break;
    case kDuplex:
        // DMDUP_SIMPLEX is 1, so selection 1 becomes 2 (DMDUP_VERTICAL); a selection past the list
        // takes its last option.
        devmode.dmDuplex = static_cast<short>(
            DMDUP_SIMPLEX + std::clamp<LONG>(sel, 0, LONG(DuplexOptions().size()) - 1));
        break;
    case kIcmMethod:
        // This undoes the build side's minus one: selection 1 gives 2, which is
        // DMICMMETHOD_SYSTEM.
        devmode.dmICMMethod = static_cast<DWORD>(std::clamp<LONG>(sel, 0, 3) + 1);
        break;
    case kIcmIntent:
        devmode.dmICMIntent = static_cast<DWORD>(std::clamp<LONG>(sel, 0, 3) + 1);
        break;
    case kTrueType:
        devmode.dmTTOption = sel == 1 ? DMTT_DOWNLOAD : DMTT_SUBDEV;
        break;
    case kScale:
        devmode.dmScale = static_cast<short>(sel);
        break;
    case kColor:
        devmode.dmColor = sel == 1 ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
        break;
    case kPagesPerSheet:
    // Both pages-per-sheet items write the same setting, so whichever is taken last wins.
    case kNt4PagesPerSheet:
        own.pagesPerSheet = sel;
        break;
    }
}

void BuildPrinterItems(DriverItems& tree, const InstallableOptions& options,
                       const DriverOwnSettings& own) {
    tree.Add(1, tree.Text(u"Installable Options"), DMPUB_NONE, kHeader);
    // Feature i gets kind kFeature + i, and TakePrinterItem looks it up by the same index, so both
    // sides must see the same feature list.
    auto features = InstallableFeatures();
    for (size_t i = 0; i < features.size(); ++i) {
        const InstallableFeature& feature = features[i];
        std::vector<LPWSTR> names;
        LONG selection = 0;
        auto chosen = options.find(feature.keyword);
        for (size_t option = 0; option < feature.options.size(); ++option) {
            // Each char of the option string is widened to one char16_t, which keeps plain ASCII
            // text as it is.
            names.push_back(tree.Text(
                std::u16string(feature.options[option],
                               feature.options[option] + strlen(feature.options[option]))));
            // The stored value picks the selection. A keyword that is not stored, or a value that
            // matches no option, leaves 0, the first option.
            if (chosen != options.end() && chosen->second == feature.options[option])
                selection = static_cast<LONG>(option);
        }
        AddChoice(tree, 2, feature.itemName, DMPUB_NONE, static_cast<ItemKind>(kFeature + i), names,
                  selection);
    }
    OPTITEM& memory = tree.Add(2, ResourceName(kAvailableMemoryName), DMPUB_NONE, kAvailableMemory);
    tree.Options(memory, TVOT_UDARROW, {tree.Text(u"KB"), nullptr});
    memory.Sel = own.availableMemory;
    // Ctrl-D sits at level 1 with two states and no selection set, and no Take function acts on
    // it.
    OPTITEM& ctrlD = tree.Add(1, ResourceName(kCtrlDName), DMPUB_NONE, kDriverOption);
    tree.Options(ctrlD, TVOT_2STATES, {tree.Text(u"No"), tree.Text(u"Yes")});
}

void TakePrinterItem(const OPTITEM& item, InstallableOptions& options, DriverOwnSettings& own) {
    // Memory is checked first because its kind is below kFeature and would otherwise be dropped by
    // the range test.
    if (item.UserData == kAvailableMemory) {
        own.availableMemory = item.Sel;
        return;
    }
    auto features = InstallableFeatures();
    // Headers and the other named kinds fall below kFeature, and a feature index past the list is
    // ignored. For example, UserData 0x102 selects features[2].
    if (item.UserData < kFeature || item.UserData - kFeature >= features.size())
        return;
    const InstallableFeature& feature = features[item.UserData - kFeature];
    // An out-of-range selection leaves the stored option unchanged; a valid one stores that
    // option's text under the feature's keyword.
    if (item.Sel >= 0 && static_cast<size_t>(item.Sel) < feature.options.size())
        options[feature.keyword] = feature.options[item.Sel];
}

} // namespace qdhost
