#include "engine/intensityattc.h"

#include "platform/conversions.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace velmora {

namespace {

constexpr double kMinutesPerHour = 60.0; // min per h

// Minutes to a tenth, as a message gives them: a 5-minute row held as 0.0833 h is 5.
std::string minutesText(double minutes) {
    return FloatToStr(std::round(minutes * 10.0) / 10.0, cLocaleSettings());
}

} // namespace

std::array<double, kReturnPeriodCount> intensitiesAtTc(const RainfallTable& table,
                                                       double tcMinutes) {
    if (!(tcMinutes > 0.0) || !std::isfinite(tcMinutes))
        throw IntensityAtTcError("The time of concentration must be above 0 minutes to read "
                                 "the intensities off the rainfall table");
    // The rows by duration, those of a positive duration only: log(duration) needs them.
    std::vector<std::size_t> rows;
    const auto count = static_cast<std::size_t>(std::max(table.rowCount, 0));
    for (std::size_t k = 0; k < count && k < table.durations.size(); ++k)
        if (table.durations[k] > 0.0 && std::isfinite(table.durations[k]))
            rows.push_back(k);
    std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
        return table.durations[a] < table.durations[b];
    });
    const double tc = tcMinutes / kMinutesPerHour; // h
    if (rows.empty() || tc < table.durations[rows.front()] || tc > table.durations[rows.back()])
        throw IntensityAtTcError(
            "The time of concentration, " + minutesText(tcMinutes) +
            " min, lies outside the rainfall table's durations" +
            (rows.empty()
                 ? std::string()
                 : " (" + minutesText(table.durations[rows.front()] * kMinutesPerHour) + " to " +
                       minutesText(table.durations[rows.back()] * kMinutesPerHour) + " min)"));
    const auto above = std::find_if(rows.begin(), rows.end(),
                                    [&](std::size_t k) { return table.durations[k] >= tc; });
    const std::size_t upper = *above;
    const std::size_t lower = above == rows.begin() ? upper : *std::prev(above);

    std::array<double, kReturnPeriodCount> intensities{};
    for (std::size_t p = 0; p < intensities.size(); ++p) {
        const std::vector<double>& depths = table.depths[p];
        double depth = depths[upper];
        if (table.durations[upper] != tc) {
            const double d1 = table.durations[lower];
            const double d2 = table.durations[upper];
            const double p1 = depths[lower];
            const double p2 = depths[upper];
            if (!(p1 > 0.0) || !(p2 > 0.0))
                throw IntensityAtTcError(
                    "The " + std::to_string(kReturnPeriodYears[p]) +
                    "-year depths of the rows around the time of concentration must be above 0");
            const double t = (std::log(tc) - std::log(d1)) / (std::log(d2) - std::log(d1));
            depth = std::exp(std::log(p1) + t * (std::log(p2) - std::log(p1)));
        }
        intensities[p] = depth / tc;
    }
    return intensities;
}

} // namespace velmora
