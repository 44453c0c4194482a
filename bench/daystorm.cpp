#include "daystorm.h"

#include "projectfile/projectfile.h"

#include <chrono>
#include <string>

#include <unistd.h>

namespace velmora::bench {

namespace {

constexpr double kHoursPerDay = 24.0;      // h
constexpr double kRainfallSpreadHours = 2; // h: the cumulative curve's half-depth time

// The example's retail site and weir with a smooth day-long storm of `rows` equal steps.
ProjectValues dayStormProject(int rows) {
    ProjectValues values;
    values.description = "Benchmark pond, one-minute storm";
    values.date = Date{std::chrono::year{2026}, std::chrono::December, std::chrono::day{11}};
    values.projectNumber = "B-1440";
    values.intensityMethod = 0;
    values.userIntensities = {4.1, 4.6, 5.4, 6.0, 6.6};
    const RainfallTable table = dayStormTable(rows);
    for (int k = 0; k < rows; ++k) {
        const auto row = static_cast<std::size_t>(k);
        values.rainfallRows.push_back({table.durations[row], table.depths[0][row],
                                       table.depths[1][row], table.depths[2][row],
                                       table.depths[3][row], table.depths[4][row]});
    }
    values.siteValues = {12.5, 12.5, 0.25, 0.65, 45, 1.2, 24, 0.1};
    values.dischargeMethod = 0;
    values.outletValues = {24.5, 3.33, 2, 18}; // crest ft, coefficient, end contractions, in
    return values;
}

} // namespace

RainfallTable dayStormTable(int rows) {
    RainfallTable table;
    table.rowCount = rows;
    for (int k = 0; k < rows; ++k) {
        const double t = kHoursPerDay * (k + 1) / rows;
        table.durations.push_back(t);
        for (std::size_t p = 0; p < kReturnPeriodCount; ++p)
            table.depths[p].push_back((4.0 + static_cast<double>(p)) * t /
                                      (t + kRainfallSpreadHours));
    }
    return table;
}

DayStormFile::DayStormFile()
    : path_(std::filesystem::temp_directory_path() /
            ("velmora-bench-day-" + std::to_string(getpid()) + ".vlm")) {
    writeProjectFile(path_, dayStormProject(kDayMinutes), FormatSettings{});
}

DayStormFile::~DayStormFile() {
    std::filesystem::remove(path_);
}

} // namespace velmora::bench
