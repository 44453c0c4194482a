// A results run through a multi-stage outlet of five devices against the same run through the
// single weir of the first method: the devices may cost at most twice the weir's run.
#include "daystorm.h"
#include "engine/capture.h"
#include "engine/resultsrun.h"
#include "projects.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velmora;

// The retail pond with some percolation through its 18-inch weir.
MainWindowControls singleWeir() {
    MainWindowControls c = testing::retailPond();
    c.EditRPerm = "0.1";
    return c;
}

// The same pond through five devices, one of each kind but the rectangular weir, and a
// tailwater that drowns the lowest.
MainWindowControls fiveDevices() {
    MainWindowControls c = singleWeir();
    c.ComboBoxSelDischMethd = static_cast<int>(DischargeMethod::MultiStageOutlet);
    c.outletDevices.tailwater = "24.3";
    c.outletDevices.devices = {
        testing::deviceRow("circular-orifice", {"24", "4", "0.6"}),
        testing::deviceRow("rectangular-orifice", {"24.5", "12", "4", "0.6"}),
        testing::deviceRow("vnotch-weir", {"24.8", "60", "2.5"}),
        testing::deviceRow("circular-riser", {"25.2", "24", "3.33", "0.6"}),
        testing::deviceRow("broad-weir", {"25.8", "240", "3"}),
    };
    return c;
}

void BM_OutletRun(benchmark::State& state, MainWindowControls (*controls)()) {
    const int n = static_cast<int>(state.range(0));
    CapturedTables captured;
    captured.rainfall = bench::dayStormTable(n);
    const MainWindowControls typed = controls();
    const FormatSettings settings;
    for (auto _ : state) {
        ResultsRun run = performResultsRun(typed, captured, settings);
        benchmark::DoNotOptimize(run.summary.maxStorage);
    }
    state.SetItemsProcessed(state.iterations() * n * kReturnPeriodCount);
}

} // namespace

BENCHMARK_CAPTURE(BM_OutletRun, singleWeir, &singleWeir)->Arg(1440)->Arg(17280);
BENCHMARK_CAPTURE(BM_OutletRun, fiveDevices, &fiveDevices)->Arg(1440)->Arg(17280);
