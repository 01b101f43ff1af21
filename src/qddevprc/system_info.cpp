#include "system_info.h"

#include <string>

SystemVersion ReadSystemVersion() {
    return {TRUE, 5};
}

HMODULE LoadSystemLibrary(const WCHAR* fileName) {
    std::u16string path = u"C:\\WINDOWS\\System32\\";
    path += fileName;
    return LoadLibraryW(reinterpret_cast<LPCWSTR>(path.c_str()));
}
