#include "design/designcheck.h"

#include "designfixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
namespace {

using ::testing::ElementsAreArray;
using testing::retailPond;
using testing::runOf;

std::vector<WarningCode> codesOf(const std::vector<DesignWarning>& warnings) {
    std::vector<WarningCode> codes;
    for (const DesignWarning& warning : warnings)
        codes.push_back(warning.code);
    return codes;
}

struct WarningCase {
    const char* name;
    void (*project)(MainWindowControls&, CapturedTables&);
    std::vector<WarningCode> codes; // every warning, in order
    std::string firstMessage;
    std::optional<int> firstRow;
};

class DesignWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(DesignWarnings, PointAtTheCauseWithoutFailingTheRun) {
    MainWindowControls controls = retailPond();
    CapturedTables captured = testing::smoothDayStorm();
    GetParam().project(controls, captured);
    const DesignCheck check =
        checkDesign(runOf(controls, captured), std::nullopt, cLocaleSettings());
    EXPECT_THAT(codesOf(check.warnings), ElementsAreArray(GetParam().codes));
    if (check.warnings.empty())
        return;
    EXPECT_EQ(check.warnings.front().message, GetParam().firstMessage);
    EXPECT_EQ(check.warnings.front().rainfallRow, GetParam().firstRow);
}

constexpr auto kPeak = WarningCode::PeakOnLastRow;
constexpr auto kClamped = WarningCode::StorageClamped;
constexpr auto kContinuity = WarningCode::ContinuityError;
constexpr auto kAbove = WarningCode::AboveStageTable;

StageDischargeTable ratingTable(const std::vector<std::pair<double, double>>& pairs) {
    StageDischargeTable table;
    table.pairCount = static_cast<int>(pairs.size());
    for (const auto& [stage, discharge] : pairs) {
        table.stages.push_back(stage);
        table.discharges.push_back(discharge);
    }
    return table;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignWarnings,
    ::testing::Values(
        WarningCase{"SmoothStormThroughAWeirIsClean",
                    [](MainWindowControls&, CapturedTables&) {},
                    {},
                    "",
                    std::nullopt},
        WarningCase{"DurationOutOfOrder",
                    [](MainWindowControls&, CapturedTables& t) { t.rainfall.durations[3] = 1.25; },
                    {WarningCode::DurationOrder},
                    "rainfall row 4: duration 1.25 hr comes before row 3's 1.5 hr, a step of "
                    "-15.0 min",
                    3},
        WarningCase{"RepeatedDuration",
                    [](MainWindowControls&, CapturedTables& t) { t.rainfall.durations[1] = 0.5; },
                    {WarningCode::DurationOrder},
                    "rainfall row 2: duration 0.5 hr repeats row 1's 0.5 hr, a step of 0.0 min",
                    1},
        WarningCase{"FirstDurationAtTheStart",
                    [](MainWindowControls&, CapturedTables& t) { t.rainfall.durations[0] = 0; },
                    {WarningCode::DurationOrder},
                    "rainfall row 1: duration 0 hr repeats the storm's start at 0 hr, a step of "
                    "0.0 min",
                    0},
        WarningCase{"DepthFallsInTwoColumns",
                    [](MainWindowControls&, CapturedTables& t) {
                        t.rainfall.depths[rp10Year][20] = t.rainfall.depths[rp10Year][19] - 0.25;
                        t.rainfall.depths[rp100Year][20] = t.rainfall.depths[rp100Year][19] - 0.5;
                    },
                    // The lowered 10-year depth lies below the 5-year depth of its row too.
                    {WarningCode::DepthDecrease, WarningCode::DepthOrderAcrossEvents},
                    "rainfall row 21: the cumulative depth falls (10-year by 0.250 in, 100-year "
                    "by 0.500 in), so the step's rain is negative",
                    20},
        WarningCase{"CrestBelowThePool",
                    [](MainWindowControls& c, CapturedTables&) { c.EditWCEl = "23.75"; },
                    // The outlet then draws on the pool itself: in every event steps remove more
                    // than the pond holds, and all but the 100-year event miss the balance by
                    // over 1 %.
                    {WarningCode::ControlBelowPool, kClamped, kContinuity, kClamped, kContinuity,
                     kClamped, kContinuity, kClamped, kContinuity, kClamped},
                    "the weir crest (23.75 ft) lies below the permanent pool (24 ft): the outlet "
                    "flows even when the pond stores nothing",
                    std::nullopt},
        WarningCase{"InvertBelowThePool",
                    [](MainWindowControls& c, CapturedTables&) {
                        c.ComboBoxSelDischMethd = 1;
                        c.EditWCEl = "23";
                    },
                    {WarningCode::ControlBelowPool, kClamped, kContinuity, kClamped, kContinuity,
                     kClamped, kContinuity, kClamped, kContinuity, kClamped, kContinuity},
                    "the orifice invert (23 ft) lies below the permanent pool (24 ft): the "
                    "outlet flows even when the pond stores nothing",
                    std::nullopt},
        WarningCase{"StormEndsStillRising",
                    [](MainWindowControls&, CapturedTables& t) {
                        t = testing::rainfallOf({0.25, 0.5}, {1, 2});
                    },
                    {kPeak, kPeak, kPeak, kPeak, kPeak},
                    "5-year event: the peak stage (25.11 ft) is reached on the last step, row 2 "
                    "(0.5 hr): the storm may be too short to show the true peak",
                    1},
        // Two inches of percolation an hour empty the pond in the storm's long later rows:
        // the storage is held at 0 there, and the balance misses by what they removed.
        WarningCase{"PercolationDrainsThePond",
                    [](MainWindowControls& c, CapturedTables& t) {
                        c.EditRPerm = "2";
                        t = testing::rainfallOf({1, 6, 24}, {2, 3, 4});
                    },
                    {kClamped, kContinuity, kClamped, kContinuity, kClamped, kContinuity, kClamped,
                     kContinuity, kClamped, kContinuity},
                    "5-year event: 2 steps remove more water than the pond holds, first row 2 "
                    "(6 hr); the storage is held at 0 and the 3.1355 ac-ft removed beyond it is "
                    "the continuity error",
                    1},
        // A rating table that stops below the larger events' peaks: above its last stage the
        // outlet gives nothing, so those events rise to the storm's end, and each is told why.
        WarningCase{"StageAboveTheRatingTable",
                    [](MainWindowControls& c, CapturedTables& t) {
                        c.ComboBoxSelDischMethd = 3;
                        t.stageDischarge = ratingTable({{24.5, 0}, {25, 2}, {25.5, 6}, {26, 12}});
                    },
                    {kPeak, kAbove, kPeak, kAbove},
                    "50-year event: the peak stage (27.78 ft) is reached on the last step, row 48 "
                    "(24 hr): the storm may be too short to show the true peak",
                    47},
        WarningCase{"StageWithinTheRatingTableIsClean",
                    [](MainWindowControls& c, CapturedTables& t) {
                        c.ComboBoxSelDischMethd = 3;
                        t.stageDischarge = ratingTable({{24.5, 0}, {25, 2}, {25.5, 6}, {27, 30}});
                    },
                    {},
                    "",
                    std::nullopt}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

// The warning names the highest stage reached, the table's top and the step that first rose
// above it, on the table's rows and on sub-steps alike.
TEST(AboveStageTableWarning, NamesTheStageTheTableTopAndTheFirstStep) {
    MainWindowControls controls = retailPond();
    controls.ComboBoxSelDischMethd = 3;
    CapturedTables captured = testing::smoothDayStorm();
    captured.stageDischarge = ratingTable({{24.5, 0}, {25, 2}, {25.5, 6}, {26, 12}});
    const struct {
        std::optional<double> maxStepMinutes;
        const char* message;
        int row;
    } cases[] = {
        {std::nullopt,
         "50-year event: the stage rises to 27.78 ft, above the stage-discharge table's highest "
         "stage (26 ft), first row 26 (13 hr): the table gives no discharge there, so the "
         "outflow is understated; extend the table",
         25},
        {10.0,
         "50-year event: the stage rises to 27.86 ft, above the stage-discharge table's highest "
         "stage (26 ft), first sub-step 76 of row 26 (12.667 hr): the table gives no discharge "
         "there, so the outflow is understated; extend the table",
         25},
    };
    for (const auto& c : cases) {
        const DesignCheck check =
            checkDesign(runOf(controls, captured), c.maxStepMinutes, cLocaleSettings());
        const auto above =
            std::find_if(check.warnings.begin(), check.warnings.end(), [](const DesignWarning& w) {
                return w.code == WarningCode::AboveStageTable;
            });
        ASSERT_NE(above, check.warnings.end());
        EXPECT_EQ(above->message, c.message);
        EXPECT_EQ(above->rainfallRow, c.row);
    }
}

// The table's warnings of that code, their numbers written under `settings`.
std::vector<DesignWarning> depthOrderWarnings(const CapturedTables& captured,
                                              const FormatSettings& settings) {
    std::vector<DesignWarning> found;
    for (DesignWarning& w : inputWarnings(runOf(retailPond(), captured), settings))
        if (w.code == WarningCode::DepthOrderAcrossEvents)
            found.push_back(std::move(w));
    return found;
}

// The starting table's 10-year depths lie below its 5-year depths from 3 hours on (row 8), and
// its 50-year depths below its 25-year depths at 12 and 24 hours: one warning for the table,
// naming its first row, its two events and how many rows there are in all.
TEST(DepthOrderAcrossEventsWarning, OneForTheTableNamingItsFirstRowAndEvents) {
    const std::vector<DesignWarning> point =
        depthOrderWarnings(testing::startingRainfallTable(), cLocaleSettings());
    ASSERT_EQ(point.size(), 1u);
    EXPECT_EQ(point.front().message,
              "rainfall row 8: the 10-year depth (3.696 in) is less than the 5-year depth (3.8 "
              "in), so the rarer storm brings less rain; 6 rows in all give a rarer storm less "
              "rain");
    EXPECT_EQ(point.front().rainfallRow, 7);
    EXPECT_FALSE(point.front().atControlElevation);

    const std::vector<DesignWarning> comma =
        depthOrderWarnings(testing::startingRainfallTable(), FormatSettings{',', "dd.MM.yyyy"});
    ASSERT_EQ(comma.size(), 1u);
    EXPECT_THAT(comma.front().message, ::testing::HasSubstr("(3,696 in)"));
}

// The event named beside the rarer one is the shorter event with the most rain in that row;
// a table whose depths rise with the return period in every row has no such warning.
TEST(DepthOrderAcrossEventsWarning, NamesTheWettestShorterEvent) {
    CapturedTables captured = testing::rainfallOf({1, 6, 24}, {2, 3, 4});
    EXPECT_TRUE(depthOrderWarnings(captured, cLocaleSettings()).empty());

    captured.rainfall.depths[rp100Year][1] = 4.4; // below the 25-year 4.5 and the 50-year 5.25
    const std::vector<DesignWarning> found = depthOrderWarnings(captured, cLocaleSettings());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().message,
              "rainfall row 2: the 100-year depth (4.4 in) is less than the 50-year depth (5.25 "
              "in), so the rarer storm brings less rain");
    EXPECT_EQ(found.front().rainfallRow, 1);
}

TEST(DesignWarningCodes, NameEveryCode) {
    const std::vector<std::string> names{warningCodeName(WarningCode::DurationOrder),
                                         warningCodeName(WarningCode::DepthDecrease),
                                         warningCodeName(WarningCode::ControlBelowPool),
                                         warningCodeName(WarningCode::PeakOnLastRow),
                                         warningCodeName(WarningCode::StorageClamped),
                                         warningCodeName(WarningCode::ContinuityError),
                                         warningCodeName(WarningCode::AboveStageTable),
                                         warningCodeName(WarningCode::DepthOrderAcrossEvents)};
    EXPECT_EQ(names,
              (std::vector<std::string>{"duration-order", "depth-decrease", "control-below-pool",
                                        "peak-on-last-row", "storage-clamped", "continuity-error",
                                        "stage-above-table", "depth-order-across-events"}));
}

} // namespace
} // namespace velmora
