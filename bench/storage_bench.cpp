// A results run of a day in one-minute rows through each storage, against the same run through
// the prism of the main window's average area: the storage's share of a run's cost shows as the
// ratio of two measurements made side by side.
#include "daystorm.h"
#include "engine/capture.h"
#include "engine/resultsrun.h"
#include "projects.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

using namespace velmora;

constexpr int kDayRows = 1440;
constexpr int kTableRows = 50;

// A number as the storage window holds it under a point, whatever the process's locale.
std::string text(double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// Contours every 0.2 ft from 22 ft, the banks flaring out as a real pond's do.
PondStorageText fiftyContours(StorageMethod method) {
    PondStorageText s;
    s.type = StorageType::ElevationArea;
    s.method = method;
    for (int i = 0; i < kTableRows; ++i) {
        const double root = std::sqrt(0.8) + 0.012 * i;
        s.rows.push_back({text(22.0 + 0.2 * i), text(root * root)});
    }
    return s;
}

PondStorageText fiftyVolumes() {
    PondStorageText s;
    s.type = StorageType::ElevationVolume;
    double volume = 0;
    for (int i = 0; i < kTableRows; ++i) {
        s.rows.push_back({text(22.0 + 0.2 * i), text(volume)});
        volume += 0.2 * (0.8 + 0.02 * i);
    }
    return s;
}

void BM_StorageRun(benchmark::State& state, PondStorageText storage) {
    CapturedTables captured;
    captured.rainfall = bench::dayStormTable(kDayRows);
    MainWindowControls controls = testing::retailPond();
    controls.EditRPerm = "0.1";
    controls.pondStorage = std::move(storage);
    const FormatSettings settings;
    for (auto _ : state) {
        ResultsRun run = performResultsRun(controls, captured, settings);
        benchmark::DoNotOptimize(run.summary.maxStorage);
    }
    state.SetItemsProcessed(state.iterations() * kDayRows * kReturnPeriodCount);
}

} // namespace

BENCHMARK_CAPTURE(BM_StorageRun, prism, PondStorageText{});
BENCHMARK_CAPTURE(BM_StorageRun, contours50Conic, fiftyContours(StorageMethod::Conic));
BENCHMARK_CAPTURE(BM_StorageRun, contours50AverageEndArea,
                  fiftyContours(StorageMethod::AverageEndArea));
BENCHMARK_CAPTURE(BM_StorageRun, volumes50, fiftyVolumes());
BENCHMARK_CAPTURE(BM_StorageRun, basin, testing::retailBasin());
