// Static controls: texts, frames, pictures (SS_BITMAP, SS_ICON) and owner-drawn statics. Mouse
// input passes through a static to its parent unless the static has SS_NOTIFY.
#include "control_procs.h"
#include "notify.h"
#include "owner_draw.h"
#include "painting.h"
#include "window_store.h"

namespace qd::user {
namespace {

struct StaticState : ControlState {
    HANDLE image = nullptr;
};

DWORD KindOf(HWND control) {
    return GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK;
}
bool Notifies(HWND control) {
    return (GetWindowLongW(control, GWL_STYLE) & SS_NOTIFY) != 0;
}

// The image kind a static of this type holds, or -1 for none.
int ImageKind(DWORD kind) {
    if (kind == SS_BITMAP)
        return IMAGE_BITMAP;
    if (kind == SS_ICON)
        return IMAGE_ICON;
    if (kind == SS_ENHMETAFILE)
        return IMAGE_ENHMETAFILE;
    return -1;
}

LRESULT SetImage(HWND control, StaticState& state, WPARAM type, HANDLE image) {
    if (ImageKind(KindOf(control)) != static_cast<int>(type))
        return 0;
    HANDLE previous = state.image;
    state.image = image;
    MarkInvalid(control, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(previous);
}

void Paint(HWND control) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(control, &paint);
    if (KindOf(control) == SS_OWNERDRAW)
        SendDrawItem(control, ODT_STATIC, 0, ODA_DRAWENTIRE,
                     IsWindowEnabled(control) ? 0 : ODS_DISABLED, dc, 0);
    EndPaint(control, &paint);
}

} // namespace

LRESULT CALLBACK StaticProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = &EnsureState<StaticState>(control);
    if (LRESULT answer; FontMessage(*state, message, wParam, answer))
        return answer;
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        return Notifies(control) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
        if (Notifies(control))
            NotifyParent(control, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (Notifies(control))
            NotifyParent(control, STN_DBLCLK);
        return 0;
    case WM_ENABLE:
        if (Notifies(control))
            NotifyParent(control, wParam ? STN_ENABLE : STN_DISABLE);
        MarkInvalid(control, nullptr, TRUE);
        return 0;
    case STM_SETIMAGE:
        return SetImage(control, *state, wParam, reinterpret_cast<HANDLE>(lParam));
    case STM_GETIMAGE:
        return ImageKind(KindOf(control)) == static_cast<int>(wParam)
                   ? reinterpret_cast<LRESULT>(state->image)
                   : 0;
    case STM_SETICON:
        return SetImage(control, *state, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
    case STM_GETICON:
        return KindOf(control) == SS_ICON ? reinterpret_cast<LRESULT>(state->image) : 0;
    case WM_PAINT:
        Paint(control);
        return 0;
    }
    return DefWindowProcW(control, message, wParam, lParam);
}

} // namespace qd::user
