// The outlet's rating curve as points: stage against discharge, of each device and of the whole
// outlet, over a stage range that shows the outlet at work. Standard library only.
#pragma once

#include "engine/outlet.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct StageRange {
    double low = 0;  // ft
    double high = 0; // ft
};

// The outlet's discharge at `points` stages evenly from range.low to range.high, and at the
// crest, invert and crown of each device within it, in rising order.
struct RatingCurve {
    std::vector<double> stages;                   // ft
    std::vector<std::vector<double>> deviceFlows; // cfs, [device][stage]
    std::vector<double> total;                    // cfs
};

RatingCurve ratingCurve(const Outlet& outlet, StageRange range, int points);

// From the lower of the permanent pool and the lowest control up past the higher of the highest
// control and `highestStage` (by a tenth of the span between the lowest and the highest control,
// at least half a foot); a margin of 3 % of the range below and above.
StageRange ratingRange(const Outlet& outlet, double permanentPool,
                       std::optional<double> highestStage = std::nullopt);

} // namespace velmora
