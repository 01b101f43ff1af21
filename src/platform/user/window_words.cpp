// Window words (GWLP_*, the class's extra bytes, DWLP_* of dialogs) and window properties.
#include "window_store.h"

#include <qd/platform.h>

#include <cstring>

namespace qd::user {
namespace {

template <class T> bool ReadExtra(const Window& window, int offset, T& value) {
    // The whole value must fit inside extra. For example, with 8 bytes of extra, reading 8 bytes
    // at offset 4 fails with ERROR_INVALID_INDEX. memcpy also avoids unaligned access.
    if (offset < 0 || static_cast<size_t>(offset) + sizeof(T) > window.extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
    std::memcpy(&value, window.extra.data() + offset, sizeof(T));
    return true;
}

template <class T> bool WriteExtra(Window& window, int offset, T value, T& previous) {
    // The old value is read first, which both checks the range and yields previous. Nothing is
    // written when it fails.
    if (!ReadExtra(window, offset, previous))
        return false;
    std::memcpy(window.extra.data() + offset, &value, sizeof(T));
    return true;
}

std::u16string PropertyKey(LPCWSTR name) {
    // An atom name becomes "#" plus its decimal value, so atom 42 is "#42". String names are
    // folded character by character, so lookups ignore case.
    if (IS_INTRESOURCE(name))
        return u"#" + ToUtf16(std::to_string(reinterpret_cast<ULONG_PTR>(name)));
    std::u16string key;
    for (LPCWSTR p = name; *p; ++p)
        key += FoldCase(*p);
    return key;
}

// The GWL/GWLP indexes are served from Window fields. Any other index is a byte offset into extra,
// and an out-of-range index returns 0 with ERROR_INVALID_INDEX.
LONG_PTR ReadWord(Window& window, int index) {
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(window.proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(window.instance);
    case GWLP_HWNDPARENT:
        // Reports the parent for a child and the owner for any other window.
        return reinterpret_cast<LONG_PTR>(window.parent ? window.parent : window.owner);
    case GWLP_ID:
        return window.id;
    case GWL_STYLE:
        // The style goes through LONG, so a style with the top bit set comes back sign-extended.
        return static_cast<LONG>(window.style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(window.exStyle);
    case GWLP_USERDATA:
        return window.userData;
    }
    LONG_PTR value = 0;
    ReadExtra(window, index, value);
    return value;
}

// Each case returns the previous value. An unknown handle returns 0 with Find's error.
LONG_PTR WriteWord(HWND handle, int index, LONG_PTR value) {
    Window* window = Find(handle);
    if (!window)
        return 0;
    LONG_PTR previous = 0;
    switch (index) {
    case GWLP_WNDPROC:
        previous = reinterpret_cast<LONG_PTR>(window->proc);
        window->proc = reinterpret_cast<WNDPROC>(value);
        return previous;
    case GWLP_HINSTANCE:
        previous = reinterpret_cast<LONG_PTR>(window->instance);
        window->instance = reinterpret_cast<HINSTANCE>(value);
        return previous;
    case GWLP_ID:
        previous = window->id;
        window->id = value;
        return previous;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        DWORD& field = index == GWL_STYLE ? window->style : window->exStyle;
        previous = static_cast<LONG>(field);
        // Only the low 32 bits of value are kept.
        field = static_cast<DWORD>(value);
        return previous;
    }
    case GWLP_USERDATA:
        previous = window->userData;
        window->userData = value;
        return previous;
    case GWLP_HWNDPARENT:
        // The parent or owner cannot be changed through this call.
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    WriteExtra(*window, index, value, previous);
    return previous;
}

} // namespace
} // namespace qd::user

using namespace qd::user;

extern "C" {

LONG_PTR WINAPI GetWindowLongPtrW(HWND handle, int index) {
    Window* window = Find(handle);
    return window ? ReadWord(*window, index) : 0;
}

LONG_PTR WINAPI SetWindowLongPtrW(HWND handle, int index, LONG_PTR value) {
    return WriteWord(handle, index, value);
}

LONG WINAPI GetWindowLongW(HWND handle, int index) {
    Window* window = Find(handle);
    if (!window)
        return 0;
    // A non-negative index reads 4 bytes of extra. Negative indexes are truncated from the
    // LONG_PTR word.
    if (index >= 0) {
        LONG value = 0;
        ReadExtra(*window, index, value);
        return value;
    }
    return static_cast<LONG>(ReadWord(*window, index));
}

LONG WINAPI SetWindowLongW(HWND handle, int index, LONG value) {
    Window* window = Find(handle);
    if (!window)
        return 0;
    // A non-negative index writes 4 bytes of extra. A negative index passes the value on
    // sign-extended.
    if (index >= 0) {
        LONG previous = 0;
        WriteExtra(*window, index, value, previous);
        return previous;
    }
    return static_cast<LONG>(WriteWord(handle, index, value));
}

BOOL WINAPI SetPropW(HWND handle, LPCWSTR name, HANDLE data) {
    Window* window = Find(handle);
    if (!window || !name) {
        if (window)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::u16string key = PropertyKey(name);
    // Setting an existing key replaces its data, so each key appears at most once.
    for (auto& property : window->properties)
        if (property.name == key) {
            property.data = data;
            return TRUE;
        }
    window->properties.push_back({key, data});
    return TRUE;
}

HANDLE WINAPI GetPropW(HWND handle, LPCWSTR name) {
    Window* window = Find(handle);
    // Null is returned both for a missing property and for one whose data is null.
    if (!window || !name)
        return nullptr;
    std::u16string key = PropertyKey(name);
    for (auto& property : window->properties)
        if (property.name == key)
            return property.data;
    return nullptr;
}

HANDLE WINAPI RemovePropW(HWND handle, LPCWSTR name) {
    Window* window = Find(handle);
    if (!window || !name)
        return nullptr;
    std::u16string key = PropertyKey(name);
    auto& list = window->properties;
    // Keys are unique, so erasing the first match removes the property entirely.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->name == key) {
            HANDLE data = it->data;
            list.erase(it);
            return data;
        }
    return nullptr;
}

} // extern "C"
