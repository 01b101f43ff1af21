// Passwords typed on the Basics page's dialogs under the machine's password key setting: the
// pages in QDUIPROC encipher them with the setting's key, so QDRENDU, which reads the same
// setting, sends the device the passwords typed, and OpenSSL deciphers them with that key.
#include "../sheet_fixture.h"

#include <outside_program.h>
#include <pjl_job.h>
#include <ps_job.h>

#include <common/basics_dialog_ids.h>
#include <common/password_key_setting.h>
#include <common/picture_library_ids.h>
#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/user_control.h>

#include <gmock/gmock.h>

#include <cstdint>
#include <string>

namespace qdtest {
namespace {

// Not the key table's own password key.
constexpr uint8_t kMachineKey[8] = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};

// A password the person types, paired with the PJL SET variable that carries it to the device.
// TypePasswords uses the entries by position: 0 for the user, 1 for the department, 2 for the
// secured job.
struct Typed {
    const char* variable; // the PJL line that carries it
    const char* password;
};

constexpr Typed kTyped[] = {
    {"BQUSERKEY", "user pass 42"},
    {"BQSECTIONKEY", "d3pt!"},
    {"HOLDKEY", "2468"},
};

// Widens each byte to one UTF-16 unit. This is right only for ASCII text, which every kTyped
// password is.
std::u16string Wide(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

class PasswordKeySheetTest : public PageSheetTest {
protected:
    // Before each test, writes the machine key as binary data under HKEY_LOCAL_MACHINE, where both
    // the pages and QDRENDU read the password key setting. Failing to create the key stops the
    // test.
    void SetUp() override {
        PageSheetTest::SetUp();
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kCipherSettingsKey, 0, nullptr, 0, KEY_WRITE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(
            RegSetValueExW(key, kPasswordKeyValue, 0, REG_BINARY, kMachineKey, sizeof kMachineKey),
            ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // A person fills the user settings and the secured job on the Basics page, then OK.
    void TypePasswords() {
        // Both handlers are registered before the sheet runs. They answer the dialogs when the
        // page's controls bring them up.
        qd::OnModalDialog(IDD_QDIMG_USER_SETTINGS, [](HWND dialog) {
            qd::Click(GetDlgItem(dialog, IDC_USER_AUTHENTICATION));
            qd::Click(GetDlgItem(dialog, IDC_USER_RECIPIENT));
            qd::TypeText(GetDlgItem(dialog, IDC_USER_NAME), u"bob");
            qd::TypeText(GetDlgItem(dialog, IDC_USER_PASSWORD), Wide(kTyped[0].password));
            qd::Click(GetDlgItem(dialog, IDC_DEPARTMENT_MANAGEMENT));
            qd::TypeText(GetDlgItem(dialog, IDC_DEPARTMENT_NAME), u"Sales");
            qd::TypeText(GetDlgItem(dialog, IDC_DEPARTMENT_PASSWORD), Wide(kTyped[1].password));
            qd::Click(GetDlgItem(dialog, IDOK));
        });
        qd::OnModalDialog(IDD_QDIMG_SECURED_JOB, [](HWND dialog) {
            qd::TypeText(GetDlgItem(dialog, IDC_SECURED_ID), u"J-9");
            qd::TypeText(GetDlgItem(dialog, IDC_SECURED_PASSWORD), Wide(kTyped[2].password));
            qd::Click(GetDlgItem(dialog, IDOK));
        });
        // On the Basics page the person clicks User Settings, then chooses Secured Job in the
        // retention combo. Both choices reach the settings only through session.Ok.
        RunDocumentSheet([](SheetSession& session) {
            HWND page = session.Page(IDD_BASICS);
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(qd::Click(GetDlgItem(page, IDC_USER_SETTINGS)));
            HWND retention = GetDlgItem(page, IDC_STORE_JOB);
            // CB_FINDSTRINGEXACT with -1 searches the whole list from the start. A negative result
            // means the entry is missing.
            auto secured = static_cast<int>(SendMessageW(retention, CB_FINDSTRINGEXACT,
                                                         static_cast<WPARAM>(-1),
                                                         reinterpret_cast<LPARAM>(u"Secured Job")));
            ASSERT_GE(secured, 0);
            ASSERT_TRUE(qd::ChooseItem(retention, secured));
            session.Ok();
        });
        EXPECT_THAT(qd::ModalFailures(), testing::IsEmpty());
    }

    // The job stream QDRENDU writes for the sheet's DEVMODE.
    std::string PrintWithRenderer() {
        // Installs and loads QDRENDU as a user-mode driver, enables a device from the sheet's
        // DEVMODE, prints one job and returns the captured stream. If loading or enabling fails,
        // it records a failure and returns an empty stream, which then fails the PJL parse.
        std::string error;
        EXPECT_TRUE(qdhost::InstallDriverFile(DriverDir() + "/QDRENDU.DLL",
                                              qdhost::DriverMode::User, error))
            << error;
        auto renderer = qdhost::PsDriver::Load(u"QDRENDU.DLL", qdhost::DriverMode::User,
                                               {kPrinterName, {}, nullptr}, error);
        if (!renderer) {
            ADD_FAILURE() << error;
            return {};
        }
        HRESULT result = E_FAIL;
        auto device = renderer->EnableDevice(devmode, {}, &result);
        if (!device) {
            ADD_FAILURE() << "EnablePDEV " << result;
            return {};
        }
        EXPECT_TRUE(qdhost::PrintJob(*renderer, *device, {}));
        // The stream is copied out before DisableDevice releases the device that holds it.
        std::string stream = device->stream;
        renderer->DisableDevice(*device);
        return stream;
    }
};

TEST_F(PasswordKeySheetTest, PasswordsTypedOnThePagesReachTheDeviceAsTyped) {
    TypePasswords();
    // 3 is the retention value stored once Secured Job has been chosen on the page.
    ASSERT_EQ(+Settings().JobRetention, 3);
    ASSERT_EQ(+Settings().Authentication, 1);
    qdhost::PjlJob job;
    std::string error;
    ASSERT_TRUE(qdhost::ParsePjlJob(PrintWithRenderer(), job, error)) << error;
    for (const Typed& typed : kTyped) {
        SCOPED_TRACE(typed.variable);
        const qdhost::PjlLine* line = qdhost::FindPjlSet(job, typed.variable);
        ASSERT_NE(line, nullptr);
        // Each carried value is deciphered outside the driver, with DES in ECB mode under the
        // machine key. It must equal the typed password in PasswordDeviceForm's form, so the pages
        // and the renderer agree on the key.
        ProgramRun run = DecipherDesEcb(line->value, kMachineKey);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.output, PasswordDeviceForm(typed.password));
    }
}

} // namespace
} // namespace qdtest
