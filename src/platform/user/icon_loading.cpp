// LoadIconW: an icon of a module, or with no module one of the system's icons (IDI_*), at the
// system's icon size; the icon is shared and is not destroyed by its user.
#include <windows.h>

extern "C" HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name) {
    return static_cast<HICON>(
        LoadImageW(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}
