// The stage-storage chart of a pond: the stage against the storage above the permanent pool
// and against the water-surface area, the permanent pool marked (and the top of a storage
// table, and a peak stage when one is given). Drawn with the canvas's lines and texts, so the
// storage sheet and the storage window draw the same chart.
#pragma once

#include "engine/storagetypes.h"
#include "platform/canvas/canvas.h"
#include "platform/conversions.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct StorageCurvePoint {
    double stage = 0;   // ft
    double storage = 0; // ac-ft above the permanent pool (below it, less than 0)
    double area = 0;    // ac
};

struct StorageCurve {
    std::vector<StorageCurvePoint> points; // the stages rising
    double permPoolElev = 0;               // ft
    std::optional<double> tableTop;        // ft, the last row of a table
    std::optional<double> peakStage;       // ft, marked when given
    std::string peakLabel;                 // "100-year peak"
};

// The curve of a storage that storageProblems() finds sound (the prism of `pondArea` acres
// for the prism), from its bottom (a table's first row, a basin's bottom, the pool of a prism)
// to a little above the highest of its top, the pool and `highest` ft. Throws
// CalculationError for a storage that cannot be built.
StorageCurve storageCurve(const StorageDefinition& definition, double permPoolElev, double pondArea,
                          std::optional<double> highest = std::nullopt);

// Where the chart goes, in canvas pixels; its axes' labels lie inside.
struct ChartBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Draws the chart in the box, numbers in the format of `settings`.
void drawStorageChart(Canvas& canvas, const StorageCurve& curve, const ChartBox& box,
                      const FormatSettings& settings);

} // namespace velmora
