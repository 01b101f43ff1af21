#include "device_query.h"

#include "device_option_fields.h"
#include "device_option_lists.h"
#include "option_request.h"

#include "pages/general_messages.h"
#include "pages/page_frame.h"
#include "pages/shell_open.h"
#include "pages/status_line.h"

#include "settings/device_library.h"
#include "settings/installed_option_tables.h"
#include "settings/network_address.h"
#include "stores/printer_name.h"

#include <common/bounded_text.h>
#include <common/punch_hole_answer.h>
#include <page_control_ids.h>
#include <page_template_ids.h>

#include <cstring>
#include <iterator>

namespace {

constexpr int kOtherModelMessage = 5;
constexpr DWORD kPrinterNameChars = 260;
constexpr int kUrlChars = 64 + 16;

const char* Address(const PageContext* context) {
    const UiWorkArea* work = GetUiWorkArea(context);
    return work && work->DeviceAddress[0] ? work->DeviceAddress : nullptr;
}

bool DeviceAnswers(const char* address) {
    auto access = DeviceQueries().IsAccessOK;
    return address && access && access(address);
}

// The option lines that have a value list, in order, but memory: the rows the query asks
// about. The device is never asked for its memory, which a refresh does not take and the
// device library does not know; asking for it would fail the whole query.
int QueriedRows(const DeviceOptionRow* (&rows)[decltype(DeviceOptionTable)::kRoom]) {
    int count = 0;
    for (const DeviceOptionRow& row : DeviceOptionTable.rows) {
        if (IsEndRow(row))
            break;
        if (row.table && row.kind != kMemoryKind && count < static_cast<int>(std::size(rows)))
            rows[count++] = &row;
    }
    return count;
}

const InstalledOptionRow* OptionWithKeyword(const InstalledOptionTable& table, const char* value) {
    for (size_t i = 0; i < table.Count(); ++i)
        if (SameBoundedTextNoCase(table.rows[i].keyword, value, sizeof table.rows[i].keyword))
            return &table.rows[i];
    return nullptr;
}

bool SetField(uint16_t* field, uint16_t value) {
    if (!field || *field == value)
        return false;
    *field = value;
    return true;
}

// The punch holes the device reports; an answer that tells none keeps the holes as they were,
// so that a device answering otherwise does not take every hole count away.
bool SetPunchHoles(DeviceOptions* options, LONG answer) {
    uint16_t bits = PunchHoleBitsOfAnswer(answer);
    if (bits == 0 || options->PunchHoleBits == bits)
        return false;
    options->PunchHoleBits = bits;
    options->OptPunchHole2 = bits & 1;
    options->OptPunchHole3 = (bits >> 1) & 1;
    options->OptPunchHole4 = (bits >> 2) & 1;
    return true;
}

bool TakeAnswer(DeviceOptions* options, const DeviceOptionRow& row, const OptionAnswer& entry) {
    const InstalledOptionRow* option = OptionWithKeyword(*row.table, entry.value);
    if (!option)
        return false;
    bool changed =
        SetField(FieldOfKind(options, row.kind), StoredOptionValue(row.kind, option->value));
    if (row.kind == kPunchKitKind && std::strcmp(row.keyword, "OpPunchKit") == 0)
        changed = SetPunchHoles(options, entry.punchHoles) || changed;
    return changed;
}

// Asks the device about every queried row; FALSE when the query failed. *changed tells
// whether an installed option changed.
bool QueryOptions(const char* address, DeviceOptions* options, bool* changed) {
    const DeviceOptionRow* rows[decltype(DeviceOptionTable)::kRoom] = {};
    int count = QueriedRows(rows);
    OptionQuestion questions[decltype(DeviceOptionTable)::kRoom] = {};
    OptionAnswer answers[decltype(DeviceOptionTable)::kRoom] = {};
    for (int i = 0; i < count; ++i)
        questions[i].option = rows[i]->keyword;
    if (!RequestOptions(address, questions, answers, static_cast<DWORD>(count)))
        return false;
    for (int i = 0; i < count; ++i)
        *changed = TakeAnswer(options, *rows[i], answers[i]) || *changed;
    return true;
}

} // namespace

void ReadDeviceAddress(const PageContext* context) {
    UiWorkArea* work = GetUiWorkArea(context);
    if (!work)
        return;
    std::memset(work->DeviceAddress, 0, sizeof work->DeviceAddress);
    WCHAR printer[kPrinterNameChars];
    char address[kDeviceAddressBytes] = {};
    if (GetPrinterName(GetPrinterHandle(context), printer, kPrinterNameChars) &&
        GetPrinterIpAddress(printer, address, sizeof address, nullptr))
        CopyBoundedText(work->DeviceAddress, sizeof work->DeviceAddress, address, sizeof address);
}

void ClearDeviceAddress(const PageContext* context) {
    if (UiWorkArea* work = GetUiWorkArea(context))
        std::memset(work->DeviceAddress, 0, sizeof work->DeviceAddress);
}

void EnableDeviceButtons(HWND page, const PageContext* context) {
    const char* address = Address(context);
    EnableWindow(GetDlgItem(page, IDC_REFRESH), DeviceAnswers(address));
    EnableWindow(GetDlgItem(page, IDC_WEB_PAGE), address != nullptr);
    if (CanEditSettings(context))
        return;
    EnableWindow(GetDlgItem(page, IDC_OPTION_SETTING), FALSE);
    EnableWindow(GetDlgItem(page, IDC_REFRESH), FALSE);
}

void DeviceOptionRefresh(HWND page, const PageContext* context, HWND tooltip) {
    const char* address = Address(context);
    DeviceOptions* options = GetDeviceOptions(context);
    if (!address || !options)
        return;
    auto model = DeviceQueries().IsModelOK;
    if (!model || !model(address)) {
        ShowGeneralMessage(page, GeneralMessage(kOtherModelMessage), MB_OK | MB_ICONWARNING);
        InvalidateRect(page, nullptr, TRUE);
        return;
    }
    bool changed = false;
    if (!QueryOptions(address, options, &changed))
        return;
    if (changed)
        MarkPageChanged(page, false);
    FillDeviceOptionList(page, context);
    FillOptionValueList(page, context);
    RunPageConstraintPass(page, tooltip, IDD_CONFIGURE);
    ShowHintText(page, context, IDD_CONFIGURE);
    EnableDeviceButtons(page, context);
}

BOOL OpenDeviceWebPage(HWND page, const PageContext* context) {
    const char* address = Address(context);
    if (!address)
        return TRUE;
    WCHAR host[65] = {};
    MultiByteToWideChar(CP_ACP, 0, address, -1, host, 64);
    WCHAR url[kUrlChars];
    // An IPv6 literal stands in brackets in a web address, or its colons would read as a port.
    bool ipv6 = std::strchr(address, ':') != nullptr;
    wsprintfW(url, ipv6 ? u"http://[%s]/" : u"http://%s/", host);
    OpenWithShell(page, url);
    return TRUE;
}
