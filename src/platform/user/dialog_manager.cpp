// Dialog creation and the dialog manager's default handling. A dialog's font block sets its
// base units (from a fixed table of font metrics: a font of p points is h = p * 96 / 72 pixels
// high, its characters average 0.55 h wide and its lines are 1.25 h high, so that layouts do
// not depend on the fonts installed); the controls are created in template order, which is
// also the tab order.
#include "dialog_manager.h"

#include "focus.h"
#include "geometry.h"
#include "window_tree.h"

#include <qd/platform.h>

#include <algorithm>

namespace qd::user {
namespace {

// Multiplies, then divides with rounding to the nearest value, halves away from zero. The product
// is kept in 64 bits so value * numerator cannot overflow an int. For example, Scale(8, 96, 72) is
// (768 + 36) / 72 = 11, and Scale(-15, 1, 2) is -((15 + 1) / 2) = -8.
int Scale(int value, int numerator, int denominator) {
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : -((-product + half) / denominator));
}

void SetBaseUnits(DialogState& state, const DialogTemplate& t) {
    // Without a font block the DialogState defaults (8 by 16) stay. An 8-point font gives height
    // 11, baseX = Scale(11, 55, 100) = 6 and baseY = 11 + 11 / 4 = 13. std::max keeps a zero point
    // size from giving zero units. This must run before DialogRect, which converts the template
    // rectangle with these units.
    if (!t.hasFont)
        return;
    int points = t.pointSize == 0x7FFF ? 8 : t.pointSize;
    int height = Scale(points, 96, 72);
    state.baseX = std::max(1, Scale(height, 55, 100));
    state.baseY = std::max(1, height + height / 4);
}

// The template's font: its face at its point size (96 pixels to the inch); the point size
// 0x7FFF stands for the message font, taken here as 8 points.
HFONT CreateTemplateFont(const DialogTemplate& t) {
    int points = t.pointSize == 0x7FFF ? 8 : t.pointSize;
    LOGFONTW font{};
    // Under LOGFONT rules a negative height asks for the character height rather than the cell
    // height, so 8 points becomes -11.
    font.lfHeight = -Scale(points, 96, 72);
    font.lfWeight = t.weight;
    font.lfItalic = t.italic;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = PROOF_QUALITY;
    // The copy stops one short of LF_FACESIZE over a zero-filled LOGFONT, so the face name stays
    // terminated even when the template's typeface is longer.
    size_t count = std::min<size_t>(t.typeface.size(), LF_FACESIZE - 1);
    std::copy_n(t.typeface.data(), count, font.lfFaceName);
    return CreateFontIndirectW(&font);
}

DWORD DialogStyle(const DialogTemplate& t, const DialogOptions& options) {
    // WS_VISIBLE is dropped so the window is created hidden. CreateDialogFromTemplate shows it
    // only after the controls exist and WM_INITDIALOG has run.
    DWORD style = t.style & ~WS_VISIBLE;
    // A child dialog loses the popup, frame and disabled bits and gains DS_CONTROL. DialogExStyle
    // then always adds WS_EX_CONTROLPARENT for it.
    if (options.child)
        style = (style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME |
                           WS_DISABLED)) |
                WS_CHILD | DS_CONTROL | DS_3DLOOK;
    return style;
}

DWORD DialogExStyle(const DialogTemplate& t, DWORD style) {
    DWORD exStyle = t.exStyle;
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    if (style & DS_CONTEXTHELP)
        exStyle |= WS_EX_CONTEXTHELP;
    if (style & DS_CONTROL)
        exStyle |= WS_EX_CONTROLPARENT;
    return exStyle;
}

// The window rectangle: the template's rectangle in dialog units is the client area; a popup
// is placed relative to its owner's client area (the screen with DS_ABSALIGN or no owner).
RECT DialogRect(const DialogTemplate& t, const DialogState& state, DWORD style, DWORD exStyle,
                const DialogOptions& options) {
    // The rectangle starts as the client area at the origin. AdjustWindowRectEx widens it by the
    // frame the final style pair implies, which is why both styles must already be settled.
    RECT rect{0, 0, DialogUnitsX(state, t.cx), DialogUnitsY(state, t.cy)};
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    POINT at{DialogUnitsX(state, t.x), DialogUnitsY(state, t.y)};
    if (!options.child && options.parent && !(style & DS_ABSALIGN)) {
        POINT origin = ClientOrigin(options.parent);
        at.x += origin.x;
        at.y += origin.y;
    }
    if (!options.child && (style & DS_CENTER)) {
        // DS_CENTER overrides both the template position and any owner offset: a window 306 pixels
        // wide on a 1024-pixel screen goes to x = 359.
        at.x = (GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2;
        at.y = (GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top)) / 2;
    }
    // Moves the adjusted rectangle so its outer top-left corner, not the client corner, lands on
    // the computed point.
    OffsetRect(&rect, at.x - rect.left, at.y - rect.top);
    return rect;
}

bool CreateControl(HWND dialog, HINSTANCE instance, const DialogItemTemplate& item,
                   DialogState& state) {
    std::u16string className = ControlClassName(item.windowClass);
    std::u16string title = ControlTitle(item.title);
    std::vector<BYTE> data;
    // Creation data reaches the control prefixed by its length as a 2-byte native-order word, so 3
    // bytes of data become 5. No data means a null creation parameter.
    if (!item.creationData.empty()) {
        WORD size = static_cast<WORD>(item.creationData.size());
        data.assign(reinterpret_cast<BYTE*>(&size), reinterpret_cast<BYTE*>(&size) + 2);
        data.insert(data.end(), item.creationData.begin(), item.creationData.end());
    }
    // WS_CHILD and WS_EX_NOPARENTNOTIFY are forced whatever the template says. The control id
    // travels in the menu-handle argument, as it does for child windows.
    HWND control = CreateWindowExW(item.exStyle | WS_EX_NOPARENTNOTIFY, className.c_str(),
                                   title.c_str(), item.style | WS_CHILD,
                                   DialogUnitsX(state, item.x), DialogUnitsY(state, item.y),
                                   DialogUnitsX(state, item.cx), DialogUnitsY(state, item.cy),
                                   dialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)),
                                   instance, data.empty() ? nullptr : data.data());
    if (!control)
        return false;
    if (state.font)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    // ControlClassName has already turned ordinal 0x80 into "Button", and the compare ignores
    // case, so both forms count. If several items are default push buttons, the last one in
    // template order wins.
    if (EqualNoCase(className, u"Button") && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        state.defaultId = static_cast<WORD>(item.id);
    return true;
}

HWND FirstFocus(HWND dialog) {
    HWND focus = GetNextDlgTabItem(dialog, nullptr, FALSE);
    // Falls back to the first group item when the tab walk finds nothing.
    return focus ? focus : GetNextDlgGroupItem(dialog, nullptr, FALSE);
}

} // namespace

int DialogUnitsX(const DialogState& state, int units) {
    // With baseX 6, 100 units become Scale(100, 6, 4) = 150 pixels.
    return Scale(units, state.baseX, 4);
}
int DialogUnitsY(const DialogState& state, int units) {
    // With baseY 13, 50 units become Scale(50, 13, 8) = 81 pixels.
    return Scale(units, state.baseY, 8);
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& t,
                              const DialogOptions& options, DLGPROC proc, LPARAM initParam) {
    auto state = std::make_unique<DialogState>();
    SetBaseUnits(*state, t);
    DWORD style = DialogStyle(t, options);
    DWORD exStyle = DialogExStyle(t, style);
    RECT rect = DialogRect(t, *state, style, exStyle, options);
    std::u16string className = t.windowClass.present ? ControlClassName(t.windowClass) : u"#32770";
    HWND dialog = CreateWindowExW(exStyle, className.c_str(), t.title.c_str(), style, rect.left,
                                  rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                  options.parent, nullptr, instance, nullptr);
    if (!dialog)
        return nullptr;
    DialogState* dialogState = state.get();
    // The window record takes ownership, replacing any state made during creation; dialogState
    // stays valid as long as the window does.
    Find(dialog)->control = std::move(state);
    // The dialog procedure is installed only now, so it sees no creation messages; WM_SETFONT
    // below is the first it can get.
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (t.hasFont) {
        // ownFont marks the font for ReleaseDialog to delete on WM_NCDESTROY; font is what
        // CreateControl hands to each control.
        dialogState->ownFont = dialogState->font = CreateTemplateFont(t);
        SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(dialogState->font), FALSE);
    }
    // Creating a control can send messages that destroy the dialog, hence the IsWindow check
    // before each item. A failed control destroys the dialog unless the template has
    // DS_NOFAILCREATE, in which case that item is just skipped.
    for (const auto& item : t.items)
        if (!IsWindow(dialog) || (!CreateControl(dialog, instance, item, *dialogState) &&
                                  !(t.style & DS_NOFAILCREATE))) {
            DestroyWindow(dialog);
            return nullptr;
        }
    // A child dialog (a property page) is shown by its parent when its turn comes.
    bool visible = (t.style & WS_VISIBLE) && !options.child;
    // A nonzero WM_INITDIALOG answer asks for the focus to be set. The candidate is looked up
    // again afterwards, and a hidden child dialog never takes the focus this way.
    HWND focus = FirstFocus(dialog);
    if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), initParam) &&
        IsWindow(dialog) && (!(style & DS_CONTROL) || visible)) {
        if (HWND first = FirstFocus(dialog))
            FocusDialogControl(first);
    }
    if (IsWindow(dialog) && visible)
        ShowWindow(dialog, SW_SHOWNORMAL);
    // The dialog procedure may have destroyed the dialog during WM_INITDIALOG, and then the caller
    // gets null.
    return IsWindow(dialog) ? dialog : nullptr;
}

std::optional<DialogTemplate> LoadDialogResource(HINSTANCE instance, LPCWSTR name) {
    HRSRC resource = FindResourceW(instance, name, RT_DIALOG);
    if (!resource)
        return std::nullopt;
    HGLOBAL data = LoadResource(instance, resource);
    auto parsed = ParseDialogTemplate(static_cast<const BYTE*>(LockResource(data)),
                                      SizeofResource(instance, resource));
    // A null locked pointer also ends here, since ParseDialogTemplate refuses null data.
    if (!parsed)
        SetLastError(ERROR_INVALID_DATA);
    return parsed;
}

DialogState* DialogStateOf(HWND dialog) {
    return StateOf<DialogState>(dialog);
}

void RememberDialogFocus(HWND focus) {
    // Every dialog ancestor records the control, so a control on a nested dialog is remembered at
    // each level. The walk starts at the parent, so a window never records itself.
    for (HWND up = GetAncestor(focus, GA_PARENT); up; up = GetAncestor(up, GA_PARENT))
        if (DialogState* state = DialogStateOf(up))
            state->savedFocus = focus;
}

void FocusDialogControl(HWND control) {
    // Edits and other DLGC_HASSETSEL controls get their whole text selected (0 to -1, the end)
    // before the focus moves.
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(control, EM_SETSEL, 0, -1);
    MoveFocus(control);
}

} // namespace qd::user
