// The catalogue of the pages' preview pictures: every bitmap the generator draws, with the
// drawing routines that several groups of pictures share.
#pragma once

#include "raster.h"

#include <functional>
#include <vector>

namespace previewart {

// How a picture is written: an image with its mask (drawn over the page as mask AND, image
// XOR), a plain bitmap (copied as it is) or a bitmap ANDed over what lies beneath (white
// keeps the background).
enum class Kind { Masked, Plain, And };

struct Art {
    int image;
    int mask; // Masked pictures: the mask's id, which several images may share
    Kind kind;
    int width, height;
    std::function<void(Picture&)> draw;
};

Art MaskedArt(int image, int mask, int width, int height, std::function<void(Picture&)> draw);
Art PlainArt(int image, int width, int height, std::function<void(Picture&)> draw);
Art AndArt(int image, int width, int height, std::function<void(Picture&)> draw);
// The same picture turned to grey.
std::function<void(Picture&)> InGrey(std::function<void(Picture&)> draw);

// The kind of document of each exposure mode, 1 to 5 (document, photo, desktop publishing,
// web page, technical drawing), drawn into the box.
void DrawExposureScene(Picture& p, Rect box, int exposure);

std::vector<Art> QualityArt();
std::vector<Art> SummaryArt();
std::vector<Art> SheetArt();
std::vector<Art> DocumentArt();
std::vector<Art> MarkArt();

} // namespace previewart
