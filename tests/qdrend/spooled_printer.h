// A printer of the T610 driver on the test's machine, opened for use, and the documents users
// start on it, as the spooler knows them.
#pragma once

#include <windows.h>

#include <string>

namespace qdtest {

inline constexpr char16_t kSpooledPrinterName[] = u"T610 PS";

class SpooledPrinter {
public:
    // Adds the driver and the printer; handle() is null when that fails.
    SpooledPrinter();
    ~SpooledPrinter();
    SpooledPrinter(const SpooledPrinter&) = delete;
    SpooledPrinter& operator=(const SpooledPrinter&) = delete;

    HANDLE handle() const { return handle_; }
    // The handle the last document was started on.
    HANDLE documentHandle() const { return userHandle_; }

    // Starts a document of `user`; the spooler's job id, 0 on failure. The logged-on user is
    // `user` afterwards.
    DWORD StartDocument(const std::u16string& document, const std::u16string& user);

private:
    HANDLE handle_ = nullptr;
    HANDLE userHandle_ = nullptr;
};

} // namespace qdtest
