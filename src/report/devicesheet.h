// The outlet devices sheet: after the design sheet of a multi-stage outlet, each device with its
// discharge at each event's peak stage, the device that governs each event, and the outlet's
// rating curve below them.
#pragma once

#include "report/designsheet.h"

namespace velmora {

// Whether the sheet follows the design sheet: the check's outlet is a multi-stage outlet.
bool hasDeviceSheet(const DesignSheet& sheet);

// Draws the sheet's frame and table, 700 x kDesignSheetHeight pixels, its top edge at y = `top`;
// the rating curve goes in deviceSheetChartArea().
void drawDeviceSheet(Canvas& canvas, const ResultsRun& run, const DesignSheet& sheet,
                     const FormatSettings& settings, int top = 0);

// Where the rating curve stands on the sheet, below the table; none when the table leaves too
// little room for it.
std::optional<SheetArea> deviceSheetChartArea(const DesignSheet& sheet);

} // namespace velmora
