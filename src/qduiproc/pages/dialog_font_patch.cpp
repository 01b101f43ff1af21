/*
 * Rewrites a dialog template's font block to use the stock GUI font. LoadDialogTemplate finds,
 * sizes and locks the resource and hands it to PatchDialogTemplateFont. That function copies the
 * template and walks the plain or extended header past the menu, class and title fields with
 * SkipField. It then writes the new point size, the extended fields and the face, and moves the
 * items to the next DWORD boundary. ReadGuiFont supplies the new values through a display device
 * context.
 */
#include "dialog_font_patch.h"

#include <cstring>
#include <optional>

namespace {

constexpr size_t kFaceChars = 32;
constexpr size_t kPlainHeaderBytes = 18;    // style, extended style, item count, x, y, cx, cy
constexpr size_t kExtendedHeaderBytes = 26; // version, signature, help id, ex style, style, ...
constexpr size_t kExtendedStyleOffset = 12;

struct GuiFont {
    WORD points;
    WORD weight;
    BYTE italic;
    BYTE charSet;
    // Room for 32 characters and the terminator; lstrcpynW cuts off a longer face.
    WCHAR face[kFaceChars + 1];
};

GuiFont ReadGuiFont() {
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    GuiFont gui{};
    lstrcpynW(gui.face, font.lfFaceName, kFaceChars + 1);
    gui.weight = static_cast<WORD>(font.lfWeight);
    gui.italic = font.lfItalic;
    gui.charSet = font.lfCharSet;
    HDC display = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    if (display) {
        // In MM_TWIPS a logical unit is a twentieth of a point, so the height mapped to logical
        // units and divided by 20 is the point size: 200 twips give 10 points. Without a display
        // context the size stays 0.
        SetMapMode(display, MM_TWIPS);
        POINT height{0, font.lfHeight};
        DPtoLP(display, &height, 1);
        gui.points = static_cast<WORD>((height.y < 0 ? -height.y : height.y) / 20);
        DeleteDC(display);
    }
    return gui;
}

WORD WordAt(const BYTE* bytes, size_t offset) {
    WORD value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// The offset behind a menu or class field (none, ordinal or text) or a text; none when the
// field runs past the template.
std::optional<size_t> SkipField(const BYTE* bytes, size_t size, size_t at, bool textOnly) {
    if (at + 2 > size)
        return std::nullopt;
    WORD first = WordAt(bytes, at);
    if (!textOnly && first == 0)
        return at + 2;
    // 0xFFFF is followed by one ordinal word, so the field takes four bytes: a field starting at
    // offset 18 ends at 22.
    if (!textOnly && first == 0xFFFF)
        return at + 4 <= size ? std::optional<size_t>(at + 4) : std::nullopt;
    // Otherwise the field is a zero-terminated UTF-16 text; a text with no terminator before the
    // end gives none.
    for (; at + 2 <= size; at += 2)
        if (WordAt(bytes, at) == 0)
            return at + 2;
    return std::nullopt;
}

size_t DwordAligned(size_t offset) {
    // Rounds up to a multiple of four: 13 gives 16, and 16 stays 16.
    return (offset + 3) & ~size_t{3};
}

void PutWord(BYTE* buffer, size_t& at, WORD value) {
    std::memcpy(buffer + at, &value, sizeof value);
    at += sizeof value;
}

} // namespace

DWORD LoadDialogTemplate(HMODULE module, int templateId, BYTE* buffer, DWORD bufferSize) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(templateId), RT_DIALOG);
    if (!found)
        return 0;
    DWORD size = SizeofResource(module, found);
    // Twice the resource size leaves room for a longer face and its padding. The same count is
    // returned with or without a buffer, so a caller can ask for the size first and fill the
    // buffer second.
    DWORD room = size * 2;
    if (!buffer)
        return room;
    HGLOBAL loaded = LoadResource(module, found);
    auto* resource = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
    if (!resource || bufferSize < room ||
        !PatchDialogTemplateFont(resource, size, buffer, bufferSize))
        return 0;
    return room;
}

BOOL PatchDialogTemplateFont(const BYTE* resource, DWORD size, BYTE* buffer, DWORD bufferSize) {
    if (!resource || !buffer || bufferSize < size)
        return FALSE;
    std::memcpy(buffer, resource, size);
    if (size < kPlainHeaderBytes)
        return TRUE;
    // An extended template starts with a version word followed by the 0xFFFF signature at offset
    // 2.
    bool extended = WordAt(resource, 2) == 0xFFFF;
    if (extended && size < kExtendedHeaderBytes)
        return TRUE;
    DWORD style;
    std::memcpy(&style, resource + (extended ? kExtendedStyleOffset : 0), sizeof style);
    // Only DS_SETFONT gives a template its font block; an extended template whose style has
    // DS_FIXEDSYS alone has none to replace.
    if (!(style & DS_SETFONT))
        return TRUE;
    // The menu and class fields may be none, an ordinal or text; the title is read as text only.
    std::optional<size_t> at = extended ? kExtendedHeaderBytes : kPlainHeaderBytes;
    at = SkipField(resource, size, *at, false);
    at = at ? SkipField(resource, size, *at, false) : at;
    at = at ? SkipField(resource, size, *at, true) : at;
    // When a field runs past the end, the font block is placed at the template's end, so the face
    // lookup below fails and the copy stays unchanged.
    size_t fontBlock = at ? *at : size;
    // The plain font block holds only the point size before the face; the extended one adds
    // weight, italic and character set, six bytes in all.
    size_t faceAt = fontBlock + (extended ? 6 : 2);
    std::optional<size_t> oldFaceEnd = SkipField(resource, size, faceAt, true);
    if (!oldFaceEnd)
        return TRUE;
    GuiFont gui = ReadGuiFont();
    size_t itemsFrom = DwordAligned(*oldFaceEnd);
    // Example: a face starting at 40 with 12 characters takes 26 bytes and ends at 66, which is
    // aligned to 68.
    size_t itemsTo = DwordAligned(faceAt + (lstrlenW(gui.face) + 1) * sizeof(WCHAR));
    size_t itemBytes = itemsFrom < size ? size - itemsFrom : 0;
    // A patched copy that would overrun the buffer is abandoned, and the plain copy made above
    // remains.
    if (itemsTo + itemBytes > bufferSize)
        return TRUE;
    size_t put = fontBlock;
    PutWord(buffer, put, gui.points);
    if (extended) {
        PutWord(buffer, put, gui.weight);
        buffer[put++] = gui.italic;
        buffer[put++] = gui.charSet;
    }
    // Zeroing up to the items gives the new face its terminator and the alignment padding.
    std::memset(buffer + put, 0, itemsTo - put);
    std::memcpy(buffer + put, gui.face, lstrlenW(gui.face) * sizeof(WCHAR));
    // The items are taken from the resource, not from the buffer being overwritten, so the shift
    // cannot read bytes that the new face already replaced.
    std::memmove(buffer + itemsTo, resource + itemsFrom, itemBytes);
    return TRUE;
}
