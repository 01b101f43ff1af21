// The font of the watermark preview: the display's font of a face, and the face the preview
// draws a watermark face with.
#pragma once

#include <windows.h>

// The LOGFONT of the first font family of the display whose face is exactly `face`; the
// stock GUI font's when no family has it or the display cannot be asked.
void FindFontByFace(const WCHAR* face, LOGFONTW* font);
// Puts the watermark face into the font, as the display shows it: "Courier" as "Courier
// New", "Times" as "Times New Roman" and the two Japanese printer faces as their screen
// faces; the three western outline faces take the ANSI character set.
void SetPreviewFace(LOGFONTW* font, const WCHAR* face);
