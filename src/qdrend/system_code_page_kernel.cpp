#include "system_code_page.h"

#include <winddi.h>

#include <cstring>

size_t WideToAnsi(const WCHAR* text, size_t length, char* out, size_t max) {
    size_t used = 0;
    for (size_t i = 0; text && i < length; ++i) {
        // One character at a time, so that one that does not fit whole stays out.
        char bytes[4];
        ULONG size = 0;
        EngUnicodeToMultiByteN(bytes, sizeof bytes, &size, const_cast<WCHAR*>(text + i),
                               sizeof(WCHAR));
        if (size == 0 || used + size > max)
            break;
        std::memcpy(out + used, bytes, size);
        used += size;
    }
    out[used] = 0;
    return used;
}
