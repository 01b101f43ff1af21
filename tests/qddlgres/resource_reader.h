// Readers of the standard binary forms that the resource compiler writes: the entry headers
// of .res data and the classic dialog template (DLGTEMPLATE and its DLGITEMTEMPLATEs). Every
// read is bounded by the data; data that end early give no result.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace qdtest {

// A field that holds either a string or a 16-bit ordinal.
struct NameOrOrdinal {
    std::u16string name;
    std::optional<WORD> ordinal;
};

// Type, name and language of one resource in .res data.
struct ResourceKey {
    NameOrOrdinal type;
    NameOrOrdinal name;
    WORD language = 0;
};

// Position and size in dialog units.
struct DialogRect {
    short x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogItem {
    DWORD style = 0;
    DWORD exStyle = 0;
    DialogRect rect;
    WORD id = 0;
    NameOrOrdinal windowClass;
    NameOrOrdinal text;
    WORD extraBytes = 0; // creation data that follow the item
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    DialogRect rect;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    std::u16string caption;
    WORD pointSize = 0; // font fields are present only with DS_SETFONT
    std::u16string typeface;
    std::vector<DialogItem> items;
};

// The entries of .res data, without the leading empty entry.
std::optional<std::vector<ResourceKey>> ReadResourceKeys(const BYTE* data, size_t size);

// A classic dialog template; no result for the extended form (DLGTEMPLATEEX).
std::optional<DialogTemplate> ReadDialogTemplate(const BYTE* data, size_t size);

// The class name of an item: predefined classes stored as ordinals by their names.
std::u16string ClassName(const NameOrOrdinal& windowClass);

} // namespace qdtest
