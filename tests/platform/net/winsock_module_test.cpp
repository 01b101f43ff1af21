// The sockets libraries as modules: GetProcAddress on WSOCK32.DLL and WS2_32.DLL answers the
// platform's calls under their Windows names, never the C library's functions of those names.
#include <winsock.h>
#include <winbase.h>

#include <gtest/gtest.h>

namespace {

using StartupCall = int(WINAPI*)(WORD, LPWSADATA);
using SocketCall = SOCKET(WINAPI*)(int, int, int);
using CloseCall = int(WINAPI*)(SOCKET);
using ErrorCall = int(WINAPI*)(void);
using CleanupCall = int(WINAPI*)(void);

template <typename Call> Call Find(HMODULE module, const char* name) {
    return reinterpret_cast<Call>(GetProcAddress(module, name));
}

TEST(WinsockModuleTest, WindowsNamesFindThePlatformsCalls) {
    for (const char16_t* library : {u"WSOCK32.DLL", u"ws2_32"}) {
        HMODULE module = LoadLibraryW(library);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(Find<SocketCall>(module, "socket"), &socket);
        EXPECT_EQ(Find<decltype(&select)>(module, "select"), &select);
        EXPECT_EQ(Find<decltype(&htons)>(module, "htons"), &htons);
        EXPECT_EQ(Find<StartupCall>(module, "WSAStartup"), &WSAStartup);
        EXPECT_TRUE(FreeLibrary(module));
    }
}

// Calls reached through GetProcAddress behave as Windows Sockets calls: a socket is a Windows
// socket handle, and closing it twice is reported as WSAENOTSOCK.
TEST(WinsockModuleTest, CallsFoundByNameWorkTogether) {
    HMODULE module = LoadLibraryW(u"WSOCK32.DLL");
    ASSERT_NE(module, nullptr);
    auto startup = Find<StartupCall>(module, "WSAStartup");
    auto open = Find<SocketCall>(module, "socket");
    auto close = Find<CloseCall>(module, "closesocket");
    auto lastError = Find<ErrorCall>(module, "WSAGetLastError");
    auto cleanup = Find<CleanupCall>(module, "WSACleanup");
    ASSERT_TRUE(startup && open && close && lastError && cleanup);
    WSADATA data;
    ASSERT_EQ(startup(MAKEWORD(1, 1), &data), 0);
    SOCKET s = open(AF_INET, SOCK_DGRAM, 0);
    ASSERT_NE(s, INVALID_SOCKET);
    EXPECT_EQ(close(s), 0);
    EXPECT_EQ(close(s), SOCKET_ERROR);
    EXPECT_EQ(lastError(), WSAENOTSOCK);
    EXPECT_EQ(cleanup(), 0);
    EXPECT_TRUE(FreeLibrary(module));
}

} // namespace
