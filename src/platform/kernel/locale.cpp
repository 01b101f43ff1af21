// The locale: GetLocaleInfoW/A over a small table of the locales the machine settings may
// choose (with the user's country code as set), and the locale ids.
#include "machine.h"

#include <qd/platform.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <qd/win32_result.h>

using qd::Fail;
using namespace qd::kernel;

namespace {

// GetLocaleInfoW and GetLocaleInfoA check the buffer, then LookUp maps the LCID to a row of
// kLocales through ResolveLocale and strips the flag bits. It answers through NumericItem, or
// through TextItem, which also prints numeric items as text. Deliver copies text with its
// terminating zero or reports the size needed, and the A form first converts the text with ToAnsi.
// Every default-locale query returns UserLocale(), and that locale's country code may come from
// the user's override.
struct LocaleData {
    LCID id;
    DWORD country;
    UINT ansiCodePage;
    UINT oemCodePage;
    DWORD measure;            // 0 metric, 1 U.S.
    DWORD paperSize;          // DMPAPER value of the usual paper
    const char16_t* language; // ISO 639
    const char16_t* region;   // ISO 3166
    const char16_t* englishLanguage;
    const char16_t* englishCountry;
    const char16_t* abbreviatedLanguage;
    const char16_t* abbreviatedCountry;
    const char16_t* decimal;
    const char16_t* thousand;
    const char16_t* list;
};

// These six rows are the only locales answered; any other id fails with ERROR_INVALID_PARAMETER.
constexpr LocaleData kLocales[] = {
    {0x0409, 1, 1252, 437, 1, 1, u"en", u"US", u"English", u"United States", u"ENU", u"USA", u".",
     u",", u","},
    {0x0809, 44, 1252, 850, 0, 9, u"en", u"GB", u"English", u"United Kingdom", u"ENG", u"GBR", u".",
     u",", u","},
    {0x1009, 2, 1252, 850, 0, 1, u"en", u"CA", u"English", u"Canada", u"ENC", u"CAN", u".", u",",
     u","},
    {0x0407, 49, 1252, 850, 0, 9, u"de", u"DE", u"German", u"Germany", u"DEU", u"DEU", u",", u".",
     u";"},
    {0x040C, 33, 1252, 850, 0, 9, u"fr", u"FR", u"French", u"France", u"FRA", u"FRA", u",",
     u"\u00a0", u";"},
    {0x0411, 81, 932, 932, 0, 9, u"ja", u"JP", u"Japanese", u"Japan", u"JPN", u"JPN", u".", u",",
     u","},
};

// Matches the whole id exactly, sort bits included.
const LocaleData* FindLocale(LCID id) {
    for (auto& locale : kLocales)
        if (locale.id == id)
            return &locale;
    return nullptr;
}

// The locale a caller names: the user's and the system's default (and the neutral ones)
// mean the machine's locale.
const LocaleData* ResolveLocale(LCID id) {
    LANGID language = LANGIDFROMLCID(id);
    if (id == LOCALE_NEUTRAL || language == LANG_USER_DEFAULT || language == LANG_SYSTEM_DEFAULT)
        return FindLocale(UserLocale());
    if (id == LOCALE_INVARIANT)
        return FindLocale(0x0409);
    // Other ids are rebuilt from their language part with SORT_DEFAULT, so a different sort order
    // still finds the same row; 0x0407 with any sort gives 0x0407.
    return FindLocale(MAKELCID(language, SORT_DEFAULT));
}

std::u16string Ascii(const char* text) {
    return std::u16string(text, text + std::strlen(text));
}

// A numeric item's value; false when the item is not numeric.
bool NumericItem(const LocaleData& data, DWORD type, DWORD& number) {
    switch (type) {
    case LOCALE_ILANGUAGE:
        number = LANGIDFROMLCID(data.id);
        return true;
    case LOCALE_ICOUNTRY:
    case LOCALE_IDEFAULTCOUNTRY:
        // Only the machine's own locale takes the user's country override; other rows give the
        // table's code.
        number =
            data.id == UserLocale() ? UserCountryOverride().value_or(data.country) : data.country;
        return true;
    case LOCALE_IDEFAULTANSICODEPAGE:
        number = data.ansiCodePage;
        return true;
    case LOCALE_IDEFAULTCODEPAGE:
        number = data.oemCodePage;
        return true;
    case LOCALE_IMEASURE:
        number = data.measure;
        return true;
    case LOCALE_IPAPERSIZE:
        number = data.paperSize;
        return true;
    default:
        return false;
    }
}

// A text item; false for an item the platform does not know.
bool TextItem(const LocaleData& data, DWORD type, std::u16string& text) {
    if (DWORD number; NumericItem(data, type, number)) {
        char digits[16];
        // The language id prints as four lowercase hex digits and other numbers in decimal: 0x0809
        // gives "0809", and country 44 gives "44".
        std::snprintf(digits, sizeof digits, type == LOCALE_ILANGUAGE ? "%04x" : "%u", number);
        text = Ascii(digits);
        return true;
    }
    switch (type) {
    // There are no localized names: the native and the English language items both give the
    // English name, and likewise for the country.
    case LOCALE_SLANGUAGE:
    case LOCALE_SENGLANGUAGE:
        text = data.englishLanguage;
        return true;
    case LOCALE_SCOUNTRY:
    case LOCALE_SENGCOUNTRY:
        text = data.englishCountry;
        return true;
    case LOCALE_SABBREVLANGNAME:
        text = data.abbreviatedLanguage;
        return true;
    case LOCALE_SABBREVCTRYNAME:
        text = data.abbreviatedCountry;
        return true;
    case LOCALE_SISO639LANGNAME:
        text = data.language;
        return true;
    case LOCALE_SISO3166CTRYNAME:
        text = data.region;
        return true;
    case LOCALE_SNAME:
        // Example: "de" and "DE" give "de-DE".
        text = std::u16string(data.language) + u"-" + data.region;
        return true;
    case LOCALE_SDECIMAL:
        text = data.decimal;
        return true;
    case LOCALE_STHOUSAND:
        text = data.thousand;
        return true;
    case LOCALE_SLIST:
        text = data.list;
        return true;
    default:
        return false;
    }
}

// Looks up an item for GetLocaleInfoW/A: the text, or with LOCALE_RETURN_NUMBER the
// number; 0 with the last error set when the call fails, else 1.
int LookUp(LCID locale, DWORD type, std::u16string& text, DWORD& number, bool& asNumber) {
    // A nonzero code from LocaleQueryFailure fails every lookup with that code before the locale
    // is looked at.
    if (DWORD failure = LocaleQueryFailure())
        return Fail(failure);
    const LocaleData* data = ResolveLocale(locale);
    if (!data)
        return Fail(ERROR_INVALID_PARAMETER);
    // LOCALE_RETURN_NUMBER is read before the flags are stripped, and the other two flags are
    // accepted with no effect. An item the chosen path does not know, such as a text-only item
    // asked for as a number, fails with ERROR_INVALID_FLAGS.
    asNumber = type & LOCALE_RETURN_NUMBER;
    type &= ~(LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP | LOCALE_RETURN_NUMBER);
    if (asNumber)
        return NumericItem(*data, type, number) ? 1 : Fail(ERROR_INVALID_FLAGS);
    return TextItem(*data, type, text) ? 1 : Fail(ERROR_INVALID_FLAGS);
}

// Copies an answer with its terminating zero: its size when the caller asks for it
// (capacity 0), else 0 with ERROR_INSUFFICIENT_BUFFER when it does not fit.
template <typename Char> int Deliver(const std::basic_string<Char>& text, Char* out, int capacity) {
    // The count includes the terminating zero, so "en-US" needs 6; capacity 0 leaves out
    // untouched.
    int needed = static_cast<int>(text.size()) + 1;
    if (capacity == 0)
        return needed;
    if (capacity < needed)
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(out, text.c_str(), needed * sizeof(Char));
    return needed;
}

template <typename Char> int GetLocaleInfo(LCID locale, DWORD type, Char* out, int capacity) {
    // A null buffer is allowed only with capacity 0, which is the size query.
    if (capacity < 0 || (capacity > 0 && !out))
        return Fail(ERROR_INVALID_PARAMETER);
    std::u16string text;
    DWORD number = 0;
    bool asNumber = false;
    if (!LookUp(locale, type, text, number, asNumber))
        return 0;
    if (asNumber) {
        // The raw DWORD is copied, taking two wide characters or four ANSI ones, and the answer
        // counts those units.
        int needed = static_cast<int>(sizeof(DWORD) / sizeof(Char));
        if (capacity == 0)
            return needed;
        if (capacity < needed)
            return Fail(ERROR_INSUFFICIENT_BUFFER);
        std::memcpy(out, &number, sizeof number);
        return needed;
    }
    // The A form measures and copies the converted ANSI text, so its counts are in bytes of that
    // text.
    if constexpr (sizeof(Char) == 2)
        return Deliver(text, out, capacity);
    else
        return Deliver(qd::ToAnsi(text), out, capacity);
}

} // namespace

namespace qd::kernel {

// Takes exact ids only; default and neutral ids are not resolved here.
bool IsKnownLocale(LCID locale) {
    return FindLocale(locale) != nullptr;
}

} // namespace qd::kernel

extern "C" {

int WINAPI GetLocaleInfoW(LCID locale, DWORD type, LPWSTR data, int cchData) {
    return GetLocaleInfo(locale, type, data, cchData);
}

int WINAPI GetLocaleInfoA(LCID locale, DWORD type, LPSTR data, int cchData) {
    return GetLocaleInfo(locale, type, data, cchData);
}

// The user, system and thread locales, their language ids and the UI language are all the
// machine's one locale.
LCID WINAPI GetUserDefaultLCID(void) {
    return UserLocale();
}
LCID WINAPI GetSystemDefaultLCID(void) {
    return UserLocale();
}
LCID WINAPI GetThreadLocale(void) {
    return UserLocale();
}
LANGID WINAPI GetUserDefaultLangID(void) {
    return LANGIDFROMLCID(UserLocale());
}
LANGID WINAPI GetSystemDefaultLangID(void) {
    return LANGIDFROMLCID(UserLocale());
}
LANGID WINAPI GetUserDefaultUILanguage(void) {
    return LANGIDFROMLCID(UserLocale());
}

} // extern "C"
