// The loader's check of a library file against its own headers.
#include "image_check.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace qd::kernel {
namespace {

using Header = ElfW(Ehdr);
using Segment = ElfW(Phdr);
using Section = ElfW(Shdr);

// IsWholeImage reads the ELF header at offset 0 and requires the magic, this build's class and
// byte order, and a shared-object type. It then checks that the program header table, each
// segment's file bytes, the section table and each section's bytes all lie inside the file. Every
// check stops at the first failure, and ImageFile bounds every read by the size found when the
// file was opened.
constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kByteOrder =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// An open file and its size, read at given places.
class ImageFile {
public:
    // size_ stays 0 when the file cannot be opened or is not a regular file, so every Read then
    // fails.
    explicit ImageFile(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat info;
        if (fd_ >= 0 && fstat(fd_, &info) == 0 && S_ISREG(info.st_mode))
            size_ = static_cast<uint64_t>(info.st_size);
    }
    ~ImageFile() {
        if (fd_ >= 0)
            close(fd_);
    }
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    // Whether `count` items of `item` bytes from `offset` lie within the file.
    bool Holds(uint64_t offset, uint64_t count, uint64_t item) const {
        // A count times item size that would overflow 64 bits is refused.
        if (item != 0 && count > UINT64_MAX / item)
            return false;
        uint64_t bytes = count * item;
        // Comparing against size_ - offset avoids overflowing offset + bytes; offset 10 with 20
        // bytes in a 25-byte file fails, as 20 > 15.
        return offset <= size_ && bytes <= size_ - offset;
    }

    template <typename T> bool Read(uint64_t offset, T& out) const {
        return Holds(offset, 1, sizeof out) &&
               pread(fd_, &out, sizeof out, static_cast<off_t>(offset)) ==
                   static_cast<ssize_t>(sizeof out);
    }

private:
    int fd_;
    uint64_t size_ = 0;
};

bool IsThisMachine(const Header& header) {
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
           header.e_ident[EI_CLASS] == kClass && header.e_ident[EI_DATA] == kByteOrder &&
           header.e_type == ET_DYN;
}

bool SegmentsAreWhole(const ImageFile& file, const Header& header) {
    if (header.e_phentsize != sizeof(Segment) ||
        !file.Holds(header.e_phoff, header.e_phnum, sizeof(Segment)))
        return false;
    for (uint64_t i = 0; i < header.e_phnum; ++i) {
        Segment segment;
        if (!file.Read(header.e_phoff + i * sizeof(Segment), segment) ||
            !file.Holds(segment.p_offset, segment.p_filesz, 1))
            return false;
    }
    return true;
}

bool SectionsAreWhole(const ImageFile& file, const Header& header) {
    // A file without a section table passes this check.
    if (header.e_shoff == 0)
        return true;
    if (header.e_shentsize != sizeof(Section))
        return false;
    // With many sections the count is kept in the first section's size.
    uint64_t count = header.e_shnum;
    Section section;
    if (count == 0) {
        if (!file.Read(header.e_shoff, section))
            return false;
        count = section.sh_size;
    }
    if (!file.Holds(header.e_shoff, count, sizeof(Section)))
        return false;
    for (uint64_t i = 0; i < count; ++i) {
        if (!file.Read(header.e_shoff + i * sizeof(Section), section))
            return false;
        // SHT_NOBITS sections take no bytes of the file, so their offset and size are not checked.
        if (section.sh_type != SHT_NOBITS && !file.Holds(section.sh_offset, section.sh_size, 1))
            return false;
    }
    return true;
}

} // namespace

bool IsWholeImage(const std::string& hostPath) {
    ImageFile file(hostPath);
    Header header;
    return file.Read(0, header) && IsThisMachine(header) && SegmentsAreWhole(file, header) &&
           SectionsAreWhole(file, header);
}

} // namespace qd::kernel
