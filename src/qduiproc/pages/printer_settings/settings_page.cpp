// The Settings page, second page of the printer sheet: whether constraint messages are shown
// and whether the print server's forms join the paper list, kept in the page's installed
// options for the plug-in to store when the sheet is applied. The enhanced-security box,
// bound to the page's user block, stays hidden.
#include "pages/page_frame.h"
#include "pages/page_procedures.h"
#include "pages/printer_page.h"
#include "pages/status_line.h"

#include <page_control_ids.h>
#include <page_template_ids.h>

namespace {

constexpr int32_t kPermissionList[] = {IDC_ENHANCED_SECURITY, IDC_CONSTRAINT_MESSAGE,
                                       IDC_SERVER_FORMS, 0};
constexpr PageFrame kFrame = {IDD_SETTINGS, "Property_11", false, kPermissionList};
constexpr int kBoxes[] = {IDC_ENHANCED_SECURITY, IDC_CONSTRAINT_MESSAGE, IDC_SERVER_FORMS};

// The setting a box is bound to, one byte or a 16-bit field; none without the record.
struct BoundSetting {
    BYTE* byte = nullptr;
    uint16_t* word = nullptr;

    explicit operator bool() const { return byte || word; }
    unsigned Get() const { return byte ? *byte : *word; }
    void Set(unsigned value) const {
        if (byte)
            *byte = static_cast<BYTE>(value);
        else
            *word = static_cast<uint16_t>(value);
    }
};

BoundSetting SettingOf(const PageContext* context, int box) {
    if (box == IDC_ENHANCED_SECURITY) {
        UserInfoBlock* user = GetUserInfoBlock(context);
        return {user ? &user->SuppressSecrets : nullptr, nullptr};
    }
    DeviceOptions* options = GetDeviceOptions(context);
    if (!options)
        return {};
    return {nullptr,
            box == IDC_CONSTRAINT_MESSAGE ? &options->DisplayConstMsg : &options->UseServerForm};
}

unsigned CheckedValue(HWND page, int box) {
    return IsDlgButtonChecked(page, box) == BST_CHECKED ? 1 : 0;
}

void ShowBox(HWND page, int box, unsigned value) {
    CheckDlgButton(page, box, value ? BST_CHECKED : BST_UNCHECKED);
}

void Activated(HWND page, const PageContext* context) {
    RunPageConstraintPass(page, nullptr, IDD_SETTINGS);
    ShowHintText(page, context, IDD_SETTINGS);
    for (int box : kBoxes)
        if (BoundSetting setting = SettingOf(context, box))
            ShowBox(page, box, setting.Get());
    EndPageInit(page, kFrame);
}

void Leaving(HWND page, const PageContext* context) {
    for (int box : kBoxes)
        if (BoundSetting setting = SettingOf(context, box))
            setting.Set(CheckedValue(page, box));
}

INT_PTR BoxClicked(HWND page, int box) {
    BoundSetting setting = SettingOf(StoredPageContext(page), box);
    if (!setting)
        return 1;
    ControlChange change = {page, nullptr, IDD_SETTINGS, box, false};
    unsigned old = setting.Get();
    setting.Set(CheckedValue(page, box));
    if (!CheckControlChange(change)) {
        setting.Set(old);
        ShowBox(page, box, old);
    }
    FinishControlChange(change, setting.Get() != old);
    return 1;
}

INT_PTR Command(HWND page, const PageContext*, WORD control, WORD code) {
    if (code != BN_CLICKED)
        return 0;
    for (int box : kBoxes)
        if (control == box)
            return BoxClicked(page, box);
    return 0;
}

void InitPage(HWND page, LPARAM lParam) {
    BeginPageInit(page, lParam, kFrame, nullptr);
    ShowWindow(GetDlgItem(page, IDC_CUSTOM_PAPER), SW_HIDE);
    ShowWindow(GetDlgItem(page, IDC_ENHANCED_SECURITY), SW_HIDE);
}

} // namespace

INT_PTR CALLBACK Prc_PrnSettingsProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    static constexpr PrinterPageSteps kSteps = {IDD_SETTINGS, InitPage, Activated,
                                                Leaving,      nullptr,  Command};
    return RunPrinterPage(kSteps, page, message, wParam, lParam);
}
