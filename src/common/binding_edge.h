// The effective binding edge of a record, with "auto" resolved from paper, orientation and
// N-up, and the binding corner code that follows from it.
#pragma once

#include "doc_settings.h"

// Returns the edge: 1 left, 2 top, 3 right (or a stored edge beyond those, unchanged). When
// `corner` is given and points to 0 or more, that value is the requested edge instead of the
// record's BindingEdge; when given, it receives the corner code 0..7 on return.
int ResolveBindingEdge(const DocSettings* record, int* corner);
