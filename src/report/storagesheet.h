// The storage sheet: after the design sheet of a pond whose storage is a table or a basin, the
// storage as the run used it (the table's rows, or the basin's dimensions and its areas and
// storages foot by foot) and its stage-storage chart with the design event's peak.
#pragma once

#include "engine/resultsrun.h"
#include "platform/canvas/canvas.h"
#include "platform/conversions.h"

namespace velmora {

// Whether the run's storage has a sheet: any storage but the prism.
bool hasStorageSheet(const ResultsRun& run);

// Draws the sheet, 700 x kDesignSheetHeight pixels, its top edge at y = `top` of the canvas.
void drawStorageSheet(Canvas& canvas, const ResultsRun& run, const FormatSettings& settings,
                      int top = 0);

} // namespace velmora
