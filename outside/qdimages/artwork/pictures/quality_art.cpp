// The Quality page's pictures: one kind of document for each exposure mode, in colour and
// in grey over one mask.
#include "artwork.h"

namespace previewart {
namespace {

constexpr int kWidth = 120, kHeight = 150;

} // namespace

std::vector<Art> QualityArt() {
    std::vector<Art> art;
    for (int exposure = 1; exposure <= 5; ++exposure) {
        int image = 501 + 3 * (exposure - 1);
        auto draw = [exposure](Picture& p) {
            DrawExposureScene(p, {0, 0, double(kWidth), double(kHeight)}, exposure);
        };
        art.push_back(MaskedArt(image, image + 2, kWidth, kHeight, draw));
        art.push_back(MaskedArt(image + 1, image + 2, kWidth, kHeight, InGrey(draw)));
    }
    return art;
}

} // namespace previewart
