// The favourites and watermark lists of a printer, shared (printer data) and personal (the
// user's key), read with the settings library's own readers of those stores.
#pragma once

#include "host_printer.h"

#include <common/watermark_record.h>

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
    std::string name; // in UTF-8 to be printed (PrintableText)
    std::string comment;
    bool shared;
    bool builtIn;
};

std::vector<Favourite> PrinterFavourites(const HostPrinter& printer);

// A UTF-16 field of `chars` characters of a packed record (at any address), up to its
// terminator, in UTF-8 to be printed (PrintableText).
std::string FieldText(const void* field, size_t chars);

} // namespace qdhost
