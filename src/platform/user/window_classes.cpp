// Window classes: the built-in ones and those the caller registers. A class is found by name
// without regard to case, or by its atom; the caller's classes of the instance come first,
// then global ones, then the built-in classes.
#include "window_store.h"

#include <qd/platform.h>

#include <algorithm>

namespace qd::user {
namespace {

// Holds every registered class, built-in and the caller's, in registration order. nextAtom only
// ever increases from 0xC000, so an atom freed by UnregisterClassW is not handed out again.
struct Classes {
    std::vector<std::shared_ptr<WindowClass>> list;
    ATOM nextAtom = 0xC000;
};

Classes& Registry() {
    static Classes classes;
    return classes;
}

// An integer name (IS_INTRESOURCE) is compared with the class atom. A string name is compared with
// the class name by EqualNoCase.
bool NameMatches(const WindowClass& cls, LPCWSTR name) {
    if (IS_INTRESOURCE(name))
        return cls.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    return EqualNoCase(cls.name, name);
}

// Matches only the caller's own classes registered under exactly this instance. It returns a
// pointer into the registry's vector rather than a copy, so UnregisterClassW can derive the slot
// index and read its use_count. Any push_back or erase on the list invalidates that pointer.
std::shared_ptr<WindowClass>* FindExact(LPCWSTR name, HINSTANCE instance) {
    for (auto& cls : Registry().list)
        if (!cls->system && cls->instance == instance && NameMatches(*cls, name))
            return &cls;
    return nullptr;
}

WindowClass FromEx(const WNDCLASSEXW& wc) {
    WindowClass cls;
    cls.name = wc.lpszClassName;
    cls.style = wc.style;
    cls.proc = wc.lpfnWndProc;
    cls.classExtra = wc.cbClsExtra;
    cls.windowExtra = wc.cbWndExtra;
    cls.instance = wc.hInstance;
    cls.icon = wc.hIcon;
    cls.cursor = wc.hCursor;
    cls.background = wc.hbrBackground;
    cls.smallIcon = wc.hIconSm;
    // A negative cbClsExtra gives an empty byte block instead of a huge allocation. The menu name
    // is not kept.
    cls.extra.assign(wc.cbClsExtra > 0 ? wc.cbClsExtra : 0, 0);
    return cls;
}

} // namespace

// Search order is the caller's classes of this exact instance, then CS_GLOBALCLASS classes of any
// instance, then the built-in classes. So a caller's class shadows a built-in class of the same
// name. Built-ins are registered first so the last pass can find them.
std::shared_ptr<WindowClass> FindClass(LPCWSTR name, HINSTANCE instance) {
    RegisterSystemClasses();
    if (!name) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    if (auto* exact = FindExact(name, instance))
        return *exact;
    for (auto& cls : Registry().list)
        if (!cls->system && (cls->style & CS_GLOBALCLASS) && NameMatches(*cls, name))
            return cls;
    for (auto& cls : Registry().list)
        if (cls->system && NameMatches(*cls, name))
            return cls;
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
}

ATOM AddClass(WindowClass cls) {
    auto& registry = Registry();
    // Overwrites whatever atom cls carried, so every class in the list has a distinct atom.
    cls.atom = registry.nextAtom++;
    registry.list.push_back(std::make_shared<WindowClass>(std::move(cls)));
    return registry.list.back()->atom;
}

} // namespace qd::user

using namespace qd::user;

extern "C" {

ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* wc) {
    // The class name must be a non-empty string, not an atom, and both extra sizes must be
    // non-negative.
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXW) || !wc->lpszClassName || !wc->lpfnWndProc ||
        IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName || wc->cbClsExtra < 0 ||
        wc->cbWndExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    RegisterSystemClasses();
    // Duplicates are checked per instance only. The same name may be registered under another
    // instance or coexist with a global or built-in class.
    if (FindExact(wc->lpszClassName, wc->hInstance)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    return AddClass(FromEx(*wc));
}

ATOM WINAPI RegisterClassW(const WNDCLASSW* wc) {
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // cbSize is filled in so the Ex checks accept it, and hIconSm is null. The menu name is passed
    // on but FromEx drops it.
    WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                   wc->cbWndExtra,      wc->hInstance,    wc->hIcon,         wc->hCursor,
                   wc->hbrBackground,   wc->lpszMenuName, wc->lpszClassName, nullptr};
    return RegisterClassExW(&ex);
}

BOOL WINAPI UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
    // Only classes found by FindExact can be removed, so built-in classes are never unregistered
    // here.
    auto* slot = className ? FindExact(className, instance) : nullptr;
    if (!slot) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // The registry holds one reference. Every window made from the class holds another through
    // windowClass, as does any pointer still kept from FindClass.
    if (slot->use_count() > 1) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    auto& list = Registry().list;
    // The slot pointer's distance from data() is the index of the class to erase.
    list.erase(list.begin() + (slot - list.data()));
    return TRUE;
}

BOOL WINAPI GetClassInfoExW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSEXW wc) {
    auto cls = FindClass(className, instance);
    if (!cls || !wc) {
        // When the class is missing this overwrites the error FindClass set.
        SetLastError(cls ? ERROR_INVALID_PARAMETER : ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    wc->style = cls->style;
    wc->lpfnWndProc = cls->proc;
    wc->cbClsExtra = cls->classExtra;
    wc->cbWndExtra = cls->windowExtra;
    // Built-in classes report a null instance. lpszClassName echoes the caller's pointer, and the
    // menu name is always null.
    wc->hInstance = cls->system ? nullptr : cls->instance;
    wc->hIcon = cls->icon;
    wc->hCursor = cls->cursor;
    wc->hbrBackground = cls->background;
    wc->lpszMenuName = nullptr;
    wc->lpszClassName = className;
    wc->hIconSm = cls->smallIcon;
    // The atom is returned as the BOOL, so success is nonzero.
    return cls->atom;
}

int WINAPI GetClassNameW(HWND handle, LPWSTR className, int maxCount) {
    Window* window = Find(handle);
    // An unknown handle keeps Find's ERROR_INVALID_WINDOW_HANDLE. Only the other failures set
    // ERROR_INSUFFICIENT_BUFFER.
    if (!window || !className || maxCount <= 0) {
        if (window)
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const std::u16string& name = window->windowClass->name;
    // At most maxCount - 1 characters are copied, leaving room for the terminator. For example,
    // "Button" with maxCount 4 copies "But" and returns 3.
    int count = std::min<int>(static_cast<int>(name.size()), maxCount - 1);
    std::copy_n(name.data(), count, className);
    className[count] = 0;
    return count;
}

} // extern "C"
