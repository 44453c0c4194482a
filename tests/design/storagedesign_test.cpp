// The design check and the sizing of a pond whose storage is a table or a basin.
#include "design/designcheck.h"
#include "design/sizing.h"
#include "engine/storagetext.h"

#include "designfixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace velmora {
namespace {

using testing::retailPond;
using testing::runOf;

MainWindowControls retailWith(const PondStorageText& storage) {
    MainWindowControls c = retailPond();
    c.pondStorage = storage;
    return c;
}

// A table that ends a foot above the pool, below the larger events' peaks.
PondStorageText shortContours() {
    PondStorageText s = testing::retailContours();
    s.rows.resize(3); // 23, 24 and 25 ft
    return s;
}

std::vector<DesignWarning> aboveStorage(const DesignCheck& check) {
    std::vector<DesignWarning> found;
    for (const DesignWarning& w : check.warnings)
        if (w.code == WarningCode::AboveStorageTable)
            found.push_back(w);
    return found;
}

// One warning per event that rises above the table's last row, on the rows and on sub-steps,
// pointing at that row; none for a table that holds every event.
TEST(AboveStorageTableWarning, OnePerEventThatRisesAboveTheTable) {
    const ResultsRun run = runOf(retailWith(shortContours()), testing::smoothDayStorm());
    for (const std::optional<double> maxStep : {std::optional<double>(), std::optional(5.0)}) {
        const DesignCheck check = checkDesign(run, maxStep, cLocaleSettings());
        const std::vector<DesignWarning> found = aboveStorage(check);
        std::vector<int> rising;
        for (int p = 0; p < kReturnPeriodCount; ++p) {
            const auto rows = check.routed.routing.event(p);
            if (std::any_of(rows.begin(), rows.end(),
                            [](const RoutingRow& row) { return row.stage2 > 25.0; }))
                rising.push_back(p);
        }
        ASSERT_FALSE(rising.empty());
        ASSERT_EQ(found.size(), rising.size());
        EXPECT_EQ(found.back().message, "the pond rises above its storage table's top (25.00 ft) "
                                        "in the 100-year event; extend the table");
        EXPECT_TRUE(found.back().atStorageTop);
        EXPECT_FALSE(found.back().rainfallRow);
    }
    EXPECT_STREQ(warningCodeName(WarningCode::AboveStorageTable), "stage-above-storage");

    const ResultsRun held = runOf(retailWith(testing::retailContours()), testing::smoothDayStorm());
    EXPECT_TRUE(aboveStorage(checkDesign(held, std::nullopt, cLocaleSettings())).empty());
    const ResultsRun basin = runOf(retailWith(testing::retailBasin()), testing::smoothDayStorm());
    EXPECT_TRUE(aboveStorage(checkDesign(basin, std::nullopt, cLocaleSettings())).empty());
}

struct PlanCase {
    const char* name;
    PondStorageText storage;
};

class PlanSizing : public ::testing::TestWithParam<PlanCase> {};

// The plan factor found is the smallest on the search's grid that keeps every peak stage at
// or below the target: one step less misses it.
TEST_P(PlanSizing, FindsTheSmallestPlanFactorThatMeetsAStage) {
    const ResultsRun run = runOf(retailWith(GetParam().storage), testing::smoothDayStorm());
    SizingRequest request;
    request.value = SizedValue::PondArea;
    request.target = {SizingTarget::Kind::PeakStage, 25.6};
    ASSERT_TRUE(scalesStoragePlan(run.inputs, request.value));
    EXPECT_EQ(sizedValueOf(run.inputs, run.stageDischarge, request), 1.0);
    const SizingResult result =
        sizeDesign(run.inputs, testing::smoothDayStorm(), request, cLocaleSettings());
    ASSERT_TRUE(result.value);
    const auto runWith = [&](double factor) {
        return performResultsRun(withSizedValue(run.inputs, request.value, factor),
                                 testing::smoothDayStorm(), cLocaleSettings());
    };
    EXPECT_TRUE(meetsTarget(runWith(*result.value), request));
    EXPECT_FALSE(meetsTarget(runWith(*result.value - kPondAreaRange.step), request));
    EXPECT_GT(*result.value, 1.0); // the pond as it is rises above 25.6 ft
}

INSTANTIATE_TEST_SUITE_P(Storages, PlanSizing,
                         ::testing::Values(PlanCase{"Contours", testing::retailContours()},
                                           PlanCase{"Volumes", testing::retailVolumes()},
                                           PlanCase{"Basin", testing::retailBasin()}),
                         [](const ::testing::TestParamInfo<PlanCase>& info) {
                             return std::string(info.param.name);
                         });

// Every area or volume by the factor, a basin's sides by its square root keeping their ratio,
// each to six significant digits; the elevations as they were.
TEST(PlanSizing, ScalesThePlanByOneFactor) {
    const FormatSettings c = cLocaleSettings();
    const StorageDefinition contours = readPondStorage(testing::retailContours(), c).definition;
    const StorageDefinition scaled = scaledPlan(contours, 1.237);
    for (std::size_t i = 0; i < contours.rows.size(); ++i) {
        EXPECT_EQ(scaled.rows[i].elevation, contours.rows[i].elevation);
        EXPECT_NEAR(scaled.rows[i].value, contours.rows[i].value * 1.237, 5e-6);
    }
    EXPECT_EQ(scaled.rows[0].value, 1.05145); // 0.85 x 1.237 = 1.051450
    const StorageDefinition basin =
        scaledPlan(readPondStorage(testing::retailBasin(), c).definition, 1.44);
    EXPECT_EQ(basin.length, 300.0);
    EXPECT_EQ(basin.width, 192.0);
    EXPECT_EQ(basin.sideSlope, 3.0);
    EXPECT_EQ(basin.bottomElev, 20.0);

    // The texts scale to the same numbers, in the user's format.
    const FormatSettings german{',', "dd.MM.yyyy"};
    PondStorageText text = testing::retailContours();
    for (StorageRowText& row : text.rows)
        std::replace(row.value.begin(), row.value.end(), '.', ',');
    const PondStorageText scaledText = scaledPlanText(text, 1.237, german);
    EXPECT_EQ(scaledText.rows[0].value, "1,05145");
    EXPECT_EQ(scaledText.rows[0].elevation, "23");
    EXPECT_EQ(readPondStorage(scaledText, german).definition, scaled);
}

} // namespace
} // namespace velmora
