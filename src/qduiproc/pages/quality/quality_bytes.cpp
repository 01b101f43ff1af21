/*
 * Reaches the thirteen quality adjustment bytes of a DocSettings record as one raw run that starts
 * at the offset of ColorMatch_Simple.
 */
#include "quality_bytes.h"

#include <cstring>

// Ties the run's length to the field span, so moving either end field or adding a field between
// them stops the build.
static_assert(offsetof(DocSettings, GraphicScreenSmoothing) -
                      offsetof(DocSettings, ColorMatch_Simple) + 1 ==
                  kQualityAdjustBytes,
              "the quality adjustment bytes are one run");

uint8_t& QualityAdjustByte(DocSettings& settings, size_t entry) {
    return reinterpret_cast<uint8_t*>(&settings)[offsetof(DocSettings, ColorMatch_Simple) + entry];
}

void CopyQualityAdjustBytes(DocSettings& to, const DocSettings& from) {
    constexpr size_t first = offsetof(DocSettings, ColorMatch_Simple);
    std::memcpy(reinterpret_cast<uint8_t*>(&to) + first,
                reinterpret_cast<const uint8_t*>(&from) + first, kQualityAdjustBytes);
}
