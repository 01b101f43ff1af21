// The 13 quality adjustment bytes of the settings record, from ColorMatch_Simple to
// GraphicScreenSmoothing: one option id each for colour matching, pure black, screen,
// smoothing and graphics, in simple and detailed forms.
#pragma once

#include <common/doc_settings.h>

#include <cstddef>

inline constexpr size_t kQualityAdjustBytes = 13;

// Byte `entry` (0 to 12) of the run.
uint8_t& QualityAdjustByte(DocSettings& settings, size_t entry);
// Copies the whole run of 13 bytes.
void CopyQualityAdjustBytes(DocSettings& to, const DocSettings& from);
