/*
 * Reads and writes a feature's value in the records bound for one check. BindFeatureSettings binds
 * the page's records and picks the available "Duplex" entry. GetFeatureSetting then finds the
 * row's bytes by record, offset and width, checking bounds. LoadFeatureValue and StoreFeatureValue
 * convert between those bytes and an int32.
 */
#include "feature_values.h"

#include "hint_helpers.h"

#include <cstring>

namespace {

// Bytes of a field by its width code; 0 for a code the accessors do not know.
size_t FieldBytes(int32_t width) {
    switch (width) {
    case kWidthByte:
    case kWidthSignedByte:
        return 1;
    case kWidthShort:
    case kWidthWord:
    case kWidthWordToo:
        return 2;
    case 1:
    case 2:
    case 3:
    case 7:
    case 8:
        return 4;
    }
    return 0;
}

// Example: the photo color-match row has a simpleOffset, so while QualityAdjustMode is 0 it reads
// ColorMatch_Simple.
size_t FieldOffset(const FeatureField& field, const DocSettings& settings) {
    if (field.simpleOffset && settings.QualityAdjustMode == 0)
        return field.simpleOffset;
    return field.offset;
}

} // namespace

// The duplex choice reads BindingCorner from the bound settings, so binding must succeed first.
BOOL BindFeatureSettings(HWND page, FeatureBinding* binding) {
    if (!ReadPageRecords(page, binding))
        return FALSE;
    SelectDuplexKeywordRow(DoubleSidesTable, binding->settings->BindingCorner);
    return TRUE;
}

BYTE* GetFeatureSetting(const FeatureRow& row, const FeatureBinding& binding) {
    size_t bytes = FieldBytes(row.field.width);
    if (bytes == 0)
        return nullptr;
    if (row.field.record == FeatureRecord::Settings && binding.settings) {
        size_t offset = FieldOffset(row.field, *binding.settings);
        // The whole field must lie inside the record; otherwise the options record is tried and
        // nullptr follows.
        if (offset + bytes <= sizeof(DocSettings))
            return reinterpret_cast<BYTE*>(binding.settings) + offset;
    }
    // The options record ignores simpleOffset.
    if (row.field.record == FeatureRecord::Options && binding.options &&
        row.field.offset + bytes <= sizeof(DeviceOptions))
        return reinterpret_cast<BYTE*>(binding.options) + row.field.offset;
    return nullptr;
}

int32_t LoadFeatureValue(const BYTE* field, const FeatureRow& row) {
    switch (row.field.width) {
    case kWidthByte:
        return field[0];
    case kWidthSignedByte:
        // A byte of 0xFF loads as 255 for kWidthByte and as -1 for kWidthSignedByte.
        return static_cast<int8_t>(field[0]);
    }
    size_t bytes = FieldBytes(row.field.width);
    if (bytes == 2) {
        uint16_t word;
        // memcpy reads the packed field whatever its alignment.
        memcpy(&word, field, sizeof word);
        // 0xFFFF loads as -1 for kWidthShort and as 65535 for the two unsigned word codes.
        return row.field.width == kWidthShort ? static_cast<int16_t>(word) : word;
    }
    int32_t value = 0;
    if (bytes == 4)
        memcpy(&value, field, sizeof value);
    return value;
}

// Higher bits are dropped: storing 300 into a byte field leaves 44.
void StoreFeatureValue(const FeatureRow& row, BYTE* field, int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    size_t bytes = FieldBytes(row.field.width);
    if (bytes == 1)
        field[0] = static_cast<BYTE>(bits);
    if (bytes == 2) {
        uint16_t word = static_cast<uint16_t>(bits);
        memcpy(field, &word, sizeof word);
    }
    if (bytes == 4)
        memcpy(field, &bits, sizeof bits);
}
