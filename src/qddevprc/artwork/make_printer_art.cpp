// Writes the .bmp files of QDDEVPRC's printer picture into a folder, at build time; the
// module's resource script embeds them.
#include "art_pictures.h"

#include <cstdio>
#include <functional>

using namespace printerart;

namespace {

// One output file: its name, its canvas size and the routine that paints a fresh canvas of that
// size.
struct Picture {
    const char* file;
    int width, height;
    std::function<void(Canvas&)> draw;
};

// Every layer gets the same full layer size, so the pieces drawn in separate files share one
// coordinate frame.
Picture Layer(const char* file, std::function<void(Canvas&)> draw) {
    return {file, kLayerWidth, kLayerHeight, std::move(draw)};
}

// The parts are captured by value, so the lambda does not depend on the caller's argument after
// this returns.
Picture Finisher(const char* file, FinisherParts parts) {
    return Layer(file, [parts](Canvas& c) { DrawFinisher(c, parts); });
}

Picture Front(const char* file, Box front) {
    return Layer(file, [front](Canvas& c) { HighlightFront(c, front); });
}

// The tray is captured by reference, so it must outlive the Picture. Every call here passes a
// namespace-level tray constant or an entry of kMailBins.
Picture Tray(const char* file, const SideTray& tray) {
    return Layer(file, [&tray](Canvas& c) { HighlightTray(c, tray); });
}

// index selects an entry of kMailBins. The list uses 0 to 3.
Picture Bin(const char* file, int index) {
    return Tray(file, kMailBins[index]);
}

// Files are written in this order. In the Finisher entries, any FinisherParts field that is not
// named keeps its default.
std::vector<Picture> Pictures() {
    return {
        Layer("body_scanner.bmp", DrawScannerBody),
        Layer("body_printer.bmp", DrawPrinterBody),
        Layer("duplex_unit.bmp", DrawDuplexUnit),
        Layer("stand.bmp", DrawStand),
        Layer("cabinet_one_tray.bmp", DrawOneTrayCabinet),
        Layer("cabinet_two_trays.bmp", DrawTwoTrayCabinet),
        Layer("cabinet_large_capacity.bmp", DrawLargeCapacityCabinet),
        Finisher("finisher.bmp", {.upperTray = true, .topTray = true}),
        Layer("output_unit.bmp", DrawOutputUnit),
        Finisher(
            "finisher_saddle.bmp",
            {.stacker = &kFinisherLongTray, .upperTray = true, .topTray = true, .saddle = true}),
        Finisher("finisher_option4.bmp", {.stacker = &kFinisherLongTray, .upperTray = true}),
        Finisher("finisher_option5.bmp", {.stacker = &kFinisherLongTray, .outputUnit = true}),
        Finisher("finisher_option6.bmp", {.upperTray = true, .mailBin = MailBin::Tall}),
        Finisher("finisher_option7.bmp", {.outputUnit = true, .mailBin = MailBin::OnOutputUnit}),
        Finisher("finisher_option8.bmp", {.upperTray = true, .saddle = true}),
        Finisher("finisher_option9.bmp", {.outputUnit = true, .saddle = true}),
        Front("highlight_tray1.bmp", kTray1Front),
        Front("highlight_tray2.bmp", kTray2Front),
        Front("highlight_tray3.bmp", kTray3Front),
        Front("highlight_tray4.bmp", kTray4Front),
        Front("highlight_large_capacity.bmp", kLargeCapacityFront),
        Tray("highlight_manual_tray.bmp", kManualTray),
        Layer("highlight_body_output_tray.bmp", HighlightBodyOutputTray),
        Tray("highlight_unit_tray.bmp", kOutputUnitTray),
        Tray("highlight_top_tray.bmp", kFinisherTopTray),
        Tray("highlight_upper_tray.bmp", kFinisherUpperTray),
        Tray("highlight_long_tray.bmp", kFinisherLongTray),
        Tray("highlight_main_tray.bmp", kFinisherMainTray),
        Tray("highlight_fold_tray.bmp", kFoldTray),
        Bin("highlight_bin1.bmp", 0),
        Bin("highlight_bin2.bmp", 1),
        Bin("highlight_bin3.bmp", 2),
        Bin("highlight_bin4.bmp", 3),
        {"memory_128.bmp", kMemoryIconWidth, kMemoryIconHeight,
         [](Canvas& c) { DrawMemoryIcon(c, "128MB"); }},
        {"memory_256.bmp", kMemoryIconWidth, kMemoryIconHeight,
         [](Canvas& c) { DrawMemoryIcon(c, "256MB"); }},
        {"disk_greyed.bmp", kDiskIconWidth, kDiskIconHeight,
         [](Canvas& c) { DrawDiskIcon(c, true); }},
        {"disk.bmp", kDiskIconWidth, kDiskIconHeight, [](Canvas& c) { DrawDiskIcon(c, false); }},
    };
}

} // namespace

// Takes exactly one argument, the output folder. Returns 2 on a wrong argument count, and 1 at the
// first file that cannot be written, leaving the files already written in place. Returns 0 when
// every file is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_printer_art <folder>\n");
        return 2;
    }
    for (const Picture& picture : Pictures()) {
        // Each picture is drawn on its own new canvas, so nothing from an earlier picture carries
        // over.
        Canvas canvas(picture.width, picture.height);
        picture.draw(canvas);
        // The folder and file name are joined with '/'.
        std::string path = std::string(argv[1]) + "/" + picture.file;
        if (!canvas.Save(path)) {
            std::fprintf(stderr, "make_printer_art: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
