// The page size of the feature block: the record's output paper (or, for the document's own
// size, its paper) found in the module's paper table, half sizes, custom sizes and the
// fallbacks when the table lacks the paper.
#pragma once

#include "common/doc_settings.h"

#include <windows.h>

#include <cstdint>

struct FeaturePageSize {
    int32_t width;  // points
    int32_t length; // points
    bool custom;    // sent with the device's custom size procedure
    bool wide;      // a paper with narrow margins
};

FeaturePageSize ResolveFeaturePageSize(const DocSettings& settings, const DEVMODEW& devmode);
