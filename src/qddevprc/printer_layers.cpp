/*
 * Chooses the printer picture's bitmap layers from the figure block and draws them at the
 * rectangle's centre. Each helper maps one block byte to a resource id, where 0 means no layer.
 * PrinterLayerIds passes every id through AddLayer, which drops the zeros, so the list holds only
 * layers that exist. DrawPrinterLayers blits the collected ids in list order at the same centre
 * point, so later layers land on top of earlier ones.
 */
#include "printer_layers.h"

#include "bitmap_blit.h"
#include "printer_picture_ids.h"

namespace {

WORD InputLayer(BYTE option) {
    switch (option) {
    case 1:
        return IDB_CABINET_ONE_TRAY;
    case 2:
        return IDB_CABINET_TWO_TRAYS;
    case 3:
        return IDB_CABINET_LARGE_CAPACITY;
    default:
        // Any input option other than 1 to 3, including 0, draws the stand.
        return IDB_STAND;
    }
}

// 0 when the option draws no output unit.
WORD OutputLayer(BYTE option) {
    static const WORD kFinisherVariants[] = {IDB_FINISHER_OPTION5, IDB_FINISHER_OPTION6,
                                             IDB_FINISHER_OPTION7, IDB_FINISHER_OPTION8,
                                             IDB_FINISHER_OPTION9};
    if (option == 1 || option == 2)
        return IDB_FINISHER;
    if (option == 3)
        return IDB_FINISHER_SADDLE;
    if (option == 4)
        return IDB_FINISHER_OPTION4;
    // Options 5 to 9 index the table from 0. Option 7 gives kFinisherVariants[2], which is
    // IDB_FINISHER_OPTION7.
    if (option >= 5 && option <= 9)
        return kFinisherVariants[option - 5];
    return 0;
}

WORD SourceHighlight(BYTE source) {
    if (source >= 1 && source <= 4)
        return WORD(IDB_SOURCE_TRAY1 + source - 1);
    if (source == 10)
        return IDB_SOURCE_LARGE_CAPACITY;
    if (source == 64)
        return IDB_SOURCE_MANUAL;
    return 0;
}

WORD FinisherTrayHighlight(BYTE tray, BYTE option) {
    switch (tray) {
    case 1:
        return option == 4 || option == 5 ? IDB_FIN_LONG_TRAY : IDB_FIN_MAIN_TRAY;
    case 2:
    case 13:
        // Trays 2 and 13 share this case. Finisher options 5, 7 and 9 have a unit tray there, and
        // the other options use the upper tray.
        return option == 5 || option == 7 || option == 9 ? IDB_FIN_UNIT_TRAY : IDB_FIN_UPPER_TRAY;
    case 3:
        return IDB_FIN_UPPER_TRAY;
    case 11:
        return IDB_FIN_FOLD;
    case 12:
        return IDB_FIN_TOP_TRAY;
    case 14:
    case 15:
    case 16:
    case 17:
        // Trays 14 to 17 map onto consecutive bin ids. Tray 16 gives 147 + 2 = 149, which is
        // IDB_FIN_BIN3.
        return WORD(IDB_FIN_BIN1 + tray - 14);
    default:
        return 0;
    }
}

WORD SimpleTrayHighlight(BYTE tray, BYTE option) {
    switch (tray) {
    case 1:
        return IDB_OUT_BODY_TRAY;
    case 3:
        return IDB_OUT_UNIT_TRAY;
    case 10:
        return option == 3 ? IDB_OUT_ELEVATOR_SADDLE : IDB_OUT_ELEVATOR;
    case 11:
        return IDB_OUT_FOLD;
    default:
        return 0;
    }
}

// Bit 0 or bit 1 of the out-tray class marks a finisher's set of output trays.
WORD OutputTrayHighlight(const PrinterFigureParams& block) {
    if (block.OutTrayClass & 0x03)
        return FinisherTrayHighlight(block.OutputTray, block.OutputOption);
    return SimpleTrayHighlight(block.OutputTray, block.OutputOption);
}

void AddLayer(PrinterLayers& layers, WORD id) {
    // Ids of 0 are skipped. Once kMostPrinterLayers ids are stored, further ids are dropped, so
    // the array is never written past its end.
    if (id != 0 && layers.count < kMostPrinterLayers)
        layers.ids[layers.count++] = id;
}

} // namespace

PrinterLayers PrinterLayerIds(const PrinterFigureParams& block) {
    PrinterLayers layers = {};
    AddLayer(layers, block.Model == 1 ? IDB_BODY_PRINTER : IDB_BODY_SCANNER);
    if (block.DuplexUnit != 0)
        AddLayer(layers, IDB_DUPLEX_UNIT);
    AddLayer(layers, InputLayer(block.InputOption));
    AddLayer(layers, OutputLayer(block.OutputOption));
    // Option 2 adds a second layer on top of the finisher that OutputLayer returned for it.
    if (block.OutputOption == 2)
        AddLayer(layers, IDB_OUTPUT_UNIT);
    // With DocumentFlag 0 the list ends here, before the paper-source and output-tray highlights.
    if (block.DocumentFlag == 0)
        return layers;
    AddLayer(layers, SourceHighlight(block.PaperSource));
    AddLayer(layers, OutputTrayHighlight(block));
    return layers;
}

void DrawPrinterLayers(HDC dc, const RECT& rectangle, const PrinterFigureParams& block) {
    int x = rectangle.left + (rectangle.right - rectangle.left) / 2;
    int y = rectangle.top + (rectangle.bottom - rectangle.top) / 2;
    PrinterLayers layers = PrinterLayerIds(block);
    for (int i = 0; i < layers.count; ++i)
        BlitBitmapCentered(dc, x, y, layers.ids[i]);
}
