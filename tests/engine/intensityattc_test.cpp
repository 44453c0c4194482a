// The intensities at the time of concentration, read off the rainfall table on straight lines
// in log(duration) and log(depth).
#include "engine/intensityattc.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace velmora {
namespace {

using ::testing::HasSubstr;

// 15 minutes, 1 hour and 6 hours; each event's depths twice the one before's.
RainfallTable threeRows(std::vector<double> durations = {0.25, 1, 6}) {
    RainfallTable table;
    table.rowCount = 3;
    table.durations = std::move(durations);
    const double base[3] = {1.0, 2.0, 4.0};
    for (int p = 0; p < kReturnPeriodCount; ++p)
        for (double depth : base)
            table.depths[static_cast<std::size_t>(p)].push_back(depth * (1 + p));
    return table;
}

TEST(IntensityAtTc, InterpolatesInLogDurationAndLogDepth) {
    struct Case {
        double tcMinutes;
        double fiveYear; // in/h
    };
    // 30 min lies halfway between 15 and 60 min in log(duration): sqrt(1 x 2) in over 0.5 h.
    const Case cases[] = {{15, 4.0}, {30, 2 * std::sqrt(2.0)}, {60, 2.0}, {360, 4.0 / 6}};
    for (const Case& c : cases) {
        const auto i = intensitiesAtTc(threeRows(), c.tcMinutes);
        EXPECT_NEAR(i[0], c.fiveYear, 1e-12) << c.tcMinutes;
        EXPECT_NEAR(i[4], 5 * c.fiveYear, 1e-12) << c.tcMinutes;
    }
    // The table's order does not matter.
    RainfallTable shuffled = threeRows({6, 0.25, 1});
    for (auto& depths : shuffled.depths)
        depths = {depths[2], depths[0], depths[1]};
    EXPECT_NEAR(intensitiesAtTc(shuffled, 30)[0], 2 * std::sqrt(2.0), 1e-12);
}

TEST(IntensityAtTc, RefusesWhatTheTableCannotAnswer) {
    const auto messageOf = [](const RainfallTable& table, double tc) {
        try {
            intensitiesAtTc(table, tc);
        } catch (const IntensityAtTcError& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    EXPECT_THAT(messageOf(threeRows(), 10), HasSubstr("10 min, lies outside the rainfall "
                                                      "table's durations (15 to 360 min)"));
    EXPECT_THAT(messageOf(threeRows(), 400), HasSubstr("outside"));
    EXPECT_THAT(messageOf(threeRows(), 0), HasSubstr("above 0 minutes"));
    RainfallTable dry = threeRows();
    dry.depths[2][0] = 0;
    EXPECT_THAT(messageOf(dry, 30), HasSubstr("25-year depths of the rows around"));
    EXPECT_NEAR(intensitiesAtTc(dry, 60)[2], 6.0, 1e-12); // a row at Tc needs no logarithm
}

} // namespace
} // namespace velmora
