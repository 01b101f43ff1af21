// Writes the .bmp files of the pages' preview pictures into a folder at build time, with the
// resource script that lists them for the picture library.
#include "artwork.h"

#include <cstdio>
#include <set>
#include <string>

using namespace previewart;

namespace {

std::string FileOf(int id) {
    return "preview_" + std::to_string(id) + ".bmp";
}

std::vector<Art> Catalogue() {
    std::vector<Art> all;
    for (auto group : {QualityArt, SummaryArt, SheetArt, DocumentArt, MarkArt}) {
        std::vector<Art> art = group();
        all.insert(all.end(), art.begin(), art.end());
    }
    return all;
}

// Writes the picture's bitmaps (a shared mask once) and adds them to the script.
bool Write(const Art& art, const std::string& folder, std::set<int>& written, std::string& script) {
    Picture picture(art.width, art.height);
    art.draw(picture);
    auto save = [&](int id, bool (Picture::*saver)(const std::string&) const) {
        if (!written.insert(id).second)
            return true;
        script += std::to_string(id) + " BITMAP \"" + FileOf(id) + "\"\n";
        return (picture.*saver)(folder + "/" + FileOf(id));
    };
    if (art.kind != Kind::Masked)
        return save(art.image, &Picture::SavePlain);
    return save(art.image, &Picture::SaveImage) && save(art.mask, &Picture::SaveMask);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_preview_art <folder>\n");
        return 2;
    }
    std::string folder = argv[1];
    std::string script = "// Generated: the bitmaps of the pages' preview pictures.\n";
    std::set<int> written;
    for (const Art& art : Catalogue())
        if (!Write(art, folder, written, script)) {
            std::fprintf(stderr, "make_preview_art: cannot write into %s\n", folder.c_str());
            return 1;
        }
    std::FILE* out = std::fopen((folder + "/preview_pictures.rc").c_str(), "w");
    if (!out)
        return 1;
    bool ok = std::fputs(script.c_str(), out) >= 0;
    return std::fclose(out) == 0 && ok ? 0 : 1;
}
