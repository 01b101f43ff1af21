/*
 * Answers DC_ queries for Prc_DeviceCapabilities: Answer routes each index to a helper that reads
 * the settings record, the tray or media table, or the template record. The list helpers share one
 * convention: they return the entry count and fill fixed-width entries only when the output is
 * non-null, with names in slots of 24 or 64 characters. Indexes that no case handles give -1.
 */
#include "device_capabilities.h"

#include "devmode_fields.h"
#include "option_tables.h"
#include "paper_ids.h"
#include "paper_lookup.h"

#include <common/bounded_text.h>
#include <common/doc_settings_defaults.h>

namespace {

constexpr size_t kBinNameChars = 24;
constexpr size_t kPaperNameChars = 64;
// -1 tells the caller that the capability is not offered.
constexpr LONG kNotOffered = -1;

void WritePair(void* output, LONG x, LONG y) {
    // A null output gets no write, but the caller still returns the pair packed in the result.
    if (auto* pair = static_cast<POINT*>(output))
        *pair = POINT{x, y};
}

LONG Papers(const DocSettings& record, WORD* ids) {
    size_t count = PaperCount(record);
    for (size_t i = 0; ids && i < count; ++i)
        ids[i] = static_cast<WORD>(PaperIdByIndex(record, static_cast<int>(i)));
    return static_cast<LONG>(count);
}

// Sizes of every paper, worked out on a copy of the record and of the user-size memory so
// that the query changes neither.
LONG PaperSizes(const DocSettings& record, POINT* sizes) {
    size_t count = PaperCount(record);
    DocSettings copy = record;
    UserSizeMemory memory = SavedUserSize;
    for (size_t i = 0; sizes && i < count; ++i) {
        PaperSize size = GetPaperSizeByIndex(copy, static_cast<int>(i), memory);
        sizes[i] = POINT{size.width, size.length};
    }
    return static_cast<LONG>(count);
}

LONG PaperNames(const DocSettings& record, WCHAR* names) {
    size_t count = PaperCount(record);
    for (size_t i = 0; names && i < count; ++i)
        GetPaperNameByIndex(record, static_cast<int>(i), names + i * kPaperNameChars,
                            kPaperNameChars);
    return static_cast<LONG>(count);
}

// The ids of a tray or media table, 16 or 32 bits each.
template <typename Id, typename Table> LONG OptionIds(const Table& table, Id* ids) {
    size_t count = table.Count();
    for (size_t i = 0; ids && i < count; ++i)
        ids[i] = static_cast<Id>(table.rows[i].id);
    return static_cast<LONG>(count);
}

template <typename Table> LONG OptionNames(const Table& table, WCHAR* names, size_t chars) {
    size_t count = table.Count();
    for (size_t i = 0; names && i < count; ++i)
        CopyBoundedText(names + i * chars, chars, table.rows[i].name, kNameChars);
    return static_cast<LONG>(count);
}

// FontSubstitute 0 reports substitution with device fonts, 1 reports downloading, and any other
// value reports neither.
LONG TrueTypeAnswer(const DocSettings& record) {
    if (record.FontSubstitute == 0)
        return DCTT_SUBDEV;
    return record.FontSubstitute == 1 ? DCTT_DOWNLOAD : 0;
}

LONG DevModeHeaderAnswer(const DEVMODEW* dm, WORD index) {
    switch (index) {
    case DC_FIELDS:
        // dmFields is read only when the DEVMODE is large enough to hold it; otherwise the answer
        // is 0.
        return DEVMODE_HAS(dm, dmFields) ? static_cast<LONG>(dm->dmFields) : 0;
    case DC_SIZE:
        return dm->dmSize;
    case DC_EXTRA:
        return dm->dmDriverExtra;
    case DC_VERSION:
        return dm->dmSpecVersion;
    default:
        // Only DC_DRIVER reaches this case, because Answer sends just these five indexes here.
        return dm->dmDriverVersion;
    }
}

LONG Answer(const DEVMODEW* dm, const DocSettings& record, WORD index, void* output) {
    switch (index) {
    case DC_FIELDS:
    case DC_SIZE:
    case DC_EXTRA:
    case DC_VERSION:
    case DC_DRIVER:
        return DevModeHeaderAnswer(dm, index);
    case DC_PAPERS:
        return Papers(record, static_cast<WORD*>(output));
    case DC_PAPERSIZE:
        return PaperSizes(record, static_cast<POINT*>(output));
    case DC_MINEXTENT:
        WritePair(output, 1000, 1000);
        // MAKELONG puts the width in the low word and the length in the high word, both in the
        // tenths of a millimetre that the DEVMODE paper fields use.
        return MAKELONG(1000, 1000);
    case DC_MAXEXTENT:
        WritePair(output, 2100, 2970);
        return MAKELONG(2100, 2970);
    case DC_BINS:
        return OptionIds(TrayTable, static_cast<WORD*>(output));
    case DC_BINNAMES:
        return OptionNames(TrayTable, static_cast<WCHAR*>(output), kBinNameChars);
    case DC_ENUMRESOLUTIONS:
        // Only the template's resolution is offered, which is why the count is 1.
        WritePair(output, DocSettingsTemplate.ResolutionX, DocSettingsTemplate.ResolutionY);
        return 1;
    case DC_TRUETYPE:
        return TrueTypeAnswer(record);
    case DC_PAPERNAMES:
    case DC_MEDIAREADY:
        // DC_MEDIAREADY answers with the same 64-character paper names as DC_PAPERNAMES.
        return PaperNames(record, static_cast<WCHAR*>(output));
    case DC_ORIENTATION:
        // The landscape rotation in degrees: 90 when LandscapeRotation is 0, otherwise 270.
        return record.LandscapeRotation == 0 ? 90 : 270;
    case DC_COPIES:
        return CopiesLimit.maximum;
    case DC_DUPLEX:
    case DC_COLORDEVICE:
        return 1;
    case DC_COLLATE:
    case DC_STAPLE:
        return 0;
    case DC_MEDIATYPENAMES:
        return OptionNames(MediaTable, static_cast<WCHAR*>(output), kPaperNameChars);
    case DC_MEDIATYPES:
        // Media ids are written as 32-bit values, while bin ids above are 16-bit.
        return OptionIds(MediaTable, static_cast<DWORD*>(output));
    default:
        return kNotOffered;
    }
}

} // namespace

QD_EXPORT LONG WINAPI Prc_DeviceCapabilities(const DEVMODEW* devmode, const DocSettings* record,
                                             void*, DWORD index, void* output) {
    if (!devmode || !record)
        return kNotOffered;
    // Only the low word of the index is used to pick the answer.
    return Answer(devmode, *record, LOWORD(index), output);
}
