// The values of the constrained features in the records of one check: a row's field is found
// in the records bound for that check, and read and written at the row's width.
#pragma once

#include "feature_table.h"
#include "page_records.h"

// The records that one check works on; they are bound anew for every check.
using FeatureBinding = PageRecords;

// Binds the records of the page window for a check and makes the "Duplex" entry of the
// binding corner the available one. FALSE when the page has no records.
BOOL BindFeatureSettings(HWND page, FeatureBinding* binding);

// The row's field in the bound records; nullptr for a row without a field or a width the
// accessors do not know.
BYTE* GetFeatureSetting(const FeatureRow& row, const FeatureBinding& binding);

// The field's value by the row's width code: bytes and words zero- or sign-extended as the
// code says, 32-bit codes whole; 0 for any other code.
int32_t LoadFeatureValue(const BYTE* field, const FeatureRow& row);
// Writes the low byte, the low 16 bits or all 32 bits of the value by the row's width code;
// nothing for any other code.
void StoreFeatureValue(const FeatureRow& row, BYTE* field, int32_t value);
