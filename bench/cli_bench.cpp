// `velmora-cli run` as a whole process, as the shell starts it: the example (13 rows) and a
// day in one-minute rows (1,440). The routing takes microseconds; what the user waits for is
// the program's start, which loads no Qt for the commands that draw nothing.
#include "daystorm.h"
#include "process.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

using velmora::bench::DayStormFile;

// 0: the example; 1: the day-long storm.
void BM_RunCommandWholeProcess(benchmark::State& state) {
    std::optional<DayStormFile> day;
    std::string project = std::string(VELMORA_EXAMPLES_DIR) + "/detention-pond.vlm";
    if (state.range(0) != 0) {
        day.emplace();
        project = day->path().string();
    }
    for (auto _ : state) {
        if (velmora::bench::runProgram({VELMORA_CLI_PATH, "run", project}) != 0)
            state.SkipWithError("velmora-cli run did not exit with 0");
    }
}

} // namespace

BENCHMARK(BM_RunCommandWholeProcess)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
