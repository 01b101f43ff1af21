/*
 * Writes a parsed dialog template back into the byte layout that DialogBoxIndirectParamW reads, in
 * either the classic or the extended form. WriteDialogTemplate writes the header, menu, class,
 * title and optional font, then passes each item to WriteItem, and both append to one Writer whose
 * buffer grows in call order. Each item is padded to a 4-byte offset counted from the start of
 * that buffer.
 */
#include "template_writer.h"

namespace usertest {
namespace {

class Writer {
public:
    // Each value is appended as its bytes lie in memory.
    void Word(WORD value) { Bytes(&value, 2); }
    void Dword(DWORD value) { Bytes(&value, 4); }
    void Short(short value) { Bytes(&value, 2); }
    void Byte(BYTE value) { Bytes(&value, 1); }
    // Writes UTF-16 units and then a 0 terminator, so "Patched" takes 16 bytes.
    void Text(const std::u16string& text) {
        for (char16_t c : text)
            Word(c);
        Word(0);
    }
    void Field(const qd::user::NameOrOrdinal& field) {
        // An absent field is a single 0 word, an ordinal is the marker 0xFFFF followed by its
        // value, and anything else is a terminated string.
        if (!field.present) {
            Word(0);
        } else if (field.isOrdinal) {
            Word(0xFFFF);
            Word(field.ordinal);
        } else {
            Text(field.text);
        }
    }
    void AlignDword() {
        // Pads with zeros, for example from 18 bytes to 20.
        while (out.size() % 4)
            out.push_back(0);
    }
    std::vector<BYTE> out;

private:
    void Bytes(const void* data, size_t count) {
        auto* p = static_cast<const BYTE*>(data);
        out.insert(out.end(), p, p + count);
    }
};

void WriteItem(Writer& w, bool extended, const qd::user::DialogItemTemplate& item) {
    w.AlignDword();
    // An extended item puts the help id first and exStyle before style; a classic item starts with
    // style.
    if (extended) {
        w.Dword(item.helpId);
        w.Dword(item.exStyle);
        w.Dword(item.style);
    } else {
        w.Dword(item.style);
        w.Dword(item.exStyle);
    }
    w.Short(item.x);
    w.Short(item.y);
    w.Short(item.cx);
    w.Short(item.cy);
    // The id takes a DWORD in the extended form and is cut to a WORD in the classic form.
    if (extended)
        w.Dword(item.id);
    else
        w.Word(static_cast<WORD>(item.id));
    w.Field(item.windowClass);
    w.Field(item.title);
    w.Word(static_cast<WORD>(item.creationData.size()));
    for (BYTE b : item.creationData)
        w.Byte(b);
}

} // namespace

std::vector<BYTE> WriteDialogTemplate(const qd::user::DialogTemplate& t) {
    Writer w;
    if (t.extended) {
        // Version 1 and the 0xFFFF signature mark the extended header.
        w.Word(1);
        w.Word(0xFFFF);
        w.Dword(t.helpId);
        w.Dword(t.exStyle);
        w.Dword(t.style);
    } else {
        w.Dword(t.style);
        w.Dword(t.exStyle);
    }
    w.Word(static_cast<WORD>(t.items.size()));
    w.Short(t.x);
    w.Short(t.y);
    w.Short(t.cx);
    w.Short(t.cy);
    w.Field(t.menu);
    w.Field(t.windowClass);
    w.Text(t.title);
    // Font fields follow the title only if the template has a font; weight, italic and charset are
    // written only in the extended form.
    if (t.hasFont) {
        w.Word(t.pointSize);
        if (t.extended) {
            w.Word(t.weight);
            w.Byte(t.italic);
            w.Byte(t.charset);
        }
        w.Text(t.typeface);
    }
    for (const auto& item : t.items)
        WriteItem(w, t.extended, item);
    return w.out;
}

} // namespace usertest
