/*
 * Reads .res entry headers and classic dialog templates through Cursor, a bounds-checked reader
 * over one byte range. A Cursor failure sticks: once a read or skip runs past the end, ok_ stays
 * false and every later read gives zero, so callers read a whole run of fields and check ok()
 * once. ReadResourceKeys walks entries one after another, using each header's sizes to jump to the
 * next. ReadDialogTemplate reads the header and then each item from a 4-byte boundary. ClassName
 * turns an item's class field into text.
 */
#include "resource_reader.h"

#include <qd/platform.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace qdtest {
namespace {

constexpr DWORD kSetFont = 0x40; // DS_SETFONT: the header ends with a point size and face

// Little-endian reads inside [data, data + size); a read past the end fails the cursor.
class Cursor {
public:
    Cursor(const BYTE* data, size_t size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }
    size_t position() const { return pos_; }
    bool atEnd() const { return pos_ >= size_; }

    WORD Word() { return Read<WORD>(); }
    DWORD Dword() { return Read<DWORD>(); }
    short Short() { return Read<short>(); }

    // Stops at a zero word or at a failed read; a string cut off by the end gives the characters
    // read so far, and the cursor is failed.
    std::u16string String() {
        std::u16string text;
        for (WORD c = Word(); ok_ && c != 0; c = Word())
            text += static_cast<char16_t>(c);
        return text;
    }

    // 0xFFFF introduces an ordinal word; 0 leaves both name and ordinal empty; any other word is
    // the first character of a name.
    NameOrOrdinal NameOrOrd() {
        NameOrOrdinal field;
        WORD first = Word();
        if (first == 0xFFFF) {
            field.ordinal = Word();
        } else if (first != 0) {
            field.name = static_cast<char16_t>(first);
            field.name += String();
        }
        return field;
    }

    // Compares against the room left rather than computing pos_ + count, so a huge count cannot
    // wrap around.
    void Skip(size_t count) {
        if (count > size_ - pos_) {
            ok_ = false;
            pos_ = size_;
        } else {
            pos_ += count;
        }
    }

    // Moves to the next 32-bit boundary, counted from the start of the data.
    void Align4() { Skip(std::min((4 - pos_ % 4) % 4, size_ - pos_)); }

private:
    // memcpy reads at any alignment; on failure the value stays zero-initialised and pos_ does not
    // move.
    template <typename T> T Read() {
        T value{};
        if (!ok_ || sizeof(T) > size_ - pos_) {
            ok_ = false;
            return value;
        }
        std::memcpy(&value, data_ + pos_, sizeof(T));
        pos_ += sizeof(T);
        return value;
    }

    const BYTE* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

DialogRect ReadRect(Cursor& in) {
    DialogRect rect;
    rect.x = in.Short();
    rect.y = in.Short();
    rect.cx = in.Short();
    rect.cy = in.Short();
    return rect;
}

DialogItem ReadItem(Cursor& in) {
    DialogItem item;
    item.style = in.Dword();
    item.exStyle = in.Dword();
    item.rect = ReadRect(in);
    item.id = in.Word();
    item.windowClass = in.NameOrOrd();
    item.text = in.NameOrOrd();
    item.extraBytes = in.Word();
    in.Skip(item.extraBytes);
    return item;
}

} // namespace

// An entry whose header fields run past its stated header size, or whose data run past the end,
// makes the whole result nullopt.
std::optional<std::vector<ResourceKey>> ReadResourceKeys(const BYTE* data, size_t size) {
    std::vector<ResourceKey> keys;
    Cursor in(data, size);
    while (in.ok() && !in.atEnd()) {
        size_t start = in.position();
        DWORD dataSize = in.Dword();
        DWORD headerSize = in.Dword();
        ResourceKey key;
        key.type = in.NameOrOrd();
        key.name = in.NameOrOrd();
        in.Align4();
        in.Dword(); // data version
        in.Word();  // memory flags
        key.language = in.Word();
        size_t headerEnd = start + headerSize;
        if (!in.ok() || in.position() > headerEnd)
            return std::nullopt;
        // Example: headerSize 32 with the language read ending at start + 32 skips just dataSize;
        // ending at start + 28 also skips the 4 unread header bytes.
        in.Skip(headerEnd - in.position() + dataSize);
        in.Align4();
        if (!in.ok())
            return std::nullopt;
        // Drops entries with type ordinal 0. An entry whose type is a name has no ordinal, which
        // compares unequal to 0, so it is kept.
        if (key.type.ordinal != WORD(0))
            keys.push_back(key);
    }
    return keys;
}

std::optional<DialogTemplate> ReadDialogTemplate(const BYTE* data, size_t size) {
    Cursor in(data, size);
    DialogTemplate dialog;
    dialog.style = in.Dword();
    // A low word of 1 with a high word of 0xFFFF is the extended template's version and signature.
    if (LOWORD(dialog.style) == 1 && HIWORD(dialog.style) == 0xFFFF)
        return std::nullopt;
    dialog.exStyle = in.Dword();
    // The item count comes before the rectangle in this layout.
    WORD count = in.Word();
    dialog.rect = ReadRect(in);
    dialog.menu = in.NameOrOrd();
    dialog.windowClass = in.NameOrOrd();
    dialog.caption = in.String();
    if (dialog.style & kSetFont) {
        dialog.pointSize = in.Word();
        dialog.typeface = in.String();
    }
    // The loop stops at the first failure; the check below then turns any failure into nullopt.
    for (WORD i = 0; i < count && in.ok(); ++i) {
        in.Align4();
        dialog.items.push_back(ReadItem(in));
    }
    if (!in.ok())
        return std::nullopt;
    return dialog;
}

// Example: ordinal 0x82 gives "Static", 0x90 gives "#144", and a name field is returned unchanged.
std::u16string ClassName(const NameOrOrdinal& windowClass) {
    static const char16_t* const kPredefined[] = {u"Button",  u"Edit",      u"Static",
                                                  u"ListBox", u"ScrollBar", u"ComboBox"};
    if (!windowClass.ordinal)
        return windowClass.name;
    WORD atom = *windowClass.ordinal;
    if (atom >= 0x80 && atom < 0x80 + std::size(kPredefined))
        return kPredefined[atom - 0x80];
    return u"#" + qd::ToUtf16(std::to_string(atom));
}

} // namespace qdtest
