// Invalidation and painting. Every InvalidateRect is recorded for the tests; painting happens
// when the host pumps messages, when UpdateWindow asks for it, or when a test paints.
// BeginPaint validates the window, hands out a DC on its pixels and erases its background
// first when asked to.
#include "painting.h"

#include "geometry.h"
#include "window_store.h"
#include "window_tree.h"

namespace qd::user {
namespace {

// The list lives for the whole process; every InvalidateRect on a known window appends to it, and
// only ResetPaintRecords empties it.
std::vector<Invalidation>& Records() {
    static std::vector<Invalidation> records;
    return records;
}

// Clears all three parts of the pending paint together, so GetUpdateRect and BeginPaint afterwards
// see an empty rectangle and no erase request.
void Validate(Window& window) {
    window.invalid = false;
    window.erase = false;
    window.invalidRect = RECT{};
}

} // namespace

void MarkInvalid(HWND handle, const RECT* rect, BOOL erase) {
    Window* window = Find(handle);
    if (!window)
        return;
    RECT client = ClientRectOf(handle);
    // A null rect stands for the whole client area; a rect that misses the client area entirely
    // marks nothing.
    RECT part = client;
    if (rect && !IntersectRect(&part, rect, &client))
        return;
    RECT merged;
    UnionRect(&merged, &window->invalidRect, &part);
    // The waiting rectangle grows only while the window already waits, for example {0,0,10,10}
    // then {5,5,20,20} gives {0,0,20,20}; a window that waited for nothing starts from the new
    // part alone.
    window->invalidRect = window->invalid ? merged : part;
    window->invalid = true;
    // The erase request stays set until the window is validated, even if later invalidations do
    // not ask for it.
    window->erase = window->erase || erase;
}

HWND NextWindowToPaint(HWND within) {
    for (HWND handle : AllWindows()) {
        Window* window = Find(handle);
        if (window && window->invalid && IsShown(handle) && (!within || InSubtree(within, handle)))
            return handle;
    }
    return nullptr;
}

int PaintWaitingWindows(HWND root) {
    int count = 0;
    for (HWND handle : AllWindows()) {
        Window* window = Find(handle);
        if (!window || !window->invalid || !IsShown(handle) || (root && !InSubtree(root, handle)))
            continue;
        SendMessageW(handle, WM_PAINT, 0, 0);
        // Validating after the message keeps a window whose handler skips BeginPaint from being
        // painted again on the next pass.
        ValidateRect(handle, nullptr);
        ++count;
    }
    return count;
}

std::vector<Invalidation> RecordedInvalidations() {
    return Records();
}

void ResetPaintRecords() {
    Records().clear();
}

} // namespace qd::user

using namespace qd::user;

extern "C" {

BOOL WINAPI InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    if (!handle) {
        // A null handle invalidates every top-level window, and each of those calls makes its own
        // record.
        for (HWND each : AllWindows())
            if (!Find(each)->parent)
                InvalidateRect(each, rect, erase);
        return TRUE;
    }
    if (!Find(handle))
        return FALSE;
    // The record keeps the rectangle as asked, unclipped, and is made even when MarkInvalid then
    // ignores a rect outside the client area.
    Records().push_back({handle, rect ? *rect : ClientRectOf(handle), erase});
    MarkInvalid(handle, rect, erase);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND handle, const RECT*) {
    Window* window = Find(handle);
    if (!window)
        return FALSE;
    // The rectangle argument is not used; the whole window becomes valid.
    Validate(*window);
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND handle, LPRECT rect, BOOL) {
    Window* window = Find(handle);
    if (!window)
        return FALSE;
    if (rect)
        *rect = window->invalid ? window->invalidRect : RECT{};
    return window->invalid;
}

BOOL WINAPI UpdateWindow(HWND handle) {
    Window* window = Find(handle);
    if (!window)
        return FALSE;
    if (window->invalid && IsShown(handle)) {
        SendMessageW(handle, WM_PAINT, 0, 0);
        ValidateRect(handle, nullptr);
    }
    return TRUE;
}

BOOL WINAPI RedrawWindow(HWND handle, const RECT* rect, HRGN, UINT flags) {
    if (!Find(handle))
        return FALSE;
    if (flags & RDW_INVALIDATE) {
        MarkInvalid(handle, rect, (flags & RDW_ERASE) != 0);
        if (flags & RDW_ALLCHILDREN)
            for (HWND child : ChildrenOf(handle))
                RedrawWindow(child, nullptr, nullptr, flags & ~RDW_UPDATENOW);
    }
    if (flags & RDW_VALIDATE)
        ValidateRect(handle, nullptr);
    if (flags & RDW_UPDATENOW) {
        if (flags & RDW_ALLCHILDREN)
            PaintWaitingWindows(handle);
        else
            UpdateWindow(handle);
    }
    return TRUE;
}

HDC WINAPI BeginPaint(HWND handle, LPPAINTSTRUCT paint) {
    Window* window = Find(handle);
    if (!window || !paint)
        return nullptr;
    *paint = PAINTSTRUCT{};
    // With nothing waiting, the paint rectangle is the whole client area.
    paint->rcPaint = window->invalid ? window->invalidRect : ClientRectOf(handle);
    bool erase = window->erase;
    // Validating before the DC is handed out means an invalidation made while painting leaves the
    // window waiting again.
    Validate(*window);
    paint->hdc = GetDC(handle);
    // fErase tells the painter that WM_ERASEBKGND returned zero, so the background is still to be
    // erased.
    if (erase)
        paint->fErase =
            !SendMessageW(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0);
    return paint->hdc;
}

BOOL WINAPI EndPaint(HWND handle, const PAINTSTRUCT* paint) {
    if (paint && paint->hdc)
        ReleaseDC(handle, paint->hdc);
    return Find(handle) != nullptr;
}

} // extern "C"
