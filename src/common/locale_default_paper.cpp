/*
 * Picks the default paper from the user locale's country code, stores it in the process-wide
 * template and reports it both as a paper code and as a keyword.
 */
#include "locale_default_paper.h"

#include "bounded_text.h"
#include "doc_settings_defaults.h"

#include <windows.h>

namespace {

// The country code of the user's locale; false when the locale cannot be read.
bool UserCountryCode(long* country) {
    WCHAR text[16];
    int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, text, ARRAYSIZE(text));
    if (length <= 0)
        return false;
    long value = 0;
    // Digits are read until the first non-digit or the terminator that the returned length
    // includes, and the value stops growing at 100000. For example, "44" gives 44 and so A4, while
    // "1" gives Letter.
    for (int i = 0; i < length && text[i] >= u'0' && text[i] <= u'9' && value < 100000; ++i)
        value = value * 10 + (text[i] - u'0');
    *country = value;
    return true;
}

const char* KeywordOf(int16_t paper) {
    if (paper == kPaperLetter)
        return "Letter";
    if (paper == kPaperA4)
        return "A4";
    return nullptr;
}

} // namespace

int16_t LocaleDefaultPaper(char* keyword, size_t keywordSize) {
    long country = 0;
    if (UserCountryCode(&country))
        DocSettingsTemplate.PaperSize = country == 1 || country == 2 ? kPaperLetter : kPaperA4;
    // Any paper other than Letter or A4 has no keyword, so the caller's buffer is then left
    // untouched.
    const char* name = KeywordOf(DocSettingsTemplate.PaperSize);
    if (keyword && name)
        CopyBoundedText(keyword, keywordSize, name, 7);
    return DocSettingsTemplate.PaperSize;
}
