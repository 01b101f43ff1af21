// The font choices of the settings record as the font settings dialog's Default button puts
// them back.
#pragma once

#include <common/doc_settings.h>

// Copies the TrueType handling, the download format and the substitution pairs of the
// defaults (each pair whole: TrueType name, printer font id, printer name and name sum; no
// more pairs than the table holds).
void CopyFontDefaults(DocSettings& settings, const DocSettings& defaults);
