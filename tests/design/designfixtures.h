// Projects for the design check's tests (projects.h), run through the engine as the command
// line runs them.
#pragma once

#include "engine/capture.h"
#include "engine/resultsrun.h"
#include "projects.h"

namespace velmora::testing {

inline ResultsRun runOf(const MainWindowControls& controls, const CapturedTables& captured) {
    return performResultsRun(controls, captured, cLocaleSettings());
}

} // namespace velmora::testing
