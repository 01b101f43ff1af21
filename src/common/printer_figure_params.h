// The block that tells the printer picture which options to draw. The property pages fill it
// on the stack and pass its address to QDDEVPRC's DrawPrinterView, which only reads it during
// the call. 11 bytes, packed, multi-byte fields little-endian.
#pragma once

#include <windef.h>

#include <cstddef>

#pragma pack(push, 1)

struct PrinterFigureParams {
    BYTE DocumentFlag; // 1: built for a document page (PaperSource and OutputTray are drawn)
    WORD MemorySize;   // installed memory in MB (0, 128, 192, 256, ... 1024)
    BYTE HardDisk;     // 1 installed, 0 not
    BYTE Model;        // 1: the printer-only body, others the body with the scanner unit
    BYTE InputOption;  // 0 none, 1 one-tray cabinet, 2 two-tray cabinet, 3 large-capacity unit
    BYTE OutputOption; // derived output-unit code; the picture draws 1 to 9
    BYTE OutTrayClass; // bit 0 or bit 1 set: the finisher set of output-tray highlights
    BYTE DuplexUnit;   // 1 installed, 0 not
    BYTE PaperSource;  // 0 none, 1 to 4 trays 1 to 4, 10 large-capacity unit, 64 manual tray
    BYTE OutputTray;   // 0 none, 1 to 3, 10 elevator, 11 fold, 12, 13, 14 to 17 mail bins
};

#pragma pack(pop)

static_assert(sizeof(PrinterFigureParams) == 11);
static_assert(offsetof(PrinterFigureParams, MemorySize) == 1);
static_assert(offsetof(PrinterFigureParams, HardDisk) == 3);
static_assert(offsetof(PrinterFigureParams, Model) == 4);
static_assert(offsetof(PrinterFigureParams, InputOption) == 5);
static_assert(offsetof(PrinterFigureParams, OutputOption) == 6);
static_assert(offsetof(PrinterFigureParams, OutTrayClass) == 7);
static_assert(offsetof(PrinterFigureParams, DuplexUnit) == 8);
static_assert(offsetof(PrinterFigureParams, PaperSource) == 9);
static_assert(offsetof(PrinterFigureParams, OutputTray) == 10);
