// The ANSI forms of the loader and resource calls: names through the ANSI code page, then
// the wide forms.
#include <qd/platform.h>

#include <windows.h>

#include <cstring>
#include <optional>

namespace {

constexpr DWORD kLongestPath = 32768;

// A name argument as the wide form takes it: resource ids pass unchanged.
struct WideName {
    explicit WideName(LPCSTR name) {
        if (name && !IS_INTRESOURCE(name))
            text = qd::FromAnsi(name);
        else
            id = reinterpret_cast<LPCWSTR>(name);
    }
    LPCWSTR get() const { return text ? text->c_str() : id; }

    std::optional<std::u16string> text;
    LPCWSTR id = nullptr;
};

} // namespace

extern "C" {

HMODULE WINAPI LoadLibraryExA(LPCSTR fileName, HANDLE file, DWORD flags) {
    return LoadLibraryExW(WideName(fileName).get(), file, flags);
}

HMODULE WINAPI LoadLibraryA(LPCSTR fileName) {
    return LoadLibraryExA(fileName, nullptr, 0);
}

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
    return GetModuleHandleW(WideName(moduleName).get());
}

DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
    std::u16string wide(kLongestPath, u'\0');
    DWORD length = GetModuleFileNameW(module, wide.data(), kLongestPath);
    if (length == 0)
        return 0;
    std::string path = qd::ToAnsi(wide.substr(0, length));
    if (!fileName || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (path.size() >= size) {
        std::memcpy(fileName, path.data(), size - 1);
        fileName[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(fileName, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    return FindResourceW(module, WideName(name).get(), WideName(type).get());
}

int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax) {
    if (!buffer || bufferMax <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const WCHAR* text = nullptr;
    int length = LoadStringW(instance, id, reinterpret_cast<LPWSTR>(&text), 0);
    std::string converted = length > 0 ? qd::ToAnsi(std::u16string_view(text, length)) : "";
    // The text is cut to the buffer at a character boundary, never inside a double-byte
    // character.
    size_t count = 0;
    while (count < converted.size()) {
        size_t next = CharNextA(converted.c_str() + count) - converted.c_str();
        if (next > static_cast<size_t>(bufferMax - 1))
            break;
        count = next;
    }
    std::memcpy(buffer, converted.data(), count);
    buffer[count] = 0;
    return static_cast<int>(count);
}

} // extern "C"
