// Which layers the printer picture draws for the options, the paper source and the output
// tray, read from the draw journal: the source bitmap of every layer blit, in drawing order.
#include "support/printer_picture.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using qdtest::LayerIds;
using qdtest::PrinterPictureTest;
using ::testing::ElementsAreArray;

// One parameterised case holds the block and the exact layer ids LayerIds must return, in drawing
// order. Its name becomes the test's name.
struct LayerCase {
    std::string name;
    qdtest::Figure block;
    std::vector<WORD> layers;
};

// With this PrintTo, gtest prints a failing case by its name instead of dumping its bytes.
void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << c.name;
}

// A document page of the body with the scanner on its stand, with this output unit, out-tray
// class and output tray.
qdtest::Figure OutputTray(BYTE option, BYTE trayClass, BYTE tray) {
    // DocumentFlag is 1 because the PrinterPageShowsNoHighlight case shows that with 0 no tray
    // highlight is drawn. Fields that are not named keep Figure's default of 0.
    return {
        .DocumentFlag = 1, .OutputOption = option, .OutTrayClass = trayClass, .OutputTray = tray};
}

// The output tray's highlight alone: the layers after body, stand and output unit.
std::vector<WORD> WithUnit(BYTE option, std::vector<WORD> highlight) {
    // These are the layers for model 0 with no input option: body 101 and stand 133, as the
    // AllZero case shows.
    std::vector<WORD> layers{101, 133};
    // The table is indexed by output option 1 to 9, and slot 0 is never read. For example, option
    // 3 gives 137, while options 1 and 2 share 135.
    static const WORD kUnits[] = {0, 135, 135, 137, 159, 151, 152, 153, 154, 155};
    // Options 0 and 10 or more add no unit layer, which matches the Output10 case.
    if (option >= 1 && option <= 9)
        layers.push_back(kUnits[option]);
    // Option 2 draws a second layer, 136, right after 135.
    if (option == 2)
        layers.push_back(136);
    // The highlight comes last and is empty for trays that have no highlight.
    layers.insert(layers.end(), highlight.begin(), highlight.end());
    return layers;
}

// Model 1 swaps the body for 132. Input options 1 to 3 replace stand 133 with a cabinet, and 4
// keeps it. The duplex unit 105 is drawn between body and stand. OutTrayClass 1, 2 or 3 picks the
// finisher trays' highlights, while 4 keeps the plain ones. EverythingInOrder fixes the whole
// order: body, duplex, cabinet, unit, source highlight and then output highlight.
const LayerCase kCases[] = {
    {"AllZero", {}, {101, 133}},
    {"PrinterOnlyBody", {.Model = 1}, {132, 133}},
    {"OtherModel", {.Model = 2}, {101, 133}},
    {"Duplex", {.DuplexUnit = 1}, {101, 105, 133}},
    {"OneTrayCabinet", {.InputOption = 1}, {101, 102}},
    {"TwoTrayCabinet", {.InputOption = 2}, {101, 103}},
    {"LargeCapacityCabinet", {.InputOption = 3}, {101, 134}},
    {"UnknownInputOption", {.InputOption = 4}, {101, 133}},
    {"Output1", {.OutputOption = 1}, {101, 133, 135}},
    {"Output2", {.OutputOption = 2}, {101, 133, 135, 136}},
    {"Output3", {.OutputOption = 3}, {101, 133, 137}},
    {"Output4", {.OutputOption = 4}, {101, 133, 159}},
    {"Output5", {.OutputOption = 5}, {101, 133, 151}},
    {"Output6", {.OutputOption = 6}, {101, 133, 152}},
    {"Output7", {.OutputOption = 7}, {101, 133, 153}},
    {"Output8", {.OutputOption = 8}, {101, 133, 154}},
    {"Output9", {.OutputOption = 9}, {101, 133, 155}},
    {"Output10", {.OutputOption = 10}, {101, 133}},
    {"EverythingInOrder",
     {.DocumentFlag = 1,
      .Model = 1,
      .InputOption = 2,
      .OutputOption = 2,
      .DuplexUnit = 1,
      .PaperSource = 3,
      .OutputTray = 3},
     {132, 105, 103, 135, 136, 119, 140}},
    {"PrinterPageShowsNoHighlight",
     {.DocumentFlag = 0, .OutputOption = 1, .OutTrayClass = 1, .PaperSource = 1, .OutputTray = 1},
     {101, 133, 135}},
    {"Tray1", {.DocumentFlag = 1, .PaperSource = 1}, {101, 133, 117}},
    {"Tray2", {.DocumentFlag = 1, .PaperSource = 2}, {101, 133, 118}},
    {"Tray3", {.DocumentFlag = 1, .PaperSource = 3}, {101, 133, 119}},
    {"Tray4", {.DocumentFlag = 1, .PaperSource = 4}, {101, 133, 120}},
    {"LargeCapacitySource", {.DocumentFlag = 1, .PaperSource = 10}, {101, 133, 138}},
    {"ManualSource", {.DocumentFlag = 1, .PaperSource = 64}, {101, 133, 121}},
    {"UnknownSource", {.DocumentFlag = 1, .PaperSource = 5}, {101, 133}},
    {"BodyTray", OutputTray(0, 0, 1), WithUnit(0, {139})},
    {"UnitTray", OutputTray(2, 0, 3), WithUnit(2, {140})},
    {"Elevator", OutputTray(1, 0, 10), WithUnit(1, {141})},
    {"ElevatorOfSaddleFinisher", OutputTray(3, 0, 10), WithUnit(3, {142})},
    {"Fold", OutputTray(3, 0, 11), WithUnit(3, {143})},
    {"NoSimpleTray2", OutputTray(2, 0, 2), WithUnit(2, {})},
    {"NoSimpleBin", OutputTray(1, 0, 14), WithUnit(1, {})},
    {"ClassBit2IsNoFinisherClass", OutputTray(1, 4, 1), WithUnit(1, {139})},
    {"FinisherTray1", OutputTray(6, 1, 1), WithUnit(6, {145})},
    {"FinisherTray1Option4", OutputTray(4, 1, 1), WithUnit(4, {156})},
    {"FinisherTray1Option5", OutputTray(5, 1, 1), WithUnit(5, {156})},
    {"FinisherTray1ClassBit1", OutputTray(1, 2, 1), WithUnit(1, {145})},
    {"FinisherTray2", OutputTray(6, 1, 2), WithUnit(6, {157})},
    {"FinisherTray2Option5", OutputTray(5, 1, 2), WithUnit(5, {146})},
    {"FinisherTray2Option7", OutputTray(7, 1, 2), WithUnit(7, {146})},
    {"FinisherTray2Option9", OutputTray(9, 1, 2), WithUnit(9, {146})},
    {"FinisherTray2_6", OutputTray(8, 1, 13), WithUnit(8, {157})},
    {"FinisherTray2_6Option7", OutputTray(7, 1, 13), WithUnit(7, {146})},
    {"FinisherTray3", OutputTray(5, 1, 3), WithUnit(5, {157})},
    {"FinisherFold", OutputTray(8, 1, 11), WithUnit(8, {158})},
    {"FinisherTray1_5", OutputTray(4, 3, 12), WithUnit(4, {144})},
    {"FinisherBin1", OutputTray(6, 1, 14), WithUnit(6, {147})},
    {"FinisherBin2", OutputTray(6, 1, 15), WithUnit(6, {148})},
    {"FinisherBin3", OutputTray(6, 1, 16), WithUnit(6, {149})},
    {"FinisherBin4", OutputTray(6, 1, 17), WithUnit(6, {150})},
    {"NoFinisherElevator", OutputTray(6, 1, 10), WithUnit(6, {})},
    {"NoFinisherBin5", OutputTray(6, 1, 18), WithUnit(6, {})},
};

class PrinterLayersTest : public PrinterPictureTest,
                          public ::testing::WithParamInterface<LayerCase> {};

// Draw's result is not checked here; the test only reads the journal, which Draw clears first.
TEST_P(PrinterLayersTest, DrawsTheLayersOfTheBlockInOrder) {
    const LayerCase& c = GetParam();
    Draw(qdtest::kPanelInset, c.block);
    // ElementsAreArray checks both count and order, so an extra layer or two layers swapped will
    // fail.
    EXPECT_THAT(LayerIds(), ElementsAreArray(c.layers));
}

// Each case name becomes part of the test name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Blocks, PrinterLayersTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

} // namespace
