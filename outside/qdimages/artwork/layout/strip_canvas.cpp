/*
 * Keeps one 32 x 32 canvas per cell, each starting black, and routes every drawing call through
 * Cell, so a call naming a cell outside the strip draws nothing. Fill and Frame first turn the
 * inclusive Box into the shared canvas's box with outside right and bottom edges. Save writes the
 * image layer and then the mask layer, with the cells stacked top to bottom into one tall bitmap.
 */
#include "strip_canvas.h"

namespace layoutart {
namespace {

// The box with its right and bottom edges outside, as the shared canvas takes it.
artwork::Box Outer(Box box) {
    // A Box {2, 3, 5, 7} becomes {2, 3, 6, 8}, so a box whose left equals its right still covers
    // one column.
    return {box.left, box.top, box.right + 1, box.bottom + 1};
}

} // namespace

Strip::Strip(int cells) : cells_(size_t(cells), artwork::Canvas(kCell, kCell, artwork::kBlack)) {}

artwork::Canvas* Strip::Cell(int cell) {
    return cell >= 0 && size_t(cell) < cells_.size() ? &cells_[size_t(cell)] : nullptr;
}

void Strip::Fill(int cell, Box box, Rgb colour) {
    if (artwork::Canvas* canvas = Cell(cell))
        canvas->Fill(Outer(box), colour);
}

void Strip::Frame(int cell, Box box, Rgb colour) {
    if (artwork::Canvas* canvas = Cell(cell))
        canvas->Frame(Outer(box), colour);
}

void Strip::Panel(int cell, Box box, Rgb fill, Rgb edge) {
    Fill(cell, box, fill);
    Frame(cell, box, edge);
}

void Strip::Line(int cell, int x0, int y0, int x1, int y1, Rgb colour) {
    if (artwork::Canvas* canvas = Cell(cell))
        canvas->Line({x0, y0}, {x1, y1}, colour);
}

bool Strip::Save(const std::string& imagePath, const std::string& maskPath) const {
    // The && stops at the first failure: if the image cannot be written, the mask is not
    // attempted.
    return Save(imagePath, artwork::Layer::Image) && Save(maskPath, artwork::Layer::Mask);
}

bool Strip::Save(const std::string& path, artwork::Layer layer) const {
    int height = kCell * int(cells_.size());
    return artwork::SaveTrueColour(path, {kCell, height}, [&](int x, int y) {
        // The row picks the cell and its row within it: y = 70 reads cell 2, row 6.
        return cells_[size_t(y / kCell)].At(layer, x, y % kCell);
    });
}

} // namespace layoutart
