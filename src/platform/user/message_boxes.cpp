// Message boxes and sounds. A message box is recorded with its text, caption and style and
// answered with the next answer the test or host queued; with none queued it takes its
// default button, and the record says it was not expected. While the box is up its owner is
// disabled and the focus is away from the window that had it, as with a real box.
#include "focus.h"
#include "modal_runs.h"
#include "records.h"

#include <qd/user_control.h>

#include <deque>

namespace qd::user {
namespace {

struct Boxes {
    std::deque<int> answers;
    std::vector<MessageBoxRecord> shown;
    std::vector<UINT> beeps;
};

Boxes& State() {
    static Boxes boxes;
    return boxes;
}

int DefaultButton(UINT type) {
    static const std::vector<int> kButtons[] = {
        {IDOK},
        {IDOK, IDCANCEL},
        {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO},
        {IDRETRY, IDCANCEL},
        {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
    };
    UINT kind = type & MB_TYPEMASK;
    const std::vector<int>& buttons = kind < 7 ? kButtons[kind] : kButtons[0];
    size_t index = (type & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0];
}

} // namespace

void ResetMessageBoxes() {
    State() = Boxes{};
}

} // namespace qd::user

namespace qd {

void AnswerMessageBoxes(std::vector<int> answers) {
    auto& queue = user::State().answers;
    queue.insert(queue.end(), answers.begin(), answers.end());
}

std::vector<MessageBoxRecord> MessageBoxesShown() {
    return user::State().shown;
}
size_t UnusedMessageBoxAnswers() {
    return user::State().answers.size();
}
std::vector<UINT> BeepsSounded() {
    return user::State().beeps;
}

} // namespace qd

using namespace qd::user;

extern "C" {

int WINAPI MessageBoxExW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, WORD) {
    if (owner && !IsWindow(owner))
        return 0;
    ModalRun run = BeginModal(owner);
    MoveFocus(nullptr);
    auto& state = State();
    qd::MessageBoxRecord record{owner, text ? text : u"",   caption ? caption : u"Error",
                                type,  DefaultButton(type), false};
    if (!state.answers.empty()) {
        record.answer = state.answers.front();
        record.scripted = true;
        state.answers.pop_front();
    }
    state.shown.push_back(record);
    EndModal(run);
    return record.answer;
}

int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    return MessageBoxExW(owner, text, caption, type, 0);
}

BOOL WINAPI MessageBeep(UINT type) {
    State().beeps.push_back(type);
    return TRUE;
}

} // extern "C"
