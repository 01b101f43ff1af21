// What the job-stream writers read at an injection point: the device's state, its public
// DEVMODE and the private record behind it, with the record's values that an application's
// DEVMODE may carry out of range brought back into range.
#pragma once

#include "render_pdev.h"

#include "common/doc_settings.h"

#include <prcomoem.h>
#include <winddi.h>

struct JobContext {
    PDEVOBJ device;
    IPrintOemDriverPS* services;
    RenderPluginPdev* pdev;
    DocSettings* settings;
    DEVMODEW* devmode;
};

// The context of a device and the driver's services; false when the device lacks its state,
// its record or its DEVMODE.
bool JobContextOf(PDEVOBJ device, IPrintOemDriverPS* services, JobContext& context);

inline constexpr int32_t kDefaultResolution = 600;
inline constexpr int16_t kZoomMinimum = 25;
inline constexpr int16_t kZoomMaximum = 400;

// The record's resolutions in dots per inch; 600 where a record holds 0 or less, which would
// divide by zero in the printer.
int32_t ResolutionX(const DocSettings& settings);
int32_t ResolutionY(const DocSettings& settings);

// The record's zoom percentage within 25..400.
int32_t ZoomPercent(const DocSettings& settings);

// Papers whose printable area reaches closer to the edge (7-point margins, not 12).
bool IsWidePaper(int32_t paperId);
// The margin of a paper in points: 7 for a wide paper, else 12.
int32_t PaperMargin(int32_t paperId);

// True when the output size is the document's own (356 or 357).
bool IsDocumentSizeOutput(int32_t outputPaperId);

bool IsLandscape(const DEVMODEW& devmode);
