// Writes the .bmp files of the exposure icons and the cover strips into a folder, at build
// time; quality_cover_pictures.rc embeds them in the picture library.
#include "quality_cover_art.h"

#include <cstdio>
#include <string>

using namespace qualityart;

namespace {

using Drawing = void (*)(Canvas&);

struct Picture {
    const char* name; // files <name>.bmp, <name>_grey.bmp when grey, <name>_mask.bmp
    int cells;
    bool grey;
    Drawing draw;
};

constexpr Picture kPictures[] = {
    {"exposure_document", 1, true, DrawDocumentIcon},
    {"exposure_photo", 1, true, DrawPhotoIcon},
    {"exposure_dtp", 1, true, DrawDtpIcon},
    {"exposure_web", 1, true, DrawWebIcon},
    {"exposure_cad", 1, true, DrawCadIcon},
    {"front_cover", 3, false, DrawFrontCoverStrip},
    {"back_cover", 3, false, DrawBackCoverStrip},
    {"interleave", 2, false, DrawInterleaveStrip},
};

bool Write(const std::string& folder, const Picture& picture) {
    Canvas canvas(kCell, kCell * picture.cells);
    picture.draw(canvas);
    std::string base = folder + "/" + picture.name;
    return canvas.SavePicture(base + ".bmp", false) && canvas.SaveMask(base + "_mask.bmp") &&
           (!picture.grey || canvas.SavePicture(base + "_grey.bmp", true));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_quality_cover_art <folder>\n");
        return 2;
    }
    for (const Picture& picture : kPictures)
        if (!Write(argv[1], picture)) {
            std::fprintf(stderr, "make_quality_cover_art: cannot write %s into %s\n", picture.name,
                         argv[1]);
            return 1;
        }
    return 0;
}
