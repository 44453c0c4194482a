// Long tables, whole process: a rainfall table of 1,000, 10,000 and 100,000 rows read, routed
// and reported as a PDF of many sheets. The time and the peak memory must grow with the table,
// no faster.
#include "process.h"
#include "projectfile/projectfile.h"
#include "projects.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

namespace velmora {
namespace {

namespace fs = std::filesystem;

void BM_ReportOfALongTableWholeProcess(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const fs::path folder = fs::temp_directory_path() / ("velmora-scale-" + std::to_string(rows));
    fs::create_directories(folder);
    const fs::path project = folder / "long.vlm";
    writeProjectFile(project, testing::longStorm(rows), FormatSettings{});
    const fs::path pdf = folder / "long.pdf";
    long peak = 0;
    for (auto _ : state) {
        const bench::ProgramRun run = bench::runProgramMeasured(
            {VELMORA_CLI_PATH, "report", project.string(), "-o", pdf.string()});
        if (run.status != 0)
            state.SkipWithError("velmora-cli report did not exit with 0");
        peak = std::max(peak, run.peakKiloBytes);
    }
    state.counters["peak_kB"] = static_cast<double>(peak);
    state.counters["rows"] = rows;
    fs::remove_all(folder);
}

} // namespace
} // namespace velmora

BENCHMARK(velmora::BM_ReportOfALongTableWholeProcess)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
