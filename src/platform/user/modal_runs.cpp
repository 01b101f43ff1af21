// The handlers that play modal dialogs and sheets, and the record of runs that went wrong.
#include "modal_runs.h"

#include "focus.h"
#include "message_queue.h"
#include "window_tree.h"

#include <qd/platform.h>

#include <map>

namespace qd::user {
namespace {

// Dialog handlers looked up by template id or by caption, one handler for every property sheet,
// and the failure lines read by ModalFailures.
struct Handlers {
    std::map<int, DialogHandler> byId;
    std::map<std::u16string, DialogHandler> byCaption;
    DialogHandler sheet;
    std::vector<std::string> failures;
};

Handlers& Registry() {
    static Handlers handlers;
    return handlers;
}

// A template id below 0 means the run has none, so it is named by its caption.
std::string Describe(const ModalKey& key) {
    std::string what = key.propertySheet ? "property sheet" : "dialog";
    if (key.templateId >= 0)
        return what + " " + std::to_string(key.templateId);
    return what + " \"" + ToUtf8(key.caption) + "\"";
}

// A copy: the handler may register or forget handlers while it runs.
DialogHandler HandlerFor(const ModalKey& key) {
    auto& registry = Registry();
    if (key.propertySheet)
        return registry.sheet;
    if (auto it = registry.byId.find(key.templateId); it != registry.byId.end())
        return it->second;
    if (auto it = registry.byCaption.find(key.caption); it != registry.byCaption.end())
        return it->second;
    return nullptr;
}

// The handler runs to its end before the checks. If it did not end the run, posted messages are
// dispatched once, so a click it posted can still end it; a run still open is recorded and gets
// -1.
void Play(HWND window, const DialogHandler& handler, ModalOutcome& outcome, const ModalKey& key) {
    if (!handler) {
        Registry().failures.push_back(Describe(key) + " opened with no handler");
        outcome = ModalOutcome{true, -1};
        return;
    }
    handler(window);
    if (!outcome.ended && IsWindow(window))
        DispatchPostedMessages();
    if (!outcome.ended) {
        Registry().failures.push_back(Describe(key) + " was left open by its handler");
        outcome = ModalOutcome{true, -1};
    }
}

} // namespace

ModalRun BeginModal(HWND owner) {
    ModalRun run;
    run.focusBefore = GetFocus();
    run.owner = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    // Only an owner that was enabled is disabled and noted, so a nested run does not enable an
    // owner that an outer run disabled.
    if (run.owner && IsWindowEnabled(run.owner)) {
        run.ownerWasEnabled = true;
        EnableWindow(run.owner, FALSE);
    }
    return run;
}

void EndModal(const ModalRun& run) {
    if (run.ownerWasEnabled && IsWindow(run.owner))
        EnableWindow(run.owner, TRUE);
    if (run.focusBefore && IsWindow(run.focusBefore))
        MoveFocus(run.focusBefore);
}

INT_PTR RunModal(HWND window, const ModalRun& run, const ModalKey& key) {
    DialogState* state = window ? DialogStateOf(window) : nullptr;
    // A window without dialog state gets an outcome already ended with -1, so no handler is
    // played.
    std::shared_ptr<ModalOutcome> outcome =
        state ? state->outcome : std::make_shared<ModalOutcome>(ModalOutcome{true, -1});
    if (!outcome->ended) {
        if (!IsWindowVisible(window))
            ShowWindow(window, SW_SHOWNORMAL);
        Play(window, HandlerFor(key), *outcome, key);
    }
    if (IsWindow(window)) {
        // Focus inside the dialog is pulled up to the dialog itself before it is hidden, then
        // EndModal gives it back to the window that had it.
        if (GetFocus() && InSubtree(window, GetFocus()))
            MoveFocus(window);
        ShowWindow(window, SW_HIDE);
    }
    // The owner is enabled again and the focus returned before the window is destroyed.
    EndModal(run);
    if (IsWindow(window))
        DestroyWindow(window);
    return outcome->result;
}

void ResetModalRuns() {
    Registry() = Handlers{};
}

} // namespace qd::user

namespace qd {

void OnModalDialog(int templateId, DialogHandler handler) {
    user::Registry().byId[templateId] = std::move(handler);
}

void OnModalDialog(std::u16string caption, DialogHandler handler) {
    user::Registry().byCaption[std::move(caption)] = std::move(handler);
}

void OnPropertySheet(DialogHandler handler) {
    user::Registry().sheet = std::move(handler);
}

void ForgetModalHandlers() {
    auto& registry = user::Registry();
    registry.byId.clear();
    registry.byCaption.clear();
    registry.sheet = nullptr;
}

std::vector<std::string> ModalFailures() {
    return user::Registry().failures;
}

} // namespace qd
