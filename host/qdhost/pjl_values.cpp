/*
 * Checks the texts a job's PJL header carries against the printer's rules before any job is made.
 * CheckPjlText tests one field by its rule kind, then its length in bytes of the system code page.
 * CheckJobIdentities tests that the chosen retention or authentication has the identity it needs,
 * and CheckQuotedName refuses names the header could not quote. Each refusal throws UsageError.
 * Its text comes from the capability file's MessageStr entries when all the needed ones are there,
 * otherwise from a built-in fallback.
 */
#include "pjl_values.h"

#include "display_text.h"
#include "host_error.h"

#include <qd/platform.h>

#include <algorithm>

namespace qdhost {
namespace {

// Leading zeros count toward the limit: "000000001" passes, but a ten-digit "0000000001" is
// refused though its value is 1.
constexpr size_t kMostBoxDigits = 9;

// C0 controls, DEL and the C1 range 0x80 to 0x9F; everything from 0xA0 up passes.
bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// The printer's message, two of its texts joined into one line as its dialogs show them one
// under the other; the fallback when its capability file lacks them.
std::string PrinterMessage(const CapabilityFile& capabilities, const char* first,
                           const char* second, const std::string& fallback) {
    std::optional<std::string> one = capabilities.Text("MessageStr", first);
    // A null `second` counts as present and empty, so only `first` must be in the file; with both
    // present they are joined by one space.
    std::optional<std::string> two = second ? capabilities.Text("MessageStr", second) : "";
    if (!one || !two)
        return fallback;
    return two->empty() ? *one : *one + " " + *two;
}

std::string Quoted(const std::string& text) {
    return "\"" + PrintableText(qd::ToUtf16(text)) + "\"";
}

// Requiring a non-zero digit refuses "0" and "000"; with at most nine digits the value then lies
// in 1 to 999999999.
bool IsBoxNumber(const std::string& text) {
    return !text.empty() && text.size() <= kMostBoxDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           text.find_first_not_of('0') != std::string::npos;
}

bool IsDeviceText(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= 0x20 && c <= 0x7E && c != '+' && c != '"'; });
}

bool IsNameText(const std::string& text) {
    std::u16string wide = qd::ToUtf16(text);
    return std::none_of(wide.begin(), wide.end(),
                        [](char16_t c) { return c == u'+' || c == u'"' || IsControl(c); });
}

} // namespace

void CheckPjlText(const std::string& field, PjlTextRule rule, const std::string& text, bool secret,
                  const CapabilityFile& capabilities) {
    // Only the Device and Name messages use `given`; the BoxNumber message always quotes the text.
    std::string given = secret ? "" : ", not " + Quoted(text);
    switch (rule.kind) {
    case PjlText::Free:
        break;
    case PjlText::BoxNumber:
        if (!IsBoxNumber(text))
            throw UsageError(
                field + " " + Quoted(text) + ": " +
                PrinterMessage(capabilities, "Msg20", nullptr,
                               "The box number must be a number from 1 to 999999999."));
        break;
    case PjlText::Device:
        if (!IsDeviceText(text))
            throw UsageError(field + " takes printable ASCII characters but + and \"" + given);
        break;
    case PjlText::Name:
        if (!IsNameText(text))
            throw UsageError(field + " cannot hold + or \" or a control character" + given);
        break;
    }
    // The limit counts bytes after conversion to the system code page, not UTF-8 bytes: "é" is 2
    // bytes in UTF-8 but 1 in a single-byte code page such as 1252. A mostBytes of 0 skips the
    // check.
    size_t bytes = qd::ToAnsi(qd::ToUtf16(text)).size();
    if (rule.mostBytes && bytes > rule.mostBytes)
        throw UsageError(field + " holds at most " + std::to_string(rule.mostBytes) +
                         " bytes, not " + std::to_string(bytes));
}

void CheckJobIdentities(const DocSettings& record, const CapabilityFile& capabilities) {
    // Retention 1 is a stored job and 2 a held job, both needing a box number; 3 is a secured job
    // needing an ID. The text fields are arrays, so a zero first byte means empty.
    bool boxed = record.JobRetention == 1 || record.JobRetention == 2;
    if (boxed && !record.BoxNumber[0])
        throw UsageError(record.JobRetention == 1
                             ? PrinterMessage(capabilities, "Msg08", "Msg09",
                                              "A stored job needs a box number (BoxNumber).")
                             : PrinterMessage(capabilities, "Msg10", "Msg11",
                                              "A held job needs a box number (BoxNumber)."));
    if (record.JobRetention == 3 && !record.SecuredJobId[0])
        throw UsageError(PrinterMessage(capabilities, "Msg06", "Msg07",
                                        "A secured job needs an ID (SecuredJobId)."));
    // A user name is required only when authentication is on and UserKind is 1.
    if (record.Authentication && record.UserKind == 1 && !record.UserName[0])
        throw UsageError(PrinterMessage(capabilities, "Msg12", "Msg13",
                                        "A recipient user needs a user name (UserName)."));
}

void CheckQuotedName(const std::string& what, const std::string& name) {
    std::u16string wide = qd::ToUtf16(name);
    // Unlike a Name text, '+' is allowed here; only what would end or break the quoted header
    // value is refused.
    if (std::any_of(wide.begin(), wide.end(), [](char16_t c) { return c == u'"' || IsControl(c); }))
        throw UsageError(what + " " + Quoted(name) +
                         " cannot hold a double quote or a control character: the job's PJL "
                         "header quotes it");
}

} // namespace qdhost
