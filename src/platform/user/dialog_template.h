// Dialog templates in their two binary forms, DLGTEMPLATE and DLGTEMPLATEEX, read into one
// description.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace qd::user {

// A field that holds either a number (an ordinal) or a text; absent when both are empty.
struct NameOrOrdinal {
    bool present = false;
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::u16string text;
};

struct DialogItemTemplate {
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    NameOrOrdinal
        windowClass; // ordinals 0x80..0x85: Button, Edit, Static, ListBox, ScrollBar, ComboBox
    NameOrOrdinal title;
    std::vector<BYTE> creationData; // the bytes after the size word
};

struct DialogTemplate {
    bool extended = false;
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    std::u16string title;
    bool hasFont = false;
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::u16string typeface;
    std::vector<DialogItemTemplate> items;
};

// Reads a template of at most size bytes; none when it is malformed or runs past the end.
std::optional<DialogTemplate> ParseDialogTemplate(const BYTE* data, size_t size);

// The class name a control's class field stands for (the ordinals of the predefined classes).
std::u16string ControlClassName(const NameOrOrdinal& windowClass);
// The window text a control is created with: its title, or "#n" for an ordinal title.
std::u16string ControlTitle(const NameOrOrdinal& title);

} // namespace qd::user
