// A growing little-endian image of a file, with pools that store each distinct keyword and
// text once.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace vpdc {

class ByteImage {
public:
    uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }
    const std::vector<unsigned char>& bytes() const { return bytes_; }

    // Appends `count` zero bytes and returns their offset.
    uint32_t Reserve(size_t count);
    template <typename Record> void Put(uint32_t offset, const Record& record) {
        memcpy(bytes_.data() + offset, &record, sizeof record);
    }
    template <typename Record> uint32_t Append(const Record& record) {
        uint32_t offset = Reserve(sizeof record);
        Put(offset, record);
        return offset;
    }
    // The offset of the keyword or text, stored with its terminator on first use.
    uint32_t Keyword(const std::string& keyword);
    uint32_t Text(const std::u16string& text);

private:
    std::vector<unsigned char> bytes_;
    std::map<std::string, uint32_t> keywords_;
    std::map<std::u16string, uint32_t> texts_;
};

} // namespace vpdc
