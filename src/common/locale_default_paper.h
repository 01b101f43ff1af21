// The default paper by the user's locale: Letter where the country code is 1 or 2 (United
// States, Canada), A4 elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>

// Sets DocSettingsTemplate's PaperSize by the user locale's country code and returns it. When
// `keyword` is given, "Letter" or "A4" is written into it (cut to keywordSize bytes with the
// terminator). When the locale cannot be read the template's paper stays, and the keyword is
// written only when that paper is Letter or A4.
int16_t LocaleDefaultPaper(char* keyword, size_t keywordSize);
