// The windows of the process: what a window handle stands for, the table of live windows, and
// the classes they are made from.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qd::user {

// The private state of a built-in control or of a dialog, kept with its window.
struct ControlState {
    virtual ~ControlState() = default;
    HFONT font = nullptr; // the font WM_SETFONT gave the control
};

struct WindowClass {
    std::u16string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    HICON smallIcon = nullptr;
    bool system = false;
    std::vector<BYTE> extra;
};

struct Property {
    std::u16string name; // upper case; atoms as "#<number>"
    HANDLE data;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> windowClass;
    WNDPROC proc = nullptr;
    HWND parent = nullptr;      // child windows
    HWND owner = nullptr;       // popup windows
    std::vector<HWND> children; // creation order, which is the tab order of a dialog
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::u16string text;
    RECT rect{}; // window rectangle: parent's client coordinates for a child, else the screen
    std::vector<BYTE> extra;
    std::vector<Property> properties;
    std::unique_ptr<ControlState> control;
    bool destroying = false;
    bool invalid = false; // part of the client area waits for WM_PAINT
    bool erase = false;
    RECT invalidRect{};
};

// The live window behind a handle; null (last error ERROR_INVALID_WINDOW_HANDLE) for a handle
// that names none. A window may be destroyed by any message sent: look it up again after
// sending one.
Window* Find(HWND handle);
// The first child of the window, in creation order, whose identifier's low 32 bits are id;
// null for none.
HWND ChildWithId(const Window& parent, int id);
// Keeps a window's storage alive across calls that may destroy it.
std::shared_ptr<Window> Hold(HWND handle);
// Adds a window to the table under a fresh handle.
Window* Adopt(std::shared_ptr<Window> window);
// Takes a destroyed window out of the table.
void Forget(HWND handle);
// Every live window, in creation order.
std::vector<HWND> AllWindows();

// The control state of a window, when it is of type T.
template <class T> T* StateOf(HWND handle) {
    Window* window = Find(handle);
    return window ? dynamic_cast<T*>(window->control.get()) : nullptr;
}

// The control state of a window, made on the first message the window receives.
template <class T> T& EnsureState(HWND handle) {
    Window* window = Find(handle);
    if (!dynamic_cast<T*>(window->control.get()))
        window->control = std::make_unique<T>();
    return static_cast<T&>(*window->control);
}

// WM_SETFONT and WM_GETFONT of a control: the font is kept in its state. Answers whether the
// message was one of them.
bool FontMessage(ControlState& state, UINT message, WPARAM wParam, LRESULT& answer);

// Classes.
std::shared_ptr<WindowClass> FindClass(LPCWSTR name, HINSTANCE instance);
ATOM AddClass(WindowClass cls);
// Registers the built-in classes (Button, Edit, the common controls, dialogs) once.
void RegisterSystemClasses();

} // namespace qd::user
