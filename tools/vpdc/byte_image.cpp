/*
 * Grows the file image only through Reserve, which appends zeros. Keywords and texts are
 * remembered in their maps, so a repeated string returns the offset of its first copy.
 */
#include "byte_image.h"

#include <limits>
#include <stdexcept>

namespace vpdc {

uint32_t ByteImage::Reserve(size_t count) {
    // Written as a subtraction so that the test itself cannot overflow; every offset then fits in
    // 32 bits.
    if (count > std::numeric_limits<uint32_t>::max() - bytes_.size())
        throw std::length_error("the file would pass 4 GiB");
    uint32_t offset = size();
    bytes_.resize(bytes_.size() + count);
    return offset;
}

uint32_t ByteImage::Keyword(const std::string& keyword) {
    auto found = keywords_.find(keyword);
    if (found != keywords_.end())
        return found->second;
    uint32_t offset = Reserve(keyword.size() + 1);
    memcpy(bytes_.data() + offset, keyword.data(), keyword.size());
    keywords_.emplace(keyword, offset);
    return offset;
}

uint32_t ByteImage::Text(const std::u16string& text) {
    auto found = texts_.find(text);
    if (found != texts_.end())
        return found->second;
    // Texts start on an even offset, after one padding byte if needed. Each code unit goes low
    // byte first, and the zero terminator comes from Reserve.
    if (size() % 2)
        Reserve(1);
    uint32_t offset = Reserve(2 * (text.size() + 1));
    for (size_t i = 0; i < text.size(); ++i) {
        bytes_[offset + 2 * i] = static_cast<unsigned char>(text[i] & 0xFF);
        bytes_[offset + 2 * i + 1] = static_cast<unsigned char>(text[i] >> 8);
    }
    texts_.emplace(text, offset);
    return offset;
}

} // namespace vpdc
