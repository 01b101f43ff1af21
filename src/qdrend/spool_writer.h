// Bytes into the job stream through the driver's DrvWriteSpoolBuf. The writer gathers what it
// is given in a small buffer of its own and hands it on whenever the buffer fills and when the
// writer ends, so a line of any length reaches the stream whole. The driver's answers are not
// examined: a failed write does not stop the stream.
#pragma once

#include <prcomoem.h>

#include <cstddef>

class SpoolWriter {
public:
    // Without services nothing is written.
    SpoolWriter(PDEVOBJ device, IPrintOemDriverPS* services)
        : device_(device), services_(services) {}
    ~SpoolWriter() { Flush(); }
    SpoolWriter(const SpoolWriter&) = delete;
    SpoolWriter& operator=(const SpoolWriter&) = delete;

    void Bytes(const void* bytes, size_t count);
    // A zero-terminated text, without its terminator.
    void Text(const char* text);
    // A formatted piece of text; numbers and short names only (at most 255 characters).
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Hands what is gathered to the driver.
    void Flush();

private:
    PDEVOBJ device_;
    IPrintOemDriverPS* services_;
    char buffer_[512];
    size_t used_ = 0;
};

// Line ends of the job stream: PJL and setpagedevice lines end with CR LF, page-level
// PostScript lines with LF.
inline constexpr char kCrLf[] = "\r\n";
inline constexpr char kLf[] = "\n";
