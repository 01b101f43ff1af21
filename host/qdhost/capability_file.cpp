/*
 * Keeps the whole capability file in memory and answers lookups on it through the qd cap reader.
 * Each query wraps the bytes in a CapImage, finds the named section and reads it as an option
 * block, a range or a run of text items. Paper and general option lookups share one template that
 * differs only in the record type it reads.
 */
#include "capability_file.h"

#include "host_error.h"

#include <atomic_file.h>
#include <source_error.h>

#include <common/cap_reader.h>
#include <common/message_tables.h>

#include <qd/platform.h>

namespace qdhost {

CapabilityFile::CapabilityFile(const std::string& hostPath) {
    try {
        bytes_ = vpdc::ReadWholeFile(hostPath);
    } catch (const vpdc::SourceError& error) {
        // Only the reader's SourceError becomes a Failure; any other exception passes through
        // unchanged.
        throw Failure(std::string("cannot read the capability file ") + error.what());
    }
}

template <typename Item>
std::vector<OptionValue> CapabilityFile::Options(const char* section) const {
    qd::CapImage image = {bytes_.data(), static_cast<uint32_t>(bytes_.size())};
    std::vector<OptionValue> options;
    uint32_t at = qd::FindCapSection(image, section);
    qd::CapOptionBlock block;
    // FindCapSection returns zero for a missing section. A missing or unreadable block gives an
    // empty list, not an error.
    if (!at || !qd::ReadCapOptionBlock(image, at, &block))
        return options;
    for (uint32_t i = 0; i < block.count; ++i) {
        uint32_t offset = 0;
        Item item;
        char keyword[qd::kCapSectionNameBytes + 1];
        // An item whose offset, record or keyword cannot be read is skipped, so the list may hold
        // fewer than block.count entries.
        if (qd::CapItemOffset(image, block, i, &offset) &&
            qd::ReadCapRecord(image, offset, &item) &&
            qd::CopyCapKeyword(image, item.keyword, keyword, sizeof keyword))
            options.push_back({keyword, item.id});
    }
    return options;
}

std::vector<OptionValue> CapabilityFile::PaperOptions(const char* section) const {
    return Options<qd::CapPaperItem>(section);
}

std::vector<OptionValue> CapabilityFile::ItemOptions(const char* section) const {
    return Options<qd::CapOptionItem>(section);
}

std::optional<ValueRange> CapabilityFile::Range(const char* section) const {
    qd::CapImage image = {bytes_.data(), static_cast<uint32_t>(bytes_.size())};
    uint32_t at = qd::FindCapSection(image, section);
    qd::CapRangeBlock range;
    if (!at || !qd::ReadCapRange(image, at, &range))
        return std::nullopt;
    return ValueRange{range.minimum, range.maximum};
}

std::optional<std::string> CapabilityFile::Text(const char* section, const char* keyword) const {
    qd::CapImage image = {bytes_.data(), static_cast<uint32_t>(bytes_.size())};
    uint32_t at = qd::FindCapSection(image, section);
    if (!at)
        return std::nullopt;
    qd::CapTextWalk walk = qd::BeginCapTexts(image, at);
    qd::CapTextItem item;
    // Returns the first item whose keyword matches and whose text copies into the buffer. The
    // buffer is one unit longer than kMessageChars.
    while (qd::NextCapText(&walk, &item)) {
        char16_t text[qd::kMessageChars + 1];
        if (qd::CapKeywordEquals(image, item.keyword, keyword) &&
            qd::CopyCapText(image, item.text, text, qd::kMessageChars + 1))
            return qd::ToUtf8(text);
    }
    return std::nullopt;
}

} // namespace qdhost
