// Journal lines and their checksums.
#include "journal_lines.h"

#include <cstdio>

namespace qd::machine {
namespace {

constexpr size_t kChecksumDigits = 16;

std::string Hex(uint64_t number) {
    char digits[kChecksumDigits + 1];
    // The checksum is 16 zero-padded lowercase hex digits; the buffer also holds the terminating
    // NUL.
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(number));
    return digits;
}

} // namespace

uint64_t TextHash(std::string_view text) {
    // These are the FNV-1a offset basis and prime. Each byte is XORed in and then multiplied,
    // wrapping modulo 2^64. Empty text hashes to the basis itself.
    uint64_t hash = 14695981039346656037ull;
    for (char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

std::string JournalLine(std::string_view text) {
    // The text "x" gives a 19-byte line: 16 digits, a space, "x" and a newline.
    std::string line = Hex(TextHash(text));
    line += ' ';
    line += text;
    line += '\n';
    return line;
}

bool ReadJournalLine(std::string_view journal, size_t at, std::string_view& text, size_t& next) {
    size_t end = journal.find('\n', at);
    // A line needs the 16 digits and the space before its newline; empty text gives exactly 17.
    if (end == journal.npos || end - at < kChecksumDigits + 1 ||
        journal[at + kChecksumDigits] != ' ')
        return false;
    std::string_view line =
        journal.substr(at + kChecksumDigits + 1, end - at - kChecksumDigits - 1);
    // The checksum is compared as text, so uppercase digits fail.
    if (journal.substr(at, kChecksumDigits) != Hex(TextHash(line)))
        return false;
    text = line;
    next = end + 1;
    return true;
}

std::string JournalHeader(const std::string* snapshot) {
    if (!snapshot)
        return R"({"snapshot":null})";
    return R"({"snapshot":{"bytes":)" + std::to_string(snapshot->size()) + R"(,"hash":")" +
           Hex(TextHash(*snapshot)) + R"("}})";
}

} // namespace qd::machine
