// Reading dialog templates. Both forms start with a fixed header, then the menu, the class and
// the title (each a 0 word, 0xFFFF and an ordinal, or a text ending in 0), the font block when
// the style has DS_SETFONT, and the controls, each starting on a DWORD boundary with a fixed
// part, its class, its title and its creation data.
#include "dialog_template.h"

#include <qd/platform.h>

#include <cstring>

namespace qd::user {
namespace {

// Reads native-order values from a bounded buffer. Each read checks the bytes left before moving,
// and a failed read leaves the offset unchanged. offset_ never passes size_, so size_ - offset_
// cannot wrap.
class Reader {
public:
    Reader(const BYTE* data, size_t size) : data_(data), size_(size) {}

    bool Word(WORD& value) { return Bytes(&value, 2); }
    bool Dword(DWORD& value) { return Bytes(&value, 4); }
    bool Short(short& value) { return Bytes(&value, 2); }
    bool Byte(BYTE& value) { return Bytes(&value, 1); }

    // Appends to whatever text already holds, which Field relies on after seeding the first
    // character.
    bool Text(std::u16string& text) {
        for (;;) {
            WORD c;
            if (!Word(c))
                return false;
            if (c == 0)
                return true;
            text += static_cast<char16_t>(c);
        }
    }

    // The first word decides the form: 0 means absent, 0xFFFF means an ordinal word follows, and
    // anything else is the first character of a zero-ended text. So the words 0x41, 0x42, 0 read
    // as "AB".
    bool Field(NameOrOrdinal& field) {
        WORD first;
        if (!Word(first))
            return false;
        if (first == 0)
            return true;
        field.present = true;
        if (first == 0xFFFF) {
            field.isOrdinal = true;
            return Word(field.ordinal);
        }
        field.text = static_cast<char16_t>(first);
        return Text(field.text);
    }

    bool Skip(size_t count) {
        if (count > size_ - offset_)
            return false;
        offset_ += count;
        return true;
    }

    bool Copy(std::vector<BYTE>& out, size_t count) {
        if (count > size_ - offset_)
            return false;
        out.assign(data_ + offset_, data_ + offset_ + count);
        offset_ += count;
        return true;
    }

    // Alignment counts from the start of data, so it matches real DWORD boundaries only when the
    // buffer starts on one. An offset of 37 skips 3 bytes, and 40 skips none.
    bool AlignDword() { return Skip((4 - offset_ % 4) % 4); }

private:
    bool Bytes(void* out, size_t count) {
        if (count > size_ - offset_)
            return false;
        std::memcpy(out, data_ + offset_, count);
        offset_ += count;
        return true;
    }

    const BYTE* data_;
    size_t size_;
    size_t offset_ = 0;
};

bool ReadHeader(Reader& in, DialogTemplate& t, WORD& count) {
    WORD version = 0, signature = 0;
    if (!in.Word(version) || !in.Word(signature))
        return false;
    // The extended form opens with the words 1 and 0xFFFF. In the classic form those two words are
    // the low and high halves of the style.
    t.extended = version == 1 && signature == 0xFFFF;
    if (t.extended) {
        if (!in.Dword(t.helpId) || !in.Dword(t.exStyle) || !in.Dword(t.style))
            return false;
    } else {
        t.style = MAKELONG(version, signature);
        if (!in.Dword(t.exStyle))
            return false;
    }
    // The item count is a WORD in both forms and fixes how many items ParseDialogTemplate reads.
    return in.Word(count) && in.Short(t.x) && in.Short(t.y) && in.Short(t.cx) && in.Short(t.cy);
}

bool ReadFont(Reader& in, DialogTemplate& t) {
    if (!(t.style & DS_SETFONT))
        return true;
    t.hasFont = true;
    if (!in.Word(t.pointSize))
        return false;
    // Only the extended form carries weight, italic and character set; for the classic form they
    // stay 0.
    if (t.extended && (!in.Word(t.weight) || !in.Byte(t.italic) || !in.Byte(t.charset)))
        return false;
    return in.Text(t.typeface);
}

bool ReadItem(Reader& in, bool extended, DialogItemTemplate& item) {
    // Every item, the first included, starts on a DWORD boundary.
    if (!in.AlignDword())
        return false;
    if (extended) {
        if (!in.Dword(item.helpId) || !in.Dword(item.exStyle) || !in.Dword(item.style))
            return false;
    } else if (!in.Dword(item.style) || !in.Dword(item.exStyle)) {
        return false;
    }
    if (!in.Short(item.x) || !in.Short(item.y) || !in.Short(item.cx) || !in.Short(item.cy))
        return false;
    if (extended) {
        if (!in.Dword(item.id))
            return false;
    } else {
        WORD id;
        if (!in.Word(id))
            return false;
        item.id = id;
    }
    WORD dataSize;
    // The size word counts only the bytes after it, and a size that runs past the end fails the
    // item.
    return in.Field(item.windowClass) && in.Field(item.title) && in.Word(dataSize) &&
           in.Copy(item.creationData, dataSize);
}

} // namespace

std::optional<DialogTemplate> ParseDialogTemplate(const BYTE* data, size_t size) {
    if (!data)
        return std::nullopt;
    Reader in(data, size);
    DialogTemplate t;
    WORD count = 0;
    // Reading order is header, menu, class, title (always a text), font, then items. Any failure
    // discards the whole template; bytes after the last item are ignored.
    if (!ReadHeader(in, t, count) || !in.Field(t.menu) || !in.Field(t.windowClass))
        return std::nullopt;
    if (!in.Text(t.title) || !ReadFont(in, t))
        return std::nullopt;
    // Sized from the header count, so at most 65535 items.
    t.items.resize(count);
    for (auto& item : t.items)
        if (!ReadItem(in, t.extended, item))
            return std::nullopt;
    return t;
}

std::u16string ControlClassName(const NameOrOrdinal& windowClass) {
    if (!windowClass.isOrdinal)
        return windowClass.text;
    switch (windowClass.ordinal) {
    case 0x0080:
        return u"Button";
    case 0x0081:
        return u"Edit";
    case 0x0082:
        return u"Static";
    case 0x0083:
        return u"ListBox";
    case 0x0084:
        return u"ScrollBar";
    case 0x0085:
        return u"ComboBox";
    }
    // Ordinals outside the six predefined classes become "#" plus the decimal number, so 0x86
    // gives "#134".
    return u"#" + ToUtf16(std::to_string(windowClass.ordinal));
}

std::u16string ControlTitle(const NameOrOrdinal& title) {
    if (title.isOrdinal)
        return u"#" + ToUtf16(std::to_string(title.ordinal));
    return title.text;
}

} // namespace qd::user
