/*
 * Fills the block DrawPrinterView takes to draw the printer figure. The model, input and duplex
 * options come from the device options. Installed-option rows whose value matches the device's
 * current one set memory, hard disk and duplex. The output option combines the output unit with
 * the kits. For a document page, the paper source and output tray chosen by the settings are
 * added, each 0 when the device lacks the cabinet or unit that tray needs.
 */
#include "printer_figure.h"

#include "settings/installed_option_tables.h"
#include "settings/option_tables.h"

#include <cstring>

namespace {

struct KeywordCode {
    const char* keyword;
    int code;
};

constexpr KeywordCode kMemorySizes[] = {{"128MB", 128}, {"192MB", 192}, {"256MB", 256},
                                        {"384MB", 384}, {"512MB", 512}, {"640MB", 640},
                                        {"768MB", 768}, {"896MB", 896}, {"1024MB", 1024}};
constexpr KeywordCode kPaperSources[] = {{"InTray1", 1}, {"InTray2", 2},    {"InTray3", 3},
                                         {"InTray4", 4}, {"InTrayLCT", 10}, {"InTrayManual", 64}};
constexpr KeywordCode kOutputTrays[] = {
    {"OutTray1", 1},    {"OutTray2", 2},    {"OutTray3", 3}, {"OutTrayElevate", 10},
    {"OutTray1_5", 12}, {"OutTray2_6", 13}, {"OutBin1", 14}, {"OutBin2", 15},
    {"OutBin3", 16},    {"OutBin4", 17}};
constexpr BYTE kFoldTray = 11;

template <size_t N>
const KeywordCode* FindCode(const KeywordCode (&codes)[N], const char* keyword) {
    for (const KeywordCode& code : codes)
        if (SameKeyword(code.keyword, keyword))
            return &code;
    return nullptr;
}

template <size_t N> int CodeOf(const KeywordCode (&codes)[N], const char* keyword) {
    const KeywordCode* code = FindCode(codes, keyword);
    return code ? code->code : 0;
}

void ApplyInstalledOption(const char* row, const InstalledOptionRow& option,
                          const DeviceOptions& options, PrinterFigureParams* block) {
    // Only the row whose value equals the device's current setting counts; its keyword fills the
    // block.
    if (SameKeyword(row, "OpMemory") && option.value == options.OpMemory) {
        if (const KeywordCode* size = FindCode(kMemorySizes, option.keyword))
            block->MemorySize = static_cast<WORD>(size->code);
    } else if (SameKeyword(row, "OpHDD") && option.value == options.OpHDD) {
        if (SameKeyword(option.keyword, "DisOpHDD") || SameKeyword(option.keyword, "EnaOpHDD"))
            block->HardDisk = SameKeyword(option.keyword, "EnaOpHDD") ? 1 : 0;
    } else if (SameKeyword(row, "OpDuplex") && option.value == options.OpDuplex) {
        if (SameKeyword(option.keyword, "DisOpDuplex") ||
            SameKeyword(option.keyword, "EnaOpDuplex"))
            block->DuplexUnit = SameKeyword(option.keyword, "EnaOpDuplex") ? 1 : 0;
    }
}

void ApplyInstalledOptions(const DeviceOptions& options, PrinterFigureParams* block) {
    // Both tables end at a row whose name starts with a zero character; rows without a nested
    // table are skipped.
    for (const DeviceOptionRow* row = DeviceOptionTable.rows; row->name[0]; ++row) {
        if (!row->table)
            continue;
        for (const InstalledOptionRow* option = row->table->rows; option->name[0]; ++option)
            ApplyInstalledOption(row->keyword, *option, options, block);
    }
}

BYTE OutputOption(const DeviceOptions& options, BYTE outTrayClass) {
    // OpOutTray 1 with an odd OutTrayClass gives 4, so the kits add up: the mail-bin kit makes 6
    // and both kits make 10; OpOutTray 2 with an even class returns 2 at once.
    int v = options.OpOutTray + ((outTrayClass & 1) && options.OpOutTray > 0 ? 3 : 0);
    if (v < 4)
        return static_cast<BYTE>(options.OpOutTray);
    v += options.OpMailBinKit == 1 ? 2 : 0;
    v += options.OpSaddleKit == 1 ? 4 : 0;
    return static_cast<BYTE>(v);
}

template <typename Table> const char* KeywordOfId(const Table& table, int32_t id) {
    int index = FindRowById(table, id);
    return index < 0 ? "" : table.rows[index].keyword;
}

BYTE PaperSource(const DocSettings& settings, const DeviceOptions& options) {
    int source = CodeOf(kPaperSources, KeywordOfId(TrayTable, settings.InTray));
    uint16_t cabinet = options.OpInTray;
    // Trays 3, 4 and LCT need a matching cabinet, otherwise 0; for example, InTray4 with OpInTray
    // 1 gives 0.
    if ((source == 3 && cabinet != 1 && cabinet != 2) || (source == 4 && cabinet != 2) ||
        (source == 10 && cabinet != 3))
        return 0;
    return static_cast<BYTE>(source);
}

BYTE OutputTray(const DocSettings& settings, const DeviceOptions& options) {
    // Folding overrides the chosen tray.
    if (settings.Fold)
        return kFoldTray;
    int tray = CodeOf(kOutputTrays, KeywordOfId(OutTrayTable, settings.OutTray));
    uint16_t unit = options.OpOutTray;
    if ((tray == 1 || tray == 10) && unit != 1 && unit != 2)
        return 0;
    if (tray == 3 && unit != 2)
        return 0;
    return static_cast<BYTE>(tray);
}

} // namespace

void BuildPrinterFigureParams(BYTE documentFlag, const PageContext* context,
                              PrinterFigureParams* block) {
    const DeviceOptions* options = GetDeviceOptions(context);
    if (!options || !block)
        return;
    // Zeroed first, so fields a path skips stay 0, such as the paper source and output tray of a
    // printer page.
    std::memset(block, 0, sizeof *block);
    block->Model = static_cast<BYTE>(options->PrnModel);
    block->InputOption = static_cast<BYTE>(options->OpInTray);
    // The installed-option rows may overwrite this.
    block->DuplexUnit = static_cast<BYTE>(options->OpDuplex);
    // Taken from DefaultDeviceOptions and set before OutputOption, which reads it.
    block->OutTrayClass = static_cast<BYTE>(DefaultDeviceOptions.OutTrayClass);
    ApplyInstalledOptions(*options, block);
    block->OutputOption = OutputOption(*options, block->OutTrayClass);
    block->DocumentFlag = documentFlag;
    const DocSettings* settings = GetDocSettings(context);
    if (documentFlag == 0 || !settings)
        return;
    block->PaperSource = PaperSource(*settings, *options);
    block->OutputTray = OutputTray(*settings, *options);
}
