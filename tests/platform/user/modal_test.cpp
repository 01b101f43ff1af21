// Modal dialogs played by handlers, nested runs, runs that go wrong, and the records and
// scripted answers of message boxes, sounds, help, the shell and the colour chooser.
#include "template_writer.h"
#include "user_test_fixture.h"

#include <commdlg.h>
#include <shellapi.h>

#include <gmock/gmock.h>

using namespace usertest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ModalTest : public UserTest {};

// Ends with the id of the button clicked; the More... button asks a question first.
INT_PTR CALLBACK AnsweringProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Every message goes to the shared log first, so tests see WM_INITDIALOG, each BN_CLICKED and
    // WM_DESTROY in the order they arrive.
    LoggingDialogProc(dialog, message, wParam, lParam);
    // lParam is the module instance given to DialogBoxParamW; keeping it in DWLP_USER lets the
    // More button open the question from the same module. When a test passes 0, the slot holds
    // null.
    if (message == WM_INITDIALOG)
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    // Apart from button clicks, only WM_INITDIALOG returns TRUE, so the dialog manager sets the
    // default focus; every other message returns FALSE.
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return message == WM_INITDIALOG;
    if (LOWORD(wParam) == IDC_MORE) {
        auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, DWLP_USER));
        // The nested question runs this same procedure, so it also ends with the id of its clicked
        // button; lParam is passed on so that it keeps the instance.
        INT_PTR answer =
            DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_CONFIRM), dialog, AnsweringProc, lParam);
        // This is logged only after DialogBoxParamW returns, and the nested test shows that this
        // comes after the question's WM_DESTROY.
        MessageLog::Add("question answered " + std::to_string(answer));
        return TRUE;
    }
    // The button id becomes the return value of DialogBoxParamW, so IDNO gives 7.
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
}

TEST_F(ModalTest, HandlerOfTheTemplatePlaysTheDialog) {
    HWND seen = nullptr;
    // The handler runs while the dialog is up and visible; its click ends the run, so
    // DialogBoxParamW returns once the handler is done.
    qd::OnModalDialog(IDD_CONFIRM, [&](HWND dialog) {
        seen = dialog;
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_QUESTION)), u"Really?");
        EXPECT_TRUE(qd::Click(GetDlgItem(dialog, IDNO)));
    });
    INT_PTR result = DialogBoxParamW(module, MAKEINTRESOURCEW(IDD_CONFIRM), nullptr, AnsweringProc,
                                     reinterpret_cast<LPARAM>(module));
    EXPECT_EQ(result, IDNO);
    // By the time DialogBoxParamW returns, the window the handler saw has been destroyed.
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_THAT(MessageLog::Take(), ElementsAre("WM_INITDIALOG", "BN_CLICKED 7", "WM_DESTROY"));
    EXPECT_THAT(qd::ModalFailures(), IsEmpty());
}

TEST_F(ModalTest, HandlersNestAndTheOwnerIsDisabledMeanwhile) {
    HWND form = nullptr;
    qd::OnModalDialog(IDD_FORM, [&](HWND dialog) {
        form = dialog;
        // Clicking More opens IDD_CONFIRM modally inside this handler, so the second handler runs
        // before this call returns.
        qd::Click(GetDlgItem(dialog, IDC_MORE));
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_MORE)) << "the focus comes back";
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    qd::OnModalDialog(IDD_CONFIRM, [&](HWND dialog) {
        // While the question is up, the form that owns it is disabled and is its parent.
        EXPECT_FALSE(IsWindowEnabled(form));
        EXPECT_EQ(GetParent(dialog), form);
        qd::Click(GetDlgItem(dialog, IDYES));
    });
    INT_PTR result = DialogBoxParamW(module, MAKEINTRESOURCEW(IDD_FORM), nullptr, AnsweringProc,
                                     reinterpret_cast<LPARAM>(module));
    EXPECT_EQ(result, IDOK);
    std::vector<std::string> log = MessageLog::Take();
    std::vector<std::string> interesting;
    // rfind at position 0 is a prefix test; the filter keeps only the lines that show the nesting
    // and drops focus and other entries.
    for (auto& line : log)
        if (line.rfind("question", 0) == 0 || line.rfind("BN_CLICKED", 0) == 0 ||
            line == "WM_INITDIALOG" || line == "WM_DESTROY")
            interesting.push_back(line);
    // The expected order: the form opens, More is clicked, the question opens, Yes (6) ends it and
    // it is destroyed, the answer is logged, and then OK (1) ends and destroys the form.
    EXPECT_THAT(interesting,
                ElementsAre("WM_INITDIALOG", "BN_CLICKED 1012", "WM_INITDIALOG", "BN_CLICKED 6",
                            "WM_DESTROY", "question answered 6", "BN_CLICKED 1", "WM_DESTROY"));
    EXPECT_THAT(qd::ModalFailures(), IsEmpty());
}

TEST_F(ModalTest, DialogsWithoutHandlerOrLeftOpenAreFailuresTheTestSees) {
    // With no handler registered for the template, the run fails with -1 instead of waiting, and a
    // failure is recorded.
    EXPECT_EQ(DialogBoxParamW(module, MAKEINTRESOURCEW(IDD_CONFIRM), nullptr, AnsweringProc, 0),
              -1);
    // A handler that returns without ending the dialog also makes the run fail with -1.
    qd::OnModalDialog(IDD_CONFIRM, [](HWND) {});
    EXPECT_EQ(DialogBoxParamW(module, MAKEINTRESOURCEW(IDD_CONFIRM), nullptr, AnsweringProc, 0),
              -1);
    // Failures build up in order and name the template by its id.
    EXPECT_THAT(qd::ModalFailures(), ElementsAre("dialog 103 opened with no handler",
                                                 "dialog 103 was left open by its handler"));
    // A template id the module lacks fails with -1 and sets the last error.
    EXPECT_EQ(DialogBoxParamW(module, MAKEINTRESOURCEW(999), nullptr, AnsweringProc, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

INT_PTR CALLBACK EndsAtOnce(HWND dialog, UINT message, WPARAM, LPARAM) {
    // Ending during WM_INITDIALOG makes 77 the result of the run before any handler is needed.
    if (message == WM_INITDIALOG)
        EndDialog(dialog, 77);
    return FALSE;
}

TEST_F(ModalTest, DialogEndedInInitDialogNeedsNoHandler) {
    // No handler is registered, yet the run returns 77 and records no failure.
    EXPECT_EQ(DialogBoxParamW(module, MAKEINTRESOURCEW(IDD_CONFIRM), nullptr, EndsAtOnce, 0), 77);
    EXPECT_THAT(qd::ModalFailures(), IsEmpty());
}

TEST_F(ModalTest, TemplateInMemoryIsFoundByItsCaption) {
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(IDD_CONFIRM), RT_DIALOG);
    // The raw IDD_CONFIRM resource is parsed into a DialogTemplate, so its fields can be edited
    // and written back.
    auto parsed = qd::user::ParseDialogTemplate(
        static_cast<const BYTE*>(LockResource(LoadResource(module, resource))),
        SizeofResource(module, resource));
    ASSERT_TRUE(parsed);
    parsed->title = u"Patched";
    // A longer face name shifts every byte after the font, so the items land right only if the
    // writer aligns each one again.
    parsed->typeface = u"A longer face name than before";
    std::vector<BYTE> bytes = WriteDialogTemplate(*parsed);
    // An in-memory template has no resource id, so the handler is keyed by the caption set above.
    qd::OnModalDialog(u"Patched", [](HWND dialog) { qd::Click(GetDlgItem(dialog, IDYES)); });
    INT_PTR result = DialogBoxIndirectParamW(
        module, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr, AnsweringProc, 0);
    EXPECT_EQ(result, IDYES);
}

TEST_F(ModalTest, MessageBoxesAnswerFromTheScriptInOrder) {
    // Scripted answers are used one per box, in order; after two boxes none remain.
    qd::AnswerMessageBoxes({IDNO, IDRETRY});
    EXPECT_EQ(MessageBoxW(nullptr, u"Delete it?", u"Favourites", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, u"Again?", nullptr, MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(qd::UnusedMessageBoxAnswers(), 0u);
    // With the script used up, this box is answered IDCANCEL and recorded as not scripted.
    EXPECT_EQ(MessageBoxW(nullptr, u"Unplanned", u"X", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
    auto shown = qd::MessageBoxesShown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, u"Delete it?");
    EXPECT_EQ(shown[0].caption, u"Favourites");
    EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_TRUE(shown[0].scripted);
    // The box shown with a null caption is recorded with the caption "Error".
    EXPECT_EQ(shown[1].caption, u"Error");
    EXPECT_FALSE(shown[2].scripted);
    EXPECT_EQ(shown[2].answer, IDCANCEL);
}

TEST_F(ModalTest, MessageBoxTakesTheFocusAwayAndGivesItBack) {
    HWND dialog = OpenDialog(IDD_FORM);
    MessageLog::Take();
    qd::AnswerMessageBoxes({IDOK});
    MessageBoxW(dialog, u"Note", u"Form", MB_OK | MB_ICONWARNING);
    // The box takes the focus from edit control 1001 and gives it back when it closes, and the
    // dialog is left enabled.
    EXPECT_THAT(MessageLog::Take(), ElementsAre("EN_KILLFOCUS 1001", "EN_SETFOCUS 1001"));
    EXPECT_TRUE(IsWindowEnabled(dialog));
    EXPECT_EQ(qd::MessageBoxesShown()[0].owner, dialog);
}

TEST_F(ModalTest, HelpShellAndSoundsAreRecordedWithTheirArguments) {
    // Pairs of control id and help context id, ended by a 0, 0 pair; the recorded pairs stop
    // before that end pair, and -1 as a DWORD is 0xFFFFFFFF.
    const DWORD pairs[] = {1000, 5010, 1001, static_cast<DWORD>(-1), 0, 0};
    WinHelpW(nullptr, u"C:\\Drivers\\QD.HLP", HELP_WM_HELP, reinterpret_cast<ULONG_PTR>(pairs));
    WinHelpW(nullptr, u"C:\\Drivers\\QD.HLP", HELP_CONTEXT, 5000);
    auto help = qd::HelpRequests();
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[0].file, u"C:\\Drivers\\QD.HLP");
    EXPECT_THAT(help[0].pairs, ElementsAre(std::pair<DWORD, DWORD>{1000, 5010},
                                           std::pair<DWORD, DWORD>{1001, 0xFFFFFFFF}));
    EXPECT_EQ(help[1].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(help[1].data, 5000u);

    // ShellExecuteW reports success with a value above 32.
    EXPECT_GT(reinterpret_cast<INT_PTR>(
                  ShellExecuteW(nullptr, u"open", u"http://10.0.0.7/", nullptr, u"C:\\", SW_SHOW)),
              32);
    // Sets the value the next ShellExecuteW returns; that request is still recorded.
    qd::SetShellExecuteResult(SE_ERR_NOASSOC);
    EXPECT_EQ(
        reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, u"open", u"x.doc", u"-p", nullptr, 1)),
        SE_ERR_NOASSOC);
    auto shell = qd::ShellRequests();
    ASSERT_EQ(shell.size(), 2u);
    EXPECT_EQ(shell[0].file, u"http://10.0.0.7/");
    EXPECT_EQ(shell[0].directory, u"C:\\");
    EXPECT_EQ(shell[1].parameters, u"-p");

    MessageBeep(MB_ICONEXCLAMATION);
    EXPECT_THAT(qd::BeepsSounded(), ElementsAre(static_cast<UINT>(MB_ICONEXCLAMATION)));
}

TEST_F(ModalTest, ColourChooserAnswersFromTheScript) {
    COLORREF custom[16];
    // All 16 custom colours start white, and CC_RGBINIT makes rgbResult the initial colour; both
    // are copied into the first request.
    std::fill(std::begin(custom), std::end(custom), RGB(255, 255, 255));
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof choose;
    choose.rgbResult = RGB(10, 20, 30);
    choose.lpCustColors = custom;
    choose.Flags = CC_RGBINIT;
    // Two answers are queued: first a colour, then a cancel.
    qd::AnswerColorChooser(RGB(1, 2, 3));
    qd::AnswerColorChooser(std::nullopt);
    EXPECT_TRUE(ChooseColorW(&choose));
    EXPECT_EQ(choose.rgbResult, RGB(1, 2, 3));
    EXPECT_FALSE(ChooseColorW(&choose));
    // A scripted cancel returns FALSE with no extended error, which tells it apart from a failure.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_FALSE(ChooseColorW(&choose)) << "nothing queued: cancelled";
    // The third call found the queue empty; its request is recorded as not scripted.
    auto requests = qd::ColorRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].initial, RGB(10, 20, 30));
    EXPECT_EQ(requests[0].customColors, std::vector<COLORREF>(16, RGB(255, 255, 255)));
    EXPECT_TRUE(requests[1].scripted);
    EXPECT_FALSE(requests[2].scripted);

    // A structure size of 12 is rejected, and CommDlgExtendedError then reports CDERR_STRUCTSIZE.
    choose.lStructSize = 12;
    EXPECT_FALSE(ChooseColorW(&choose));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

} // namespace
