/*
 * Every write ends in Bytes, which copies into buffer_ piece by piece and flushes only when the
 * buffer is full.
 */
#include "spool_writer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

void SpoolWriter::Bytes(const void* bytes, size_t count) {
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        if (used_ == sizeof buffer_)
            Flush();
        // The piece is whichever is smaller, the room left or the bytes left: with 500 of 512 used
        // and 30 to write, 12 go now and 18 after a flush.
        size_t piece = sizeof buffer_ - used_ < count ? sizeof buffer_ - used_ : count;
        std::memcpy(buffer_ + used_, next, piece);
        used_ += piece;
        next += piece;
        count -= piece;
    }
}

void SpoolWriter::Text(const char* text) {
    Bytes(text, std::strlen(text));
}

void SpoolWriter::Format(const char* format, ...) {
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    // A result longer than 255 characters is cut to the 255 that vsnprintf kept; an encoding error
    // or an empty result writes nothing.
    if (length > 0)
        Bytes(line, static_cast<size_t>(length) < sizeof line ? length : sizeof line - 1);
}

void SpoolWriter::Flush() {
    if (services_ && used_ > 0) {
        DWORD written = 0;
        services_->DrvWriteSpoolBuf(device_, buffer_, static_cast<DWORD>(used_), &written);
    }
    // The buffer is emptied even without services, so the gathered bytes are then dropped.
    used_ = 0;
}
