// Edit controls. What a person types lands at the caret, replacing the selection, within the
// text limit (EN_MAXTEXT when it does not fit); ES_NUMBER takes digits only from the keyboard
// (a paste is not filtered, as on Windows). Every change of the text sends EN_UPDATE and then
// EN_CHANGE; so does WM_SETTEXT on a single-line edit, while a multi-line edit stays silent.
// The limit does not apply to WM_SETTEXT.
#include "control_procs.h"
#include "notify.h"
#include "painting.h"
#include "clipboard.h"
#include "window_store.h"

#include <algorithm>

namespace qd::user {
namespace {

// Counted in UTF-16 units; EM_LIMITTEXT replaces it.
constexpr size_t kDefaultLimit = 32767;

struct EditState : ControlState {
    // anchor == caret means no selection. The caret may lie before the anchor, so the range is
    // always read through SelectionStart and SelectionEnd.
    size_t anchor = 0; // the selection runs from anchor to caret
    size_t caret = 0;
    size_t limit = kDefaultLimit;
    WCHAR passwordChar = 0;
    bool modified = false;
    // Holds the raw lParam of EM_SETMARGINS and returns it unchanged.
    LRESULT margins = 0;
};

DWORD StyleOf(HWND edit) {
    return static_cast<DWORD>(GetWindowLongW(edit, GWL_STYLE));
}
bool Multiline(HWND edit) {
    return (StyleOf(edit) & ES_MULTILINE) != 0;
}
std::u16string& TextOf(HWND edit) {
    // A reference into the window record, so changes here are the window text itself.
    return Find(edit)->text;
}

size_t SelectionStart(const EditState& s) {
    return std::min(s.anchor, s.caret);
}
size_t SelectionEnd(const EditState& s) {
    return std::max(s.anchor, s.caret);
}

void Changed(HWND edit) {
    MarkInvalid(edit, nullptr, TRUE);
    NotifyParent(edit, EN_UPDATE);
    // EN_CHANGE goes out only if the edit survived the parent's handling of EN_UPDATE.
    if (IsWindow(edit))
        NotifyParent(edit, EN_CHANGE);
}

// Replaces the selection with text, cut to the room the limit leaves (EN_MAXTEXT when cut).
// Answers whether the text changed.
bool ReplaceSelection(HWND edit, EditState& state, std::u16string insert) {
    std::u16string& text = TextOf(edit);
    size_t start = SelectionStart(state), end = SelectionEnd(state);
    // Room is what the limit leaves once the selection is gone, and 0 if WM_SETTEXT pushed the
    // text past the limit. Example: limit 10, 8 characters with 2 selected gives kept 6 and room
    // 4. Typing "123456" over them inserts "1234", sends EN_MAXTEXT, and leaves 10 characters with
    // the caret at 6.
    size_t kept = text.size() - (end - start);
    size_t room = state.limit > kept ? state.limit - kept : 0;
    if (insert.size() > room) {
        insert.resize(room);
        NotifyParent(edit, EN_MAXTEXT);
        // The parent may destroy the edit while handling EN_MAXTEXT. If the cut leaves nothing,
        // the selection is kept rather than deleted.
        if (!IsWindow(edit))
            return false;
        if (insert.empty())
            return false;
    }
    // An empty insert over an empty selection changes nothing and sends nothing.
    if (insert.empty() && start == end)
        return false;
    TextOf(edit).replace(start, end - start, insert);
    // The selection collapses to just after the inserted text.
    state.anchor = state.caret = start + insert.size();
    state.modified = true;
    Changed(edit);
    return true;
}

bool AcceptsTyped(HWND edit, WCHAR c) {
    DWORD style = StyleOf(edit);
    if (style & ES_READONLY)
        return false;
    // ES_NUMBER takes ASCII digits only, so it also refuses Enter in a multi-line edit. Other
    // characters below 0x20 are refused, except CR in a multi-line edit.
    if ((style & ES_NUMBER) && !(c >= u'0' && c <= u'9'))
        return false;
    return c >= 0x20 || ((style & ES_MULTILINE) && c == u'\r');
}

WCHAR Cased(HWND edit, WCHAR c) {
    DWORD style = StyleOf(edit);
    // A character passed as a pointer with a zero high part makes CharUpperW or CharLowerW convert
    // just that character and return it in the pointer value. ES_UPPERCASE wins when both bits are
    // set.
    LPWSTR asText = MAKEINTRESOURCEW(c);
    if (style & ES_UPPERCASE)
        return static_cast<WCHAR>(reinterpret_cast<ULONG_PTR>(CharUpperW(asText)));
    if (style & ES_LOWERCASE)
        return static_cast<WCHAR>(reinterpret_cast<ULONG_PTR>(CharLowerW(asText)));
    return c;
}

void EraseBeside(HWND edit, EditState& state, bool before) {
    if (StyleOf(edit) & ES_READONLY)
        return;
    // With no selection, the one character before or after the caret is selected first; at either
    // end nothing is selected and nothing changes. An existing selection is deleted whatever the
    // direction.
    if (state.anchor == state.caret) {
        size_t size = TextOf(edit).size();
        if (before && state.caret > 0)
            state.anchor = state.caret - 1;
        else if (!before && state.caret < size)
            state.anchor = state.caret + 1;
    }
    ReplaceSelection(edit, state, u"");
}

void Typed(HWND edit, EditState& state, WCHAR c) {
    // Ctrl+C, Ctrl+V and Ctrl+X arrive as control characters and become messages to the edit
    // itself, so they get the same style checks as WM_COPY, WM_PASTE and WM_CUT.
    switch (c) {
    case 0x03:
        SendMessageW(edit, WM_COPY, 0, 0);
        return;
    case 0x16:
        SendMessageW(edit, WM_PASTE, 0, 0);
        return;
    case 0x18:
        SendMessageW(edit, WM_CUT, 0, 0);
        return;
    case 0x08:
        EraseBeside(edit, state, true);
        return;
    }
    if (!AcceptsTyped(edit, c))
        return;
    // Enter in a multi-line edit inserts CR LF. Any other character goes in after case conversion
    // and under the limit.
    ReplaceSelection(edit, state,
                     c == u'\r' ? std::u16string(u"\r\n") : std::u16string(1, Cased(edit, c)));
}

void MoveCaret(HWND edit, EditState& state, WPARAM key) {
    size_t size = TextOf(edit).size();
    size_t caret = state.caret;
    if (key == VK_LEFT && caret > 0)
        --caret;
    else if (key == VK_RIGHT && caret < size)
        ++caret;
    else if (key == VK_HOME)
        caret = 0;
    else if (key == VK_END)
        caret = size;
    state.caret = caret;
    // A negative GetKeyState means Shift is held, which keeps the anchor and extends the
    // selection; otherwise the selection collapses to the caret.
    if (GetKeyState(VK_SHIFT) >= 0)
        state.anchor = caret;
}

void KeyDown(HWND edit, EditState& state, WPARAM key) {
    switch (key) {
    case VK_DELETE:
        EraseBeside(edit, state, false);
        return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
        MoveCaret(edit, state, key);
        return;
    case VK_TAB:
        // Only a multi-line edit, which asks for all keys, moves the focus on Tab itself; Shift
        // makes wParam 1, stepping backwards.
        if (Multiline(edit))
            SendMessageW(GetParent(edit), WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0, 0);
        return;
    }
}

void SetSelection(HWND edit, EditState& state, WPARAM start, LPARAM end) {
    size_t size = TextOf(edit).size();
    // A start of -1 drops the selection but keeps the caret. Otherwise both ends are clamped, and
    // an end of -1 means the end of the text, so (2, 100) on 5 characters selects 2 to 5. A start
    // past the end leaves the caret at the end.
    if (static_cast<int>(start) == -1) {
        state.anchor = state.caret;
        return;
    }
    state.anchor = std::min<size_t>(static_cast<DWORD>(start), size);
    state.caret =
        static_cast<int>(end) == -1 ? size : std::min<size_t>(static_cast<DWORD>(end), size);
}

LRESULT GetSelection(const EditState& state, WPARAM startOut, LPARAM endOut) {
    DWORD start = static_cast<DWORD>(SelectionStart(state));
    DWORD end = static_cast<DWORD>(SelectionEnd(state));
    if (startOut)
        *reinterpret_cast<DWORD*>(startOut) = start;
    if (endOut)
        *reinterpret_cast<DWORD*>(endOut) = end;
    // Each end is written through its pointer when one is given. The return packs start and end as
    // low and high words, so 3 to 7 gives 0x00070003, and is -1 when either needs more than 16
    // bits.
    return (start > 0xFFFF || end > 0xFFFF) ? -1 : MAKELONG(start, end);
}

void Paste(HWND edit, EditState& state) {
    if (StyleOf(edit) & ES_READONLY)
        return;
    std::u16string text = ClipboardText();
    // A single-line edit keeps the clipboard text only up to its first CR or LF. The limit still
    // applies through ReplaceSelection, but ES_NUMBER does not.
    if (!Multiline(edit))
        text = text.substr(0, text.find_first_of(u"\r\n"));
    ReplaceSelection(edit, state, text);
}

void Copy(HWND edit, const EditState& state) {
    // Password edits never copy, and an empty selection leaves the clipboard as it is.
    if (StyleOf(edit) & ES_PASSWORD)
        return;
    size_t start = SelectionStart(state);
    if (start != SelectionEnd(state))
        ClipboardText() = TextOf(edit).substr(start, SelectionEnd(state) - start);
}

// Lines of a multi-line edit end with CR LF.
std::vector<std::pair<size_t, size_t>> Lines(const std::u16string& text) {
    // Each pair holds a line's start and end without its CR LF, and there is always at least one
    // line. "ab\r\ncd" gives (0, 2) and (4, 6), and a trailing CR LF adds an empty last line.
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(u"\r\n", start);
        if (end == std::u16string::npos) {
            lines.push_back({start, text.size()});
            return lines;
        }
        lines.push_back({start, end});
        start = end + 2;
    }
}

size_t LineOfChar(const std::u16string& text, size_t index) {
    auto lines = Lines(text);
    for (size_t i = 0; i < lines.size(); ++i)
        if (index <= lines[i].second)
            return i;
    return lines.size() - 1;
}

LRESULT LineMessage(HWND edit, const EditState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    const std::u16string& text = TextOf(edit);
    auto lines =
        Multiline(edit) ? Lines(text) : std::vector<std::pair<size_t, size_t>>{{0, text.size()}};
    switch (message) {
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(lines.size());
    case EM_LINEFROMCHAR:
        return static_cast<LRESULT>(
            LineOfChar(text, static_cast<int>(wParam) == -1 ? state.caret : wParam));
    case EM_LINEINDEX: {
        // -1 stands for the caret's line; a line past the last gives -1.
        size_t line = static_cast<int>(wParam) == -1 ? LineOfChar(text, state.caret) : wParam;
        return line < lines.size() ? static_cast<LRESULT>(lines[line].first) : -1;
    }
    case EM_LINELENGTH: {
        size_t index = static_cast<int>(wParam) == -1 ? state.caret : wParam;
        // wParam is a character index here. std::min keeps the lookup inside lines when
        // LineOfChar, which always splits on CR LF, counts more lines than a single-line edit has.
        auto line = lines[std::min(LineOfChar(text, index), lines.size() - 1)];
        return static_cast<LRESULT>(line.second - line.first);
    }
    case EM_GETLINE: {
        auto* buffer = reinterpret_cast<WCHAR*>(lParam);
        if (!buffer || wParam >= lines.size())
            return 0;
        // On entry the buffer's first WORD holds its capacity in characters. The line is copied
        // over it without a terminating zero, and the count copied is returned.
        WORD room = *reinterpret_cast<WORD*>(buffer);
        auto line = lines[wParam];
        size_t count = std::min<size_t>(room, line.second - line.first);
        std::copy_n(text.data() + line.first, count, buffer);
        return static_cast<LRESULT>(count);
    }
    }
    return 0;
}

LRESULT OnSetText(HWND edit, EditState& state, LPARAM lParam) {
    auto* text = reinterpret_cast<LPCWSTR>(lParam);
    // A null text empties the edit. The limit is not applied, the selection moves to the start,
    // and the modified flag clears.
    TextOf(edit) = text ? text : u"";
    state.anchor = state.caret = 0;
    state.modified = false;
    MarkInvalid(edit, nullptr, TRUE);
    if (!Multiline(edit)) {
        NotifyParent(edit, EN_UPDATE);
        if (IsWindow(edit))
            NotifyParent(edit, EN_CHANGE);
    }
    return TRUE;
}

LRESULT Settings(HWND edit, EditState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case EM_LIMITTEXT:
        // A zero wParam sets the largest limit for that kind of edit.
        state.limit = wParam ? wParam : (Multiline(edit) ? 0xFFFFFFFF : 0x7FFFFFFE);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(state.limit);
    case EM_GETMODIFY:
        return state.modified;
    case EM_SETMODIFY:
        state.modified = wParam != 0;
        return 0;
    case EM_SETREADONLY:
        SetWindowLongW(edit, GWL_STYLE,
                       wParam ? StyleOf(edit) | ES_READONLY : StyleOf(edit) & ~ES_READONLY);
        return TRUE;
    case EM_SETPASSWORDCHAR:
        // A character of 0 also clears ES_PASSWORD, so the text shows as typed again.
        state.passwordChar = static_cast<WCHAR>(wParam);
        SetWindowLongW(edit, GWL_STYLE,
                       wParam ? StyleOf(edit) | ES_PASSWORD : StyleOf(edit) & ~ES_PASSWORD);
        MarkInvalid(edit, nullptr, TRUE);
        return 0;
    case EM_GETPASSWORDCHAR:
        return state.passwordChar;
    case EM_SETMARGINS:
        state.margins = lParam;
        return 0;
    case EM_GETMARGINS:
        return state.margins;
    }
    return 0;
}

} // namespace

std::u16string EditDisplayText(HWND edit) {
    auto* state = StateOf<EditState>(edit);
    std::u16string text = Find(edit) ? TextOf(edit) : u"";
    // Characters are masked only while ES_PASSWORD is set and the password character is nonzero; a
    // window unknown to the store gives empty text.
    if (state && state->passwordChar && (StyleOf(edit) & ES_PASSWORD))
        std::fill(text.begin(), text.end(), state->passwordChar);
    return text;
}

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    // Every message first gets edit state for the window, and font messages are answered before
    // anything else.
    auto* state = &EnsureState<EditState>(edit);
    if (LRESULT answer; FontMessage(*state, message, wParam, answer))
        return answer;
    switch (message) {
    case WM_CREATE:
        // An edit created with ES_PASSWORD masks with '*' until EM_SETPASSWORDCHAR changes it.
        if (StyleOf(edit) & ES_PASSWORD)
            state->passwordChar = u'*';
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
               (Multiline(edit) ? DLGC_WANTALLKEYS : 0);
    case WM_SETTEXT:
        return OnSetText(edit, *state, lParam);
    case WM_CHAR:
        Typed(edit, *state, static_cast<WCHAR>(wParam));
        return 0;
    case WM_KEYDOWN:
        KeyDown(edit, *state, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(edit);
        // SetFocus may send messages that destroy the edit, so the state is looked up again. A
        // click then puts the caret at the end of the text with no selection.
        if ((state = StateOf<EditState>(edit)) != nullptr)
            state->anchor = state->caret = TextOf(edit).size();
        return 0;
    case WM_SETFOCUS:
        NotifyParent(edit, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifyParent(edit, EN_KILLFOCUS);
        return 0;
    case EM_GETSEL:
        return GetSelection(*state, wParam, lParam);
    case EM_SETSEL:
        SetSelection(edit, *state, wParam, lParam);
        return 0;
    case EM_REPLACESEL: {
        auto* text = reinterpret_cast<LPCWSTR>(lParam);
        ReplaceSelection(edit, *state, text ? text : u"");
        return 0;
    }
    case EM_SCROLLCARET:
        return TRUE;
    case EM_GETLINECOUNT:
    case EM_LINEFROMCHAR:
    case EM_LINEINDEX:
    case EM_LINELENGTH:
    case EM_GETLINE:
        return LineMessage(edit, *state, message, wParam, lParam);
    case EM_LIMITTEXT:
    case EM_GETLIMITTEXT:
    case EM_GETMODIFY:
    case EM_SETMODIFY:
    case EM_SETREADONLY:
    case EM_SETPASSWORDCHAR:
    case EM_GETPASSWORDCHAR:
    case EM_SETMARGINS:
    case EM_GETMARGINS:
        return Settings(edit, *state, message, wParam, lParam);
    case WM_PASTE:
        Paste(edit, *state);
        return 0;
    case WM_COPY:
        Copy(edit, *state);
        return 0;
    case WM_CUT:
        // Cut copies and then deletes the selection, but password and read-only edits are left
        // untouched.
        if (!(StyleOf(edit) & (ES_PASSWORD | ES_READONLY))) {
            Copy(edit, *state);
            ReplaceSelection(edit, *state, u"");
        }
        return 0;
    case WM_CLEAR:
        if (!(StyleOf(edit) & ES_READONLY))
            ReplaceSelection(edit, *state, u"");
        return 0;
    }
    return DefWindowProcW(edit, message, wParam, lParam);
}

} // namespace qd::user
