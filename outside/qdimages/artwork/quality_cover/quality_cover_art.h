// The pictures of the Quality page's exposure list and of the Cover Page page's cover lists,
// drawn at build time: each exposure mode as a 32 x 32 icon, each cover list as a strip of
// 32 x 32 cells stacked downwards, one cell per choice.
#pragma once

#include "picture_canvas.h"

namespace qualityart {

inline constexpr int kCell = 32;

// The exposure modes in the order of their ids 1 to 5.
void DrawDocumentIcon(Canvas& canvas);
void DrawPhotoIcon(Canvas& canvas);
void DrawDtpIcon(Canvas& canvas);
void DrawWebIcon(Canvas& canvas);
void DrawCadIcon(Canvas& canvas);

// Strips of three cells: no cover, a blank cover, a printed cover.
void DrawFrontCoverStrip(Canvas& canvas);
void DrawBackCoverStrip(Canvas& canvas);
// A strip of two cells: transparencies alone, and with a blank sheet between them.
void DrawInterleaveStrip(Canvas& canvas);

} // namespace qualityart
