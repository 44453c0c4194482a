// Projects for the design check's tests (projects.h), run through the engine as the command
// line runs them.
#pragma once

#include "engine/capture.h"
#include "engine/resultsrun.h"
#include "projects.h"

#include <array>
#include <vector>

namespace velmora::testing {

// The rainfall table the desktop program starts with: 13 rows to 24 hours, whose 10-year depths
// lie below its 5-year depths from 3 hours on and whose 50-year depths lie below its 25-year
// depths at 12 and 24 hours.
inline CapturedTables startingRainfallTable() {
    const std::vector<double> durations{0.0833, 0.25, 0.5, 0.667, 1, 1.5, 2, 3, 4, 6, 8, 12, 24};
    const std::array<std::vector<double>, kReturnPeriodCount> depths{{
        {0.6, 1.3, 2.1, 2.35, 2.6, 2.95, 3.3, 3.8, 4.03, 4.5, 4.83, 5.5, 6.5},
        {0.66, 1.478, 2.144, 2.7, 2.809, 3.164, 3.395, 3.696, 3.89, 4.147, 4.319, 4.552, 4.939},
        {0.72, 1.66, 2.7, 3.05, 3.4, 3.95, 4.5, 5, 5.5, 6, 6.33, 7, 8.5},
        {0.785, 1.849, 2.743, 3.414, 3.702, 4.254, 4.635, 5.159, 5.522, 6.029, 6.389, 6.902, 7.817},
        {0.85, 2.116, 3.183, 3.778, 4.373, 5.08, 5.593, 6.309, 6.821, 7.556, 8.091, 8.87, 10.31},
    }};
    CapturedTables captured;
    captured.rainfall.rowCount = static_cast<int>(durations.size());
    captured.rainfall.durations = durations;
    captured.rainfall.depths = depths;
    return captured;
}

inline ResultsRun runOf(const MainWindowControls& controls, const CapturedTables& captured) {
    return performResultsRun(controls, captured, cLocaleSettings());
}

} // namespace velmora::testing
