// Static controls: texts, frames, pictures (SS_BITMAP, SS_ICON) and owner-drawn statics. Mouse
// input passes through a static to its parent unless the static has SS_NOTIFY. A picture static
// takes the size of its bitmap (unless SS_CENTERIMAGE or SS_REALSIZECONTROL keep its own) and
// loads the bitmap its template names ("#n" for a number) when it is made.
#include "control_procs.h"
#include "notify.h"
#include "owner_draw.h"
#include "painting.h"
#include "window_store.h"
#include "geometry.h"

#include <qd/platform.h>

#include <algorithm>

namespace qd::user {
namespace {

// Per-control state. image is the last handle set by STM_SETIMAGE, STM_SETICON or the template
// load, and it is handed back to callers. WM_NCDESTROY deletes only loaded, so a handle supplied
// by a program stays the program's to free.
struct StaticState : ControlState {
    HANDLE image = nullptr;
    HANDLE loaded = nullptr; // the bitmap the control loaded itself, deleted with it
};

// Masking with SS_TYPEMASK strips flags such as SS_NOTIFY, SS_CENTERIMAGE and SS_SUNKEN, so the
// kind can be compared directly with SS_BITMAP, SS_ICON and the rest.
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
    // SetImage and STM_GETIMAGE compare this answer with the requested IMAGE_* type, so texts,
    // frames and owner-drawn statics refuse every image message.
    return -1;
}

// Resizes the window so its client area is exactly the bitmap, plus the frame from FrameOf and one
// pixel on each side for SS_SUNKEN. For example, a 32 x 16 bitmap with SS_SUNKEN and a zero frame
// gives a 34 x 18 window. Position and z-order are left alone.
void FitToBitmap(HWND control, HANDLE image) {
    DWORD style = GetWindowLongW(control, GWL_STYLE);
    BITMAP bitmap;
    // If GetObjectW does not fill a whole BITMAP, the handle is not a bitmap, and the size stays
    // unchanged.
    if ((style & (SS_CENTERIMAGE | SS_REALSIZECONTROL)) ||
        GetObjectW(image, sizeof bitmap, &bitmap) != sizeof bitmap)
        return;
    RECT frame = FrameOf(style, GetWindowLongW(control, GWL_EXSTYLE));
    int border = (style & SS_SUNKEN) ? 1 : 0;
    SetWindowPos(control, nullptr, 0, 0, bitmap.bmWidth + frame.left + frame.right + 2 * border,
                 bitmap.bmHeight + frame.top + frame.bottom + 2 * border,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Answers the handle it replaced, or 0 if the type does not match the static's kind; a mismatch
// changes nothing. The whole control is invalidated with erase, and only bitmaps resize it.
LRESULT SetImage(HWND control, StaticState& state, WPARAM type, HANDLE image) {
    if (ImageKind(KindOf(control)) != static_cast<int>(type))
        return 0;
    HANDLE previous = state.image;
    state.image = image;
    MarkInvalid(control, nullptr, TRUE);
    if (image && type == IMAGE_BITMAP)
        FitToBitmap(control, image);
    return reinterpret_cast<LRESULT>(previous);
}

void LoadTemplateBitmap(HWND control, StaticState& state) {
    // The name comes from the window text, which is the template's caption at WM_CREATE time. An
    // empty caption or a non-bitmap kind loads nothing.
    std::u16string name = Find(control)->text;
    if (KindOf(control) != SS_BITMAP || name.empty())
        return;
    LPCWSTR resource = name.c_str();
    // Accepts "#" followed by one to five decimal digits, so "#101" becomes resource 101 and
    // std::stoi cannot overflow. A lone "#" or "#1a" is used as a resource name instead.
    bool number = name.size() > 1 && name[0] == u'#' && name.size() <= 6 &&
                  std::all_of(name.begin() + 1, name.end(),
                              [](char16_t c) { return c >= u'0' && c <= u'9'; });
    if (number)
        resource = MAKEINTRESOURCEW(std::stoi(ToUtf8(name.substr(1))));
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(control, GWLP_HINSTANCE));
    // Loading with size 0, 0 and no flags gives the bitmap at its own size. On failure the static
    // stays empty.
    if (HANDLE bitmap = LoadImageW(instance, resource, IMAGE_BITMAP, 0, 0, 0)) {
        // Recorded as the control's own before SetImage, so WM_NCDESTROY frees it even if a later
        // STM_SETIMAGE replaces it.
        state.loaded = bitmap;
        SetImage(control, state, IMAGE_BITMAP, bitmap);
    }
}

// Icons are drawn at the client origin. Enhanced metafiles, and handles that are not bitmaps, fall
// through and draw nothing.
void DrawPicture(HWND control, HDC dc, HANDLE image) {
    if (KindOf(control) == SS_ICON) {
        DrawIconEx(dc, 0, 0, static_cast<HICON>(image), 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    BITMAP bitmap;
    if (KindOf(control) != SS_BITMAP || GetObjectW(image, sizeof bitmap, &bitmap) != sizeof bitmap)
        return;
    RECT client = ClientRectOf(control);
    bool centred = GetWindowLongW(control, GWL_STYLE) & SS_CENTERIMAGE;
    // Centring can give a negative offset. A 40-pixel bitmap in a 100-pixel client starts at x =
    // 30, and in a 20-pixel client at x = -10, which crops it equally on both sides.
    int x = centred ? (client.right - bitmap.bmWidth) / 2 : 0;
    int y = centred ? (client.bottom - bitmap.bmHeight) / 2 : 0;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, image);
    BitBlt(dc, x, y, bitmap.bmWidth, bitmap.bmHeight, memory, 0, 0, SRCCOPY);
    // The old object is put back before DeleteDC, so the caller's bitmap is not left selected into
    // a DC that is being deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
}

// BeginPaint and EndPaint are always paired, so the update region is validated even when nothing
// is drawn. Without that, WM_PAINT would keep coming.
void Paint(HWND control, const StaticState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(control, &paint);
    if (KindOf(control) == SS_OWNERDRAW)
        SendDrawItem(control, ODT_STATIC, 0, ODA_DRAWENTIRE,
                     IsWindowEnabled(control) ? 0 : ODS_DISABLED, dc, 0);
    else if (state.image && dc)
        DrawPicture(control, dc, state.image);
    EndPaint(control, &paint);
}

} // namespace

// Font messages are handled by FontMessage before the switch, and any message left unhandled goes
// to DefWindowProcW.
LRESULT CALLBACK StaticProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = &EnsureState<StaticState>(control);
    if (LRESULT answer; FontMessage(*state, message, wParam, answer))
        return answer;
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        // HTTRANSPARENT hands the mouse to the window underneath, so a static without SS_NOTIFY
        // never sees button messages at all.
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
        // Repainting on every enable change lets an owner-drawn static get WM_DRAWITEM again with
        // the new ODS_DISABLED state.
        MarkInvalid(control, nullptr, TRUE);
        return 0;
    case STM_SETIMAGE:
        return SetImage(control, *state, wParam, reinterpret_cast<HANDLE>(lParam));
    case STM_GETIMAGE:
        // Answers 0 when the requested type is not the one this kind of static holds.
        return ImageKind(KindOf(control)) == static_cast<int>(wParam)
                   ? reinterpret_cast<LRESULT>(state->image)
                   : 0;
    case STM_SETICON:
        // STM_SETICON carries its handle in wParam, whereas STM_SETIMAGE carries it in lParam.
        return SetImage(control, *state, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
    case STM_GETICON:
        return KindOf(control) == SS_ICON ? reinterpret_cast<LRESULT>(state->image) : 0;
    case WM_PAINT:
        Paint(control, *state);
        return 0;
    case WM_CREATE:
        LoadTemplateBitmap(control, *state);
        return 0;
    case WM_NCDESTROY:
        if (state->loaded)
            DeleteObject(state->loaded);
        // Falls through to DefWindowProcW with break rather than returning, so default destruction
        // still runs after the owned bitmap is deleted.
        break;
    }
    return DefWindowProcW(control, message, wParam, lParam);
}

} // namespace qd::user
