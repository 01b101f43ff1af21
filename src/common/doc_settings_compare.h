// Comparison of two settings records, as the favourites code uses it to find which favourite
// the current settings still match.
#pragma once

#include "doc_settings.h"

// TRUE when every compared field of the two records is equal. Not compared: the font name
// sums, the favourite's name and kind, the reserved bytes 3225..3233, the padding, font
// table rows past the count, and user and output user sizes, form sizes and output sizes
// while the first record's paper ids give them no meaning. Neither record is changed.
BOOL SameDocSettings(const DocSettings* first, const DocSettings* second);
