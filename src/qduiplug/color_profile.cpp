/*
 * Answers the driver's query for the device's colour profile with one fixed file name, flagged as
 * on disk. A first call without a buffer, or with a buffer that is too small, learns the 24-byte
 * size, and a second call gets the name.
 */
#include "color_profile.h"

#include <winddi.h>

#include <cstring>

namespace {

constexpr WCHAR kProfileName[] = u"ZAW-PS.ICM";
constexpr ULONG kProfileBytes = 24;
static_assert(sizeof kProfileName <= kProfileBytes);

} // namespace

HRESULT AnswerColorProfile(ULONG queryMode, VOID* profile, ULONG* size, FLONG* flags) {
    if (queryMode != QCP_DEVICEPROFILE || !size)
        return E_FAIL;
    if (!profile || *size < kProfileBytes) {
        *size = kProfileBytes;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return E_FAIL;
    }
    std::memcpy(profile, kProfileName, sizeof kProfileName);
    *size = kProfileBytes;
    if (flags)
        *flags = QCP_PROFILEDISK;
    return S_OK;
}
