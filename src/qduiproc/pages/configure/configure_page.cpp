// The Configure page, first page of the printer sheet: the installable options with their
// values, read from the device on request, pushed into the driver's own installable-option
// items when the page is left, and the device's web page.
#include "device_option_lists.h"
#include "device_query.h"

#include "pages/general_messages.h"
#include "pages/page_frame.h"
#include "pages/page_procedures.h"
#include "pages/printer_page.h"
#include "pages/status_line.h"
#include "pages/driver_items.h"

#include "settings/installed_option_tables.h"

#include <common/os_version_class.h>
#include <page_control_ids.h>
#include <page_template_ids.h>

namespace {

// Index of the general message warning shown at init on NT4 when settings can be edited.
constexpr int kOldSystemMessage = 4;
// Zero-terminated list of the option value box and the Refresh button, handed to the frame.
constexpr int32_t kPermissionList[] = {IDC_OPTION_SETTING, IDC_REFRESH, 0};
// Holds the template, text table section, a flag and that list; BeginPageInit and EndPageInit both
// take it.
constexpr PageFrame kFrame = {IDD_CONFIGURE, "Property_10", false, kPermissionList};

// Set up by BeginPageInit and shared by the constraint pass and the Refresh step.
HWND Tooltip = nullptr;

void InitPage(HWND page, LPARAM lParam) {
    PageContext* context = BeginPageInit(page, lParam, kFrame, &Tooltip);
    SetOptionListTabStop(page);
    FillDeviceOptionList(page, context);
    // The first option starts selected.
    SendDlgItemMessageW(page, IDC_DEVICE_OPTION_LIST, LB_SETCURSEL, 0, 0);
    if (GetOsVersionClass() == kOsNt4 && CanEditSettings(context))
        ShowGeneralMessage(page, GeneralMessage(kOldSystemMessage), MB_OK | MB_ICONWARNING);
    // Each page init resets the output tray class to the value in DefaultDeviceOptions.
    if (DeviceOptions* options = GetDeviceOptions(context))
        options->OutTrayClass = DefaultDeviceOptions.OutTrayClass;
    EndPageInit(page, kFrame);
}

void Activated(HWND page, const PageContext* context) {
    // The address is read before the lists are filled, and it is cleared again when the page is
    // left.
    ReadDeviceAddress(context);
    FillDeviceOptionList(page, context);
    FillOptionValueList(page, context);
    RunPageConstraintPass(page, Tooltip, IDD_CONFIGURE);
    ShowHintText(page, context, IDD_CONFIGURE);
    EnableDeviceButtons(page, context);
}

void Leaving(HWND, const PageContext* context) {
    // The options are pushed to the driver items before the address is cleared.
    PushDeviceOptionsToDriver(context, GetDeviceOptions(context));
    ClearDeviceAddress(context);
}

void Applied(HWND, const PageContext* context) {
    WriteFreeMemory(context);
}

INT_PTR ValueChosen(HWND page, const PageContext* context) {
    StoreOptionValue(page, context);
    // The option list is refilled after the value is stored, and then the whole page is repainted.
    FillDeviceOptionList(page, context);
    MarkPageChanged(page, false);
    InvalidateRect(page, nullptr, TRUE);
    return 1;
}

INT_PTR Command(HWND page, const PageContext* context, WORD control, WORD code) {
    switch (control) {
    case IDC_REFRESH:
        DeviceOptionRefresh(page, context, Tooltip);
        return 1;
    case IDC_WEB_PAGE:
        return OpenDeviceWebPage(page, context);
    case IDC_DEVICE_OPTION_LIST:
        // Only a selection change refills the value list; other list notices go unhandled.
        if (code != LBN_SELCHANGE)
            return 0;
        FillOptionValueList(page, context);
        return 1;
    case IDC_OPTION_SETTING:
        return code == CBN_SELCHANGE ? ValueChosen(page, context) : 0;
    }
    return 0;
}

} // namespace

INT_PTR CALLBACK Prc_PrnDeviceOptionProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    // Binds the page's init, activate, leave, apply and command steps to the shared printer page
    // procedure.
    static constexpr PrinterPageSteps kSteps = {IDD_CONFIGURE, InitPage, Activated,
                                                Leaving,       Applied,  Command};
    return RunPrinterPage(kSteps, page, message, wParam, lParam);
}
