// The colour chooser: recorded with its starting colour, flags and custom colours, and
// answered with the next answer queued (a colour, or Cancel). With none queued it is
// cancelled, and the record says it was not expected.
#include "focus.h"
#include "modal_runs.h"
#include "records.h"

#include <qd/user_control.h>

#include <commdlg.h>

#include <deque>

namespace qd::user {
namespace {

struct Chooser {
    std::deque<std::optional<COLORREF>> answers;
    std::vector<ColorRequest> requests;
    DWORD lastError = 0;
};

Chooser& State() {
    static Chooser chooser;
    return chooser;
}

} // namespace

void ResetColorChooser() {
    State() = Chooser{};
}

} // namespace qd::user

namespace qd {

void AnswerColorChooser(std::optional<COLORREF> color) {
    user::State().answers.push_back(color);
}
std::vector<ColorRequest> ColorRequests() {
    return user::State().requests;
}

} // namespace qd

using namespace qd::user;

extern "C" {

BOOL WINAPI ChooseColorW(LPCHOOSECOLORW chooseColor) {
    auto& state = State();
    if (!chooseColor || chooseColor->lStructSize != sizeof(CHOOSECOLORW) ||
        !chooseColor->lpCustColors) {
        state.lastError = chooseColor && chooseColor->lStructSize != sizeof(CHOOSECOLORW)
                              ? CDERR_STRUCTSIZE
                              : CDERR_INITIALIZATION;
        return FALSE;
    }
    state.lastError = 0;
    ModalRun run = BeginModal(chooseColor->hwndOwner);
    MoveFocus(nullptr);
    qd::ColorRequest request{
        chooseColor->hwndOwner,
        (chooseColor->Flags & CC_RGBINIT) ? chooseColor->rgbResult : 0,
        chooseColor->Flags,
        std::vector<COLORREF>(chooseColor->lpCustColors, chooseColor->lpCustColors + 16),
        std::nullopt,
        false};
    if (!state.answers.empty()) {
        request.answer = state.answers.front();
        request.scripted = true;
        state.answers.pop_front();
    }
    state.requests.push_back(request);
    EndModal(run);
    if (!request.answer)
        return FALSE;
    chooseColor->rgbResult = *request.answer;
    return TRUE;
}

DWORD WINAPI CommDlgExtendedError(void) {
    return State().lastError;
}

} // extern "C"
