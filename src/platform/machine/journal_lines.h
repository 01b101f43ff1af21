// The lines of a store's journal: a checksum of the text, a space, the text and a line end;
// and the first line's text, which names the snapshot the journal follows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qd::machine {

// FNV-1a over the bytes, 64 bits.
uint64_t TextHash(std::string_view text);

// A journal line of a text that holds no line end.
std::string JournalLine(std::string_view text);

// The text of the line that starts at `at` when it is whole and its checksum holds; `next`
// receives where the following line starts. False for a line cut short or damaged.
bool ReadJournalLine(std::string_view journal, size_t at, std::string_view& text, size_t& next);

// The first line's text for a journal that follows this snapshot, or follows none (null).
std::string JournalHeader(const std::string* snapshot);

} // namespace qd::machine
