// The sheet of the recovery and the permit criteria, after the design sheet of a project that
// sets criteria: per event the time the pond takes to give back half and all of its storage,
// each criterion met or not, and the drawdown of every event, storm and recovery.
#pragma once

#include "design/designcheck.h"
#include "engine/resultsrun.h"
#include "platform/canvas/canvas.h"
#include "platform/conversions.h"

namespace velmora {

// The drawdown chart fills this area of the sheet (pixels from its top-left corner).
inline constexpr int kDrawdownLeft = 60;
inline constexpr int kDrawdownTop = 250;
inline constexpr int kDrawdownRight = 680;
inline constexpr int kDrawdownBottom = 495;

// Draws the sheet, 700 x kDesignSheetHeight pixels, its top edge at y = `top` of the canvas.
void drawRecoverySheet(Canvas& canvas, const ResultsRun& run, const DesignCheck& check,
                       const FormatSettings& settings, int top = 0);

} // namespace velmora
