// How the pond gives its storage back: a prism draining through an orifice against the closed
// form of the orifice equation, the base at the outlet's lowest control, and the criteria.
#include "design/recovery.h"

#include "projects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace velmora {
namespace {

using testing::workedWeirPond;

constexpr double kSquareFeetPerAcre = 43560.0;
constexpr double kTwiceGravity = 64.4; // ft/s2
constexpr double kMinute = 1.0 / 60.0; // h

ResultsRun runOf(const MainWindowControls& controls, const CapturedTables& captured) {
    return performResultsRun(controls, captured, cLocaleSettings());
}

// One acre-foot in an hour into a one-acre pond whose 2-inch orifice sits on the pool: the pond
// still rises when the storm ends, then drains through the orifice alone.
MainWindowControls orificePond() {
    MainWindowControls c = workedWeirPond();
    c.ComboBoxSelDischMethd = 1;
    c.EditWCEl = "100";      // invert at the pool
    c.EditWeirLength = "2";  // in
    c.edtOrifCoef = "0.6";
    return c;
}

// The time (h) for a prism of `areaAcres` to fall from `from` to `to` (ft) through an orifice
// flowing full, heads over its centre: t = 2 A / (C a sqrt(2g)) (sqrt(h1) - sqrt(h2)).
double orificeDrainHours(double areaAcres, double diameterFeet, double coefficient, double centre,
                         double from, double to) {
    const double area = areaAcres * kSquareFeetPerAcre;
    const double opening = 3.141592653589793 * diameterFeet * diameterFeet / 4;
    return 2 * area / (coefficient * opening * std::sqrt(kTwiceGravity)) *
           (std::sqrt(from - centre) - std::sqrt(to - centre)) / 3600.0;
}

TEST(Recovery, HalfThePeakDrainsThroughAnOrificeAsItsClosedFormSays) {
    const ResultsRun run = runOf(orificePond(), testing::rainfallOf({1}, {3}));
    const auto events = recoveryOf(run);
    for (const EventRecovery& event : events) {
        SCOPED_TRACE(event.returnPeriod);
        EXPECT_EQ(event.baseStorage, 0.0); // the invert lies on the pool
        EXPECT_NEAR(event.peakHours, 1.0, 1e-9); // still rising when the storm ends
        const double peakStage = 100.0 + event.peakStorage; // one acre of pond
        const double halfStage = 100.0 + event.peakStorage / 2;
        ASSERT_TRUE(event.halfHours.has_value());
        const double expected =
            orificeDrainHours(1.0, 2.0 / 12, 0.6, 100.0 + 1.0 / 12, peakStage, halfStage);
        EXPECT_NEAR(*event.halfHours, expected, kMinute);
        ASSERT_TRUE(event.fullHours.has_value());
        EXPECT_GT(*event.fullHours, *event.halfHours);
        EXPECT_NEAR(event.drawdown.front().hours, kMinute, 1e-12);
        EXPECT_GE(event.drawdown.back().hours, event.peakHours + *event.fullHours - kMinute);
    }
}

TEST(Recovery, APondWhoseOutletNeverFlowsDoesNotRecover) {
    MainWindowControls c = workedWeirPond();
    c.EditWeirLength = "0"; // crest at 100.5, nothing flows over it
    const EventRecovery event = recoveryOf(runOf(c, testing::rainfallOf({1}, {3})))[0];
    EXPECT_DOUBLE_EQ(event.baseStorage, 0.5); // the crest's storage above the pool
    EXPECT_FALSE(event.halfHours.has_value());
    EXPECT_FALSE(event.fullHours.has_value());
    EXPECT_EQ(recoveryText(event, cLocaleSettings()), "does not recover within 30 days");
    EXPECT_NEAR(event.drawdown.back().hours, 1.0 + kRecoveryLimitHours, 1e-6);

    c.EditRPerm = "2"; // in/h through the bottom: the water above the crest goes that way
    const EventRecovery percolating = recoveryOf(runOf(c, testing::rainfallOf({1}, {3})))[0];
    ASSERT_TRUE(percolating.fullHours.has_value());
    EXPECT_EQ(recoveryText(percolating, FormatSettings{',', "d.M.yyyy"}).substr(0, 17),
              "recovers half in ");
}

TEST(Recovery, TheBaseOfAStageDischargeTable) {
    struct Case {
        const char* name;
        StageDischargeTable table;
        std::optional<double> control;
    };
    const Case cases[] = {
        {"LastDryStageBelowTheFirstWet", {4, {100, 101, 100.5, 102}, {0, 2, 0, 5}}, 100.5},
        {"FirstStageAlreadyFlows", {2, {100.2, 101}, {1, 2}}, 100.2},
        {"NeverFlows", {2, {100, 101}, {0, 0}}, std::nullopt},
    };
    for (const Case& c : cases) {
        MainWindowControls controls = workedWeirPond();
        controls.ComboBoxSelDischMethd = 3;
        CapturedTables captured = testing::rainfallOf({1}, {3});
        captured.stageDischarge = c.table;
        EXPECT_EQ(lowestControlElevation(runOf(controls, captured)), c.control) << c.name;
    }
}

TEST(Criteria, PassAndFailPerEvent) {
    EventRecovery recovery;
    recovery.halfHours = 10;
    recovery.fullHours = 40;
    EventRecovery never;
    struct Case {
        const char* name;
        DesignCriteria criteria;
        const EventRecovery* recovery;
        double peakStage;
        std::optional<bool> recoveryMet;
        std::optional<bool> freeboardMet;
    };
    const Case cases[] = {
        {"FullWithinItsHours", {48.0, RecoveryShare::Full, {}, {}}, &recovery, 26, true, {}},
        {"FullTooSlow", {24.0, RecoveryShare::Full, {}, {}}, &recovery, 26, false, {}},
        {"HalfInTime", {24.0, RecoveryShare::Half, {}, {}}, &recovery, 26, true, {}},
        {"NeverRecovers", {24.0, RecoveryShare::Half, {}, {}}, &never, 26, false, {}},
        {"FreeboardKept", {{}, RecoveryShare::Full, 27.0, 1.0}, &recovery, 26, {}, true},
        {"FreeboardLost", {{}, RecoveryShare::Full, 27.0, 1.0}, &recovery, 26.01, {}, false},
        {"BankWithoutFreeboard", {{}, RecoveryShare::Full, 27.0, {}}, &recovery, 26.5, {}, true},
    };
    for (const Case& c : cases) {
        const EventCriteria met = checkCriteria(c.criteria, *c.recovery, c.peakStage);
        EXPECT_EQ(met.recoveryMet, c.recoveryMet) << c.name;
        EXPECT_EQ(met.freeboardMet, c.freeboardMet) << c.name;
        EXPECT_EQ(met.met(), met.recoveryMet.value_or(true) && met.freeboardMet.value_or(true));
    }
}

} // namespace
} // namespace velmora
