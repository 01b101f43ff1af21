// The favourites and watermark lists of a printer, shared (printer data) and personal (the
// user's key), read with the settings library's own readers of those stores.
#pragma once

#include "host_printer.h"

#include <common/watermark_record.h>
#include <qd/platform.h>

#include <string>
#include <vector>

namespace qdhost {

struct WatermarkChoice {
    WatermarkRecord record;
    bool shared;
};

// The watermarks in the order of the Watermark page's list: the shared ones, then the
// personal ones; the settings record names the i-th of them as number i + 1.
std::vector<WatermarkChoice> PrinterWatermarks(const HostPrinter& printer);

struct Favourite {
    std::string name; // system code page, as stored
    std::string comment;
    bool shared;
    bool builtIn;
};

std::vector<Favourite> PrinterFavourites(const HostPrinter& printer);

// A UTF-16 field of a record, up to its terminator, in UTF-8.
template <size_t N> std::string FieldText(const WCHAR (&field)[N]) {
    size_t length = 0;
    while (length < N && field[length])
        ++length;
    return qd::ToUtf8(std::u16string_view(field, length));
}

} // namespace qdhost
