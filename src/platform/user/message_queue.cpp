// Sending and posting. SendMessageW calls the window procedure at once; posted messages wait
// in the queue until a message loop (GetMessageW, PeekMessageW, or the host's PumpMessages)
// takes them. WM_PAINT is not queued: it is made up for a window with an invalid part when
// nothing else waits, as Windows does. A headless thread never receives input from outside,
// so GetMessageW on an empty queue answers WM_QUIT instead of waiting for ever.
#include "message_queue.h"

#include "painting.h"
#include "window_store.h"

#include <deque>

namespace qd::user {
namespace {

// Posted messages wait in order; the quit request is kept apart, so it is reported only after
// every posted message.
struct Queue {
    std::deque<MSG> posted;
    bool quit = false;
    int quitCode = 0;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

// A null window matches messages for any window, and a range of 0 to 0 matches every message.
bool Matches(const MSG& msg, HWND window, UINT first, UINT last) {
    if (window && msg.hwnd != window)
        return false;
    if (first == 0 && last == 0)
        return true;
    return msg.message >= first && msg.message <= last;
}

// Letters come out lower case unless Shift is down: 'A' (65) becomes 'a' (97). Digits ignore
// Shift, and other keys give 0, meaning no character.
WCHAR CharacterOfKey(WPARAM key) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    if (key >= 'A' && key <= 'Z')
        return static_cast<WCHAR>(shift ? key : key + 32);
    if (key >= '0' && key <= '9')
        return static_cast<WCHAR>(key);
    switch (key) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_SPACE:
        return static_cast<WCHAR>(key);
    }
    return 0;
}

} // namespace

void DropPostedMessages(HWND window) {
    std::erase_if(TheQueue().posted, [window](const MSG& msg) { return msg.hwnd == window; });
}

int DispatchPostedMessages() {
    int count = 0;
    MSG msg;
    // WM_CHAR messages posted by TranslateMessage join the queue and are taken by this same loop.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The quit was taken out of the queue, so it is posted again for the outer loop to
            // see.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // A WM_PAINT is made up only when nothing is posted, so meeting one means the queue is
        // empty; it is not dispatched here.
        if (msg.message == WM_PAINT)
            break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ++count;
    }
    return count;
}

void ResetMessageQueue() {
    TheQueue() = Queue{};
}

} // namespace qd::user

using namespace qd::user;

extern "C" {

LRESULT WINAPI SendMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    auto window = Hold(handle);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    WNDPROC proc = window->proc;
    return proc ? proc(handle, message, wParam, lParam)
                : DefWindowProcW(handle, message, wParam, lParam);
}

LRESULT WINAPI CallWindowProcW(WNDPROC proc, HWND handle, UINT message, WPARAM wParam,
                               LPARAM lParam) {
    if (!proc)
        return 0;
    // Called the same way as SendMessageW, but a null proc answers 0 instead of falling back to
    // DefWindowProcW.
    auto keep = Hold(handle);
    return proc(handle, message, wParam, lParam);
}

BOOL WINAPI PostMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null handle is accepted and queued as a message for the thread.
    if (handle && !Find(handle))
        return FALSE;
    TheQueue().posted.push_back(MSG{handle, message, wParam, lParam, 0, POINT{}});
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
    TheQueue().quit = true;
    TheQueue().quitCode = exitCode;
}

BOOL WINAPI PeekMessageW(LPMSG msg, HWND window, UINT first, UINT last, UINT remove) {
    if (!msg)
        return FALSE;
    auto& queue = TheQueue();
    // The first matching message in posting order is taken, so filters can pass over older
    // messages of other windows.
    for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
        if (!Matches(*it, window, first, last))
            continue;
        *msg = *it;
        if (remove & PM_REMOVE)
            queue.posted.erase(it);
        return TRUE;
    }
    // The quit is reported, and cleared on removal, only when the filter's range includes WM_QUIT.
    if (queue.quit && Matches(MSG{nullptr, WM_QUIT, 0, 0, 0, {}}, nullptr, first, last)) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, 0, {}};
        if (remove & PM_REMOVE)
            queue.quit = false;
        return TRUE;
    }
    // WM_PAINT is never removed here; it keeps coming until the window is validated, which
    // DispatchMessageW does after sending it.
    if (HWND invalid = NextWindowToPaint(window);
        invalid && Matches(MSG{invalid, WM_PAINT, 0, 0, 0, {}}, window, first, last)) {
        *msg = MSG{invalid, WM_PAINT, 0, 0, 0, {}};
        return TRUE;
    }
    return FALSE;
}

BOOL WINAPI GetMessageW(LPMSG msg, HWND window, UINT first, UINT last) {
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // An empty queue ends the loop with a WM_QUIT whose code is 0, so GetMessageW answers FALSE.
    if (!PeekMessageW(msg, window, first, last, PM_REMOVE))
        *msg = MSG{nullptr, WM_QUIT, 0, 0, 0, {}};
    return msg->message != WM_QUIT;
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN)
        return FALSE;
    WCHAR character = CharacterOfKey(msg->wParam);
    if (!character)
        return FALSE;
    // Ctrl with a letter gives its control character: Ctrl+C gives 'c' - 'a' + 1 = 3.
    if (GetKeyState(VK_CONTROL) < 0 && character >= u'a' && character <= u'z')
        character = static_cast<WCHAR>(character - u'a' + 1);
    PostMessageW(msg->hwnd, WM_CHAR, character, msg->lParam);
    return TRUE;
}

LRESULT WINAPI DispatchMessageW(const MSG* msg) {
    if (!msg || !msg->hwnd)
        return 0;
    if (!Find(msg->hwnd))
        return 0;
    LRESULT result = SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    // A painted window is validated, or PeekMessageW would make up its WM_PAINT again at once.
    if (msg->message == WM_PAINT)
        ValidateRect(msg->hwnd, nullptr);
    return result;
}

} // extern "C"
