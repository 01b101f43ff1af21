// Tooltip windows: the tools they know (a rectangle of a window, or a whole window with
// TTF_IDISHWND), each with a text given, loaded from a string resource, or asked of the tool's
// window with TTN_GETDISPINFOW when the tip shows. Nothing is shown on a screen; the test
// asks which tip a resting mouse would bring up.
#include "control_procs.h"
#include "geometry.h"
#include "notify.h"
#include "window_store.h"

#include <algorithm>
#include <optional>

namespace qd::user {
namespace {

// A tool is known by its window and id. callback means its text is asked for with TTN_GETDISPINFOW
// each time it is needed, and text stays empty meanwhile.
struct Tool {
    UINT flags = 0;
    HWND window = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    HINSTANCE instance = nullptr;
    bool callback = false;
    std::u16string text;
    LPARAM lParam = 0;
};

// The delays are in milliseconds and are only stored and reported; nothing here times them. While
// active is false, TooltipAt finds no tip.
struct TooltipState : ControlState {
    std::vector<Tool> tools;
    bool active = true;
    int maxWidth = -1;
    int initial = 500;
    int autoPop = 5000;
    int reshow = 100;
};

// For a resource id, LoadStringW with a zero buffer size passes back a pointer to the read-only
// resource text and its length. That text has no terminating zero, hence the length-taking
// constructor. A failed load or a null pointer gives empty text.
std::u16string TextOfArgument(LPCWSTR text, HINSTANCE instance) {
    if (!text)
        return u"";
    if (IS_INTRESOURCE(text)) {
        const WCHAR* resource = nullptr;
        int length = LoadStringW(instance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)),
                                 reinterpret_cast<LPWSTR>(&resource), 0);
        return length > 0 ? std::u16string(resource, length) : u"";
    }
    return text;
}

void SetText(Tool& tool, const TTTOOLINFOW& info) {
    tool.instance = info.hinst;
    tool.callback = info.lpszText == LPSTR_TEXTCALLBACKW;
    tool.text = tool.callback ? u"" : TextOfArgument(info.lpszText, info.hinst);
}

// Answers the first tool matching both the window and the id. TTM_ADDTOOLW does not reject
// duplicates, so a second tool with the same pair is never found here. Structures smaller than
// version 1 are rejected.
Tool* FindTool(TooltipState& state, const TTTOOLINFOW* info) {
    if (!info || info->cbSize < TTTOOLINFOW_V1_SIZE)
        return nullptr;
    for (auto& tool : state.tools)
        if (tool.window == info->hwnd && tool.id == info->uId)
            return &tool;
    return nullptr;
}

// With TTF_IDISHWND, the id is the tool window's handle and its whole client area counts; the
// stored rect and hwnd are not used.
bool Covers(const Tool& tool, HWND window, POINT point) {
    if (tool.flags & TTF_IDISHWND) {
        HWND target = reinterpret_cast<HWND>(tool.id);
        RECT client = ClientRectOf(target);
        return target == window && PtInRect(&client, point);
    }
    return tool.window == window && PtInRect(&tool.rect, point);
}

// lParam is copied only when the caller's structure is version 2 sized. Text is not touched here.
void Describe(const Tool& tool, TTTOOLINFOW& info) {
    info.uFlags = tool.flags;
    info.hwnd = tool.window;
    info.uId = tool.id;
    info.rect = tool.rect;
    info.hinst = tool.instance;
    if (info.cbSize >= TTTOOLINFOW_V2_SIZE)
        info.lParam = tool.lParam;
}

// Writes at most room - 1 characters plus a zero. A null buffer or a room of zero writes nothing.
void CopyText(const std::u16string& text, LPWSTR out, size_t room) {
    if (!out || room == 0)
        return;
    size_t count = std::min(text.size(), room - 1);
    std::copy_n(text.data(), count, out);
    out[count] = 0;
}

// The request goes to the tool's own window, with the tool id as wParam. That window may fill
// szText, point lpszText at its own string, or give a string id together with hinst.
// TTF_DI_SETITEM stores the answer, so later requests stop asking.
std::u16string AskText(HWND tooltip, Tool& tool) {
    NMTTDISPINFOW info{};
    info.hdr = NMHDR{tooltip, tool.id, TTN_GETDISPINFOW};
    info.lpszText = info.szText;
    info.hinst = tool.instance;
    info.uFlags = tool.flags;
    info.lParam = tool.lParam;
    SendMessageW(tool.window, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
    std::u16string text = info.lpszText == info.szText ? std::u16string(info.szText)
                                                       : TextOfArgument(info.lpszText, info.hinst);
    if (info.uFlags & TTF_DI_SETITEM) {
        tool.callback = false;
        tool.text = text;
    }
    return text;
}

void SetDelay(TooltipState& state, WPARAM which, int time) {
    // A negative time resets to values derived from the double-click time. With 500 ms,
    // TTDT_AUTOMATIC gives initial 500, autoPop 5000 and reshow 100. Unknown delay kinds change
    // nothing.
    bool reset = time < 0;
    switch (which) {
    case TTDT_AUTOMATIC: {
        int base = reset ? static_cast<int>(GetDoubleClickTime()) : time;
        state.initial = base;
        state.autoPop = base * 10;
        state.reshow = base / 5;
        return;
    }
    case TTDT_INITIAL:
        state.initial = reset ? static_cast<int>(GetDoubleClickTime()) : time;
        return;
    case TTDT_AUTOPOP:
        state.autoPop = reset ? static_cast<int>(GetDoubleClickTime()) * 10 : time;
        return;
    case TTDT_RESHOW:
        state.reshow = reset ? static_cast<int>(GetDoubleClickTime()) / 5 : time;
        return;
    }
}

LRESULT GetDelay(const TooltipState& state, WPARAM which) {
    switch (which) {
    case TTDT_INITIAL:
    // TTDT_AUTOMATIC reports the initial delay.
    case TTDT_AUTOMATIC:
        return state.initial;
    case TTDT_AUTOPOP:
        return state.autoPop;
    case TTDT_RESHOW:
        return state.reshow;
    }
    return 0;
}

LRESULT ToolMessages(HWND tooltip, TooltipState& state, UINT message, WPARAM wParam,
                     LPARAM lParam) {
    auto* info = reinterpret_cast<TTTOOLINFOW*>(lParam);
    switch (message) {
    case TTM_ADDTOOLW: {
        if (!info || info->cbSize < TTTOOLINFOW_V1_SIZE)
            return FALSE;
        Tool tool;
        tool.flags = info->uFlags;
        tool.window = info->hwnd;
        tool.id = info->uId;
        tool.rect = info->rect;
        tool.lParam = info->cbSize >= TTTOOLINFOW_V2_SIZE ? info->lParam : 0;
        SetText(tool, *info);
        state.tools.push_back(tool);
        return TRUE;
    }
    case TTM_DELTOOLW:
        if (Tool* tool = FindTool(state, info))
            state.tools.erase(state.tools.begin() + (tool - state.tools.data()));
        return 0;
    case TTM_NEWTOOLRECTW:
        if (Tool* tool = FindTool(state, info))
            tool->rect = info->rect;
        return 0;
    case TTM_UPDATETIPTEXTW:
        if (Tool* tool = FindTool(state, info))
            SetText(*tool, *info);
        return 0;
    case TTM_GETTOOLINFOW: {
        Tool* tool = FindTool(state, info);
        if (!tool)
            return FALSE;
        Describe(*tool, *info);
        if (info->lpszText && !tool->callback)
            CopyText(tool->text, info->lpszText, 80);
        return TRUE;
    }
    case TTM_GETTEXTW:
        if (Tool* tool = FindTool(state, info))
            CopyText(tool->callback ? AskText(tooltip, *tool) : tool->text, info->lpszText, wParam);
        return 0;
    case TTM_HITTESTW: {
        auto* hit = reinterpret_cast<TTHITTESTINFOW*>(lParam);
        if (!hit)
            return FALSE;
        for (const Tool& tool : state.tools)
            if (Covers(tool, hit->hwnd, hit->pt)) {
                // cbSize is set to version 2 so that Describe also fills lParam. The first
                // covering tool in the order added wins.
                hit->ti.cbSize = TTTOOLINFOW_V2_SIZE;
                Describe(tool, hit->ti);
                return TRUE;
            }
        return FALSE;
    }
    }
    return 0;
}

} // namespace

// A covering tool with empty text answers an empty string, not nullopt. nullopt means the tooltip
// is unknown, inactive or covers nothing there.
std::optional<std::u16string> TooltipAt(HWND tooltip, HWND window, POINT point) {
    auto* state = StateOf<TooltipState>(tooltip);
    if (!state || !state->active)
        return std::nullopt;
    for (Tool& tool : state->tools)
        if (Covers(tool, window, point))
            return tool.callback ? AskText(tooltip, tool) : tool.text;
    return std::nullopt;
}

LRESULT CALLBACK TooltipProc(HWND tooltip, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = &EnsureState<TooltipState>(tooltip);
    switch (message) {
    case TTM_ACTIVATE:
        state->active = wParam != 0;
        return 0;
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(state->tools.size());
    case TTM_SETMAXTIPWIDTH: {
        int previous = state->maxWidth;
        state->maxWidth = static_cast<int>(lParam);
        return previous;
    }
    case TTM_GETMAXTIPWIDTH:
        return state->maxWidth;
    case TTM_SETDELAYTIME:
        // The low word is sign-extended, so -1 from a caller reaches SetDelay as a reset.
        SetDelay(*state, wParam, static_cast<short>(LOWORD(lParam)));
        return 0;
    case TTM_GETDELAYTIME:
        return GetDelay(*state, wParam);
    case TTM_ADDTOOLW:
    case TTM_DELTOOLW:
    case TTM_NEWTOOLRECTW:
    case TTM_UPDATETIPTEXTW:
    case TTM_GETTOOLINFOW:
    case TTM_GETTEXTW:
    case TTM_HITTESTW:
        return ToolMessages(tooltip, *state, message, wParam, lParam);
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    }
    return DefWindowProcW(tooltip, message, wParam, lParam);
}

} // namespace qd::user
