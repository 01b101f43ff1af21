// Forms: EnumFormsW (level 1) lists the built-in forms in the order of their paper sizes,
// then the user forms in the order they were added; AddFormW adds a user form.
#include "built_in_forms.h"
#include "info_packer.h"
#include "printer_handles.h"

#include <qd/platform.h>
#include <qd/spooler_control.h>
#include <qd/win32_result.h>

using qd::Fail;
using namespace qd::spooler;

namespace {

// The longest user form name accepted, counted in UTF-16 units.
constexpr size_t kLongestFormName = 63;

// A name that differs from any built-in or user form only in case counts as taken.
bool NameTaken(std::u16string_view name) {
    for (auto& form : BuiltInForms())
        if (qd::EqualNoCase(form.name, name))
            return true;
    for (auto& form : UserForms())
        if (qd::EqualNoCase(form.name, name))
            return true;
    return false;
}

// Requires a positive size and an imageable area of positive width and height lying wholly inside
// the sheet. For example, on a 100 by 200 form the area {0, 0, 100, 200} passes, but {0, 0, 101,
// 200} fails.
bool IsValidSize(const FORM_INFO_1W& form) {
    const RECTL& area = form.ImageableArea;
    return form.Size.cx > 0 && form.Size.cy > 0 && area.left >= 0 && area.top >= 0 &&
           area.left < area.right && area.top < area.bottom && area.right <= form.Size.cx &&
           area.bottom <= form.Size.cy;
}

} // namespace

extern "C" {

BOOL WINAPI EnumFormsW(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed,
                       LPDWORD returned) {
    std::lock_guard guard(SpoolerLock());
    // Only the handle's validity is checked; the list is the same whatever printer it names.
    if (!HandleOf(printer))
        return FALSE;
    if (level != 1)
        return Fail(ERROR_INVALID_LEVEL);
    if (!needed || !returned)
        return Fail(ERROR_INVALID_PARAMETER);
    *returned = 0;
    auto builtIn = BuiltInForms();
    const auto& user = UserForms();
    // One fixed record per form, built-in forms first, so user forms start at index
    // builtIn.size().
    size_t count = builtIn.size() + user.size();
    BOOL packed =
        PackInfo(buffer, size, needed, count * sizeof(FORM_INFO_1W), [&](InfoPacker& packer) {
            size_t index = 0;
            for (auto& form : builtIn)
                packer.Fixed(index++, FORM_INFO_1W{FORM_BUILTIN,
                                                   packer.Text(std::u16string(form.name)),
                                                   {form.width, form.length},
                                                   {0, 0, form.width, form.length}});
            for (auto& form : user)
                packer.Fixed(index++, FORM_INFO_1W{FORM_USER, packer.Text(form.name), form.size,
                                                   form.imageableArea});
        });
    // The count is given only after the writing pass succeeds; a failed call leaves it at 0.
    if (packed)
        *returned = static_cast<DWORD>(count);
    return packed;
}

BOOL WINAPI AddFormW(HANDLE printer, DWORD level, LPBYTE info) {
    std::lock_guard guard(SpoolerLock());
    if (!HandleOf(printer))
        return FALSE;
    if (level != 1)
        return Fail(ERROR_INVALID_LEVEL);
    if (!info)
        return Fail(ERROR_INVALID_PARAMETER);
    if (!qd::IsPrinterAdministrator())
        return Fail(ERROR_ACCESS_DENIED);
    auto& given = *reinterpret_cast<const FORM_INFO_1W*>(info);
    std::u16string name = given.pName ? given.pName : u"";
    // Checks run in order (name, then size, then duplicate), so a bad size is reported even when
    // the name is also taken.
    if (name.empty() || name.size() > kLongestFormName)
        return Fail(ERROR_INVALID_FORM_NAME);
    if (!IsValidSize(given))
        return Fail(ERROR_INVALID_FORM_SIZE);
    if (NameTaken(name))
        return Fail(ERROR_FILE_EXISTS);
    // An error from storing the form becomes the last error.
    DWORD added = AddUserForm(FormRecord{name, given.Size, given.ImageableArea});
    return added == ERROR_SUCCESS ? TRUE : Fail(added);
}

} // extern "C"
