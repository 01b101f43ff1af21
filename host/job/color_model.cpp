/*
 * Checks every /ProcessColorModel request in the PostScript and returns true only when there is at
 * least one and each of them names DeviceGray.
 */
#include "color_model.h"

namespace qdhost {

bool AsksForGray(const std::string& postscript) {
    static const std::string key = "/ProcessColorModel /";
    static const std::string gray = key + "DeviceGray";
    bool asked = false;
    for (size_t at = postscript.find(key); at != std::string::npos;
         at = postscript.find(key, at + key.size())) {
        if (postscript.compare(at, gray.size(), gray) != 0)
            return false;
        asked = true;
    }
    return asked;
}

} // namespace qdhost
