// The user settings, secured job and job box dialogs: required fields with their messages,
// passwords kept only enciphered, the logon name as the default user name, cut and refused
// characters, Default, and Cancel putting the record back.
#include "basics_fixture.h"

#include "pages/basics/basics_dialogs.h"

#include <common/basics_dialog_ids.h>
#include <common/doc_settings_defaults.h>
#include <common/password_field.h>
#include <common/picture_library_ids.h>
#include <qd/kernel_control.h>
#include <qd/user_control.h>

#include <gmock/gmock.h>

#include <cstring>
#include <functional>

namespace qdtest {
namespace {

class JobSecurityTest : public BasicsPageTest {
protected:
    // The person's handler is registered before the dialog starts, because the dialog is modal and
    // RunJobSecurityDialog returns only once it has closed. Afterwards the test fails if the
    // handler recorded any failure. The dialog's result, IDOK or IDCANCEL, is passed back.
    INT_PTR Run(int templateId, std::function<void(HWND)> person) {
        qd::OnModalDialog(templateId, person);
        INT_PTR result = RunJobSecurityDialog(sheet, host.DocumentContext(), templateId);
        EXPECT_THAT(qd::ModalFailures(), testing::IsEmpty());
        return result;
    }
    // Deciphers a stored password field of size bytes into a zeroed buffer and returns the text up
    // to the first zero byte. Size must not exceed kLargestPasswordFieldSize, the buffer's length.
    static std::string Deciphered(const uint8_t* field, uint32_t size) {
        char text[kLargestPasswordFieldSize] = {};
        DecipherField(field, text, size);
        return text;
    }
    // Joins the text of every message box shown so far, each followed by "|". One comparison then
    // checks both how many boxes were shown and what each said. With no boxes it returns an empty
    // string.
    static std::u16string MessageTexts() {
        std::u16string all;
        for (const qd::MessageBoxRecord& box : qd::MessageBoxesShown())
            all += box.text + u"|";
        return all;
    }
};

// With authentication on and UserKind 1, an empty user name makes OK show one message and keep the
// dialog open. Once authentication is unchecked, the same empty name passes OK and is stored.
TEST_F(JobSecurityTest, RecipientNeedsAUserNameOnlyWithAuthentication) {
    host.settings.Authentication = 1;
    host.settings.UserKind = 1;
    bool stayed = false;
    INT_PTR result = Run(IDD_QDIMG_USER_SETTINGS, [&](HWND dialog) {
        qd::TypeText(GetDlgItem(dialog, IDC_USER_NAME), u""); // selects the logon name
        // Delete removes the selected logon name, so the edit is really empty when OK is pressed.
        qd::PressKey(VK_DELETE);
        qd::Click(GetDlgItem(dialog, IDOK));
        // Read between the two OK presses: the refused OK must leave the dialog open and put the
        // focus back on the name.
        stayed = IsWindow(dialog) && GetFocus() == GetDlgItem(dialog, IDC_USER_NAME);
        // Unchecking authentication lifts the need for a name, so the second OK closes the dialog.
        qd::Click(GetDlgItem(dialog, IDC_USER_AUTHENTICATION));
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(MessageTexts(), u"Enter the user name for user authentication.\nA recipient user "
                              u"needs a user name.|");
    EXPECT_EQ(result, IDOK);
    // Unary plus promotes the byte field to int, so gtest prints a number and not a character.
    EXPECT_EQ(+host.settings.Authentication, 0);
    EXPECT_EQ(host.settings.UserName[0], 0) << "the empty name is stored";
}

// With no stored user name, the edit shows the current logon name. OK stores it in UTF-8, so the
// one non-ASCII letter becomes two bytes.
TEST_F(JobSecurityTest, EmptyStoredUserNameShowsTheLogonName) {
    qd::SetCurrentUser(u"J\u00f6rg");
    std::u16string shown;
    Run(IDD_QDIMG_USER_SETTINGS, [&](HWND dialog) {
        shown = EditText(dialog, IDC_USER_NAME);
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(shown, u"J\u00f6rg");
    EXPECT_STREQ(host.settings.UserName, "J\xc3\xb6rg") << "kept in UTF-8";
}

TEST_F(JobSecurityTest, PasswordsAreStoredEncipheredAndShownMasked) {
    host.settings.Authentication = 1;
    host.settings.UserKind = 1;
    host.settings.DepartmentManagement = 1;
    Run(IDD_QDIMG_USER_SETTINGS, [](HWND dialog) {
        qd::TypeText(GetDlgItem(dialog, IDC_USER_PASSWORD), u"pass word");
        qd::TypeText(GetDlgItem(dialog, IDC_DEPARTMENT_PASSWORD), u"4711");
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    // The first 9 bytes, the length of "pass word", must differ from the typed text: the field
    // holds no plain copy.
    EXPECT_THAT(std::string(reinterpret_cast<const char*>(host.settings.UserPassword), 9),
                testing::Ne("pass word"));
    EXPECT_EQ(Deciphered(host.settings.UserPassword, kUserPasswordFieldSize), "pass word");
    EXPECT_EQ(Deciphered(host.settings.DepartmentPassword, kShortPasswordFieldSize), "4711");

    std::u16string displayed, text;
    // Reopening the dialog checks how a stored password comes back into the edit.
    Run(IDD_QDIMG_USER_SETTINGS, [&](HWND dialog) {
        displayed = qd::DisplayedText(GetDlgItem(dialog, IDC_USER_PASSWORD));
        text = EditText(dialog, IDC_USER_PASSWORD);
        qd::Click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_EQ(text, u"pass word") << "the edit holds the password to change it";
    // One mask character per password character, so 9 for "pass word".
    EXPECT_EQ(displayed.size(), 9u);
    EXPECT_EQ(displayed.find(u"pass"), std::u16string::npos) << "never shown in the clear";
}

// The user password field is filled with zero bytes before the dialog opens. shown starts as "x",
// so an edit that was never read fails the check.
TEST_F(JobSecurityTest, AnAllZeroPasswordShowsAnEmptyEdit) {
    host.settings.Authentication = 1;
    host.settings.UserKind = 1;
    std::memset(host.settings.UserPassword, 0, sizeof host.settings.UserPassword);
    std::u16string shown = u"x";
    Run(IDD_QDIMG_USER_SETTINGS, [&](HWND dialog) {
        shown = EditText(dialog, IDC_USER_PASSWORD);
        qd::Click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_EQ(shown, u"");
}

// For each retention method, an empty or all-zero box number is refused with one message and the
// dialog ends in Cancel. A number from 1 up, together with a file name, is stored.
TEST_F(JobSecurityTest, BoxNumberMustBeANumberAboveZero) {
    struct Case {
        uint8_t method;
        const char16_t* number;
        const char16_t* message; // none: stored
    };
    const Case cases[] = {
        {1, u"", u"Enter the box number for Store Job."},
        {2, u"", u"Enter the box number for Print and Hold."},
        {1, u"000", u"The box number must be a number from 1 to 999999999."},
        {1, u"12", nullptr},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh recorded user interface, so the box count below sees only
        // this case's messages.
        qd::ResetUserInterface();
        host.settings.JobRetention = c.method;
        // The stored number is cleared first, so a refused case can be shown to store nothing.
        std::memset(host.settings.BoxNumber, 0, sizeof host.settings.BoxNumber);
        INT_PTR result = Run(IDD_QDIMG_STORED_JOB, [&](HWND dialog) {
            qd::TypeText(GetDlgItem(dialog, IDC_BOX_FILE), u"report");
            qd::TypeText(GetDlgItem(dialog, IDC_BOX_NUMBER), c.number);
            qd::Click(GetDlgItem(dialog, IDOK));
            // A refused OK leaves the dialog open; Cancel closes it so Run can return, which makes
            // the result IDCANCEL.
            if (IsWindow(dialog))
                qd::Click(GetDlgItem(dialog, IDCANCEL));
        });
        std::vector<qd::MessageBoxRecord> boxes = qd::MessageBoxesShown();
        if (!c.message) {
            EXPECT_EQ(result, IDOK);
            EXPECT_STREQ(host.settings.BoxNumber, "12");
            EXPECT_STREQ(host.settings.BoxFileName, "report");
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        EXPECT_EQ(result, IDCANCEL);
        ASSERT_EQ(boxes.size(), 1u);
        // rfind with position 0 returns 0 only when the text starts with the expected message;
        // more text may follow it.
        EXPECT_EQ(boxes[0].text.rfind(c.message, 0), 0u) << "the first message leads";
        EXPECT_EQ(boxes[0].caption, u"T610 Series");
        EXPECT_EQ(host.settings.BoxNumber[0], 0);
    }
}

// An empty identifier is refused with exactly one message and the dialog stays open. Once an
// identifier is typed, OK stores it, and the password is stored enciphered.
TEST_F(JobSecurityTest, SecuredJobNeedsAnIdentifier) {
    bool stayed = false;
    INT_PTR result = Run(IDD_QDIMG_SECURED_JOB, [&](HWND dialog) {
        qd::TypeText(GetDlgItem(dialog, IDC_SECURED_ID), u"");
        qd::TypeText(GetDlgItem(dialog, IDC_SECURED_PASSWORD), u"1234");
        qd::Click(GetDlgItem(dialog, IDOK));
        stayed = IsWindow(dialog);
        qd::TypeText(GetDlgItem(dialog, IDC_SECURED_ID), u"job7");
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(qd::MessageBoxesShown().size(), 1u);
    EXPECT_STREQ(host.settings.SecuredJobId, "job7");
    EXPECT_EQ(Deciphered(host.settings.SecuredJobPassword, kShortPasswordFieldSize), "1234");
}

TEST_F(JobSecurityTest, RestrictedEditsRefuseCharactersWithABeep) {
    std::u16string id, name;
    Run(IDD_QDIMG_SECURED_JOB, [&](HWND dialog) {
        qd::TypeText(GetDlgItem(dialog, IDC_SECURED_ID), u"a+b\"c\u00e9d");
        id = EditText(dialog, IDC_SECURED_ID);
        qd::Click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_EQ(id, u"abcd");
    EXPECT_EQ(qd::BeepsSounded().size(), 3u);
    Run(IDD_QDIMG_STORED_JOB, [&](HWND dialog) {
        qd::TypeText(GetDlgItem(dialog, IDC_BOX_FILE), u"r\u00e9+\"port");
        name = EditText(dialog, IDC_BOX_FILE);
        qd::Click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_EQ(name, u"r\u00e9port") << "names take any character but + and \"";
}

// A pasted name is cut to whole characters. In code page 1252, 70 letters keep 64. In 932, the 63
// letters plus the two-byte character would need 65 bytes, so the cut falls before that character
// and 63 units remain.
TEST_F(JobSecurityTest, PastedLongNamesAreCutToWholeCharacters) {
    struct Case {
        UINT codePage;
        std::u16string pasted;
        size_t keptUnits;
    };
    const std::u16string ascii70(70, u'a');
    const std::u16string wideAt64 = std::u16string(63, u'a') + u"\u3042" + u"bbbbbb";
    const Case cases[] = {{1252, ascii70, 64}, {932, wideAt64, 63}};
    for (const Case& c : cases) {
        ASSERT_TRUE(qd::SetAnsiCodePage(c.codePage));
        host.settings.Authentication = 1;
        host.settings.UserKind = 1;
        std::u16string kept;
        Run(IDD_QDIMG_USER_SETTINGS, [&](HWND dialog) {
            HWND edit = GetDlgItem(dialog, IDC_USER_NAME);
            // EM_LIMITTEXT with 0 raises the edit's own limit to the maximum, so any cut comes
            // from the dialog's handling of the paste and not from the control.
            SendMessageW(edit, EM_LIMITTEXT, 0, 0);
            SetWindowTextW(edit, u"");
            qd::Paste(edit, c.pasted);
            kept = EditText(dialog, IDC_USER_NAME);
            qd::Click(GetDlgItem(dialog, IDCANCEL));
        });
        EXPECT_EQ(kept, c.pasted.substr(0, c.keptUnits)) << c.codePage;
    }
    // The cases leave code page 932 in place, so 1252 is set back for the tests that follow.
    qd::SetAnsiCodePage(1252);
}

// A cancelled change to department management leaves the record as it was. Default followed by OK
// brings back the default authentication, kind and password bytes.
TEST_F(JobSecurityTest, DefaultRestoresIdentitiesAndCancelPutsChecksBack) {
    DocSettings defaults{};
    InitDocSettingsDefaults(&defaults);
    host.settings.Authentication = 1;
    host.settings.UserKind = 1;
    std::strcpy(host.settings.UserName, "ann");
    // Unary plus turns the array into a pointer to its first byte for EncipherField.
    EncipherField("secret", +host.settings.UserPassword, kUserPasswordFieldSize);
    DocSettings before = host.settings;
    INT_PTR result = Run(IDD_QDIMG_USER_SETTINGS, [](HWND dialog) {
        qd::Click(GetDlgItem(dialog, IDC_DEPARTMENT_MANAGEMENT));
        qd::Click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(+host.settings.DepartmentManagement, +before.DepartmentManagement);

    bool nameEnabled = true;
    Run(IDD_QDIMG_USER_SETTINGS, [&](HWND dialog) {
        qd::Click(GetDlgItem(dialog, IDC_SUBDLG_DEFAULT));
        // Read after Default and before OK: the name edit's enabled state must follow the default
        // authentication and kind.
        nameEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_USER_NAME));
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(+host.settings.Authentication, +defaults.Authentication);
    EXPECT_EQ(+host.settings.UserKind, +defaults.UserKind);
    EXPECT_EQ(std::memcmp(host.settings.UserPassword, +defaults.UserPassword,
                          sizeof defaults.UserPassword),
              0);
    // The name edit is enabled only when the defaults turn authentication on with UserKind 1.
    EXPECT_EQ(nameEnabled, defaults.Authentication && defaults.UserKind == 1);
}

} // namespace
} // namespace qdtest
