#include "design/refinement.h"

#include "designfixtures.h"
#include "engine/basincalcs.h"
#include "engine/dischrate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using testing::retailPond;
using testing::runOf;

struct CountCase {
    const char* name;
    double stepHours;
    double maxStepMinutes;
    int parts;
};

class SubStepCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(SubStepCount, SplitsIntoEqualStepsOfAtMostTheLimit) {
    EXPECT_EQ(subStepCount(GetParam().stepHours, GetParam().maxStepMinutes), GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubStepCount,
    ::testing::Values(
        CountCase{"QuarterHourInFives", 0.25, 5, 3}, CountCase{"QuarterHourInSevens", 0.25, 7, 3},
        CountCase{"QuarterHourInOneStep", 0.25, 20, 1},
        CountCase{"RoundedTypedDurationGetsNoSliver", 0.25000000000000006, 5, 3},
        CountCase{"FiveMinutesTypedAsHours", 0.083, 1, 5}, CountCase{"DayInMinutes", 24, 1, 1440},
        CountCase{"HalfMinuteSteps", 0.25, 0.5, 30}, CountCase{"ZeroLengthIsNotSplit", 0, 1, 1},
        CountCase{"NegativeLengthIsNotSplit", -0.25, 1, 1}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

std::vector<double> field(std::span<const RoutingRow> rows, double RoutingRow::*member) {
    std::vector<double> values;
    for (const RoutingRow& row : rows)
        values.push_back(row.*member);
    return values;
}

double total(std::span<const RoutingRow> rows, double RoutingRow::*member) {
    const std::vector<double> values = field(rows, member);
    return std::accumulate(values.begin(), values.end(), 0.0);
}

TEST(Refinement, RowsShorterThanTheLimitKeepTheirValuesExactly) {
    const ResultsRun run = runOf(retailPond(), testing::smoothDayStorm());
    const RefinedRun refined = refinedRun(run, 30);
    ASSERT_EQ(refined.run.routing.rows.size(), run.routing.rows.size());
    for (std::size_t m = 0; m < run.routing.rows.size(); ++m) {
        const RoutingRow& a = run.routing.rows[m];
        const RoutingRow& b = refined.run.routing.rows[m];
        EXPECT_TRUE(a.duration == b.duration && a.rainfall == b.rainfall && a.deltaR == b.deltaR &&
                    a.inflowVol == b.inflowVol && a.stage1 == b.stage1 &&
                    a.discharge == b.discharge && a.cumVol == b.cumVol && a.stage2 == b.stage2 &&
                    a.outflow == b.outflow && a.volOut == b.volOut &&
                    a.infiltrationVol == b.infiltrationVol)
            << "row " << m;
    }
    std::vector<int> identity(48);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(refined.sourceRows, identity);
    EXPECT_EQ(refined.run.summary.peakStage, run.summary.peakStage);
}

// Two quarter hours with a repeated duration between them: three five-minute sub-steps each,
// the zero-length row left whole, and the cumulative depth interpolated in time.
TEST(Refinement, SplitsRowsEvenlyAndLeavesZeroLengthRowsWhole) {
    MainWindowControls controls = retailPond();
    controls.EditRPerm = "0.6";
    const ResultsRun run = runOf(controls, testing::rainfallOf({0.25, 0.25, 0.5}, {1.2, 1.2, 1.8}));
    const RefinedRun refined = refinedRun(run, 5);
    EXPECT_EQ(refined.sourceRows, (std::vector<int>{0, 0, 0, 1, 2, 2, 2}));
    const std::span<const RoutingRow> rows = refined.run.routing.event(rp5Year);
    ASSERT_EQ(rows.size(), 7u);
    const std::vector<double> durations{0.25 / 3,        0.5 / 3,        0.25, 0.25,
                                        0.25 + 0.25 / 3, 0.25 + 0.5 / 3, 0.5};
    const std::vector<double> depths{0.4, 0.8, 1.2, 1.2, 1.4, 1.6, 1.8};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "sub-step " << i);
        EXPECT_NEAR(rows[i].duration, durations[i], 1e-15);
        EXPECT_NEAR(rows[i].rainfall, depths[i], 1e-14);
        EXPECT_NEAR(rows[i].deltaT, i == 3 ? 0.0 : 0.25 / 3, 1e-15);
        EXPECT_NEAR(rows[i].deltaR, i < 3 ? 0.1 / 3 : i == 3 ? 0.0 : 0.05 / 3, 1e-15);
    }
    EXPECT_EQ(refined.run.rainfall.rowCount, 7);
    EXPECT_EQ(refined.run.rainfall.durations[6], 0.5);
    // The 100-year event's rain is twice the 5-year's and spread the same way.
    const std::span<const RoutingRow> hundred = refined.run.routing.event(rp100Year);
    EXPECT_NEAR(hundred[1].rainfall, 1.6, 1e-14);
    EXPECT_NEAR(total(hundred, &RoutingRow::inflowVol),
                total(run.routing.event(rp100Year), &RoutingRow::inflowVol), 1e-14);
    EXPECT_NEAR(total(rows, &RoutingRow::infiltrationVol),
                total(run.routing.event(rp5Year), &RoutingRow::infiltrationVol), 1e-15);
    EXPECT_EQ(refined.run.summary.peakStage, summarize(rows).peakStage);
}

TEST(Refinement, NegativeRainIsSpreadLikeAnyOther) {
    const ResultsRun run = runOf(retailPond(), testing::rainfallOf({0.5, 1.0}, {1.2, 0.6}));
    const RefinedRun refined = refinedRun(run, 10);
    const std::span<const RoutingRow> rows = refined.run.routing.event(rp5Year);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_NEAR(rows[3].deltaR, -0.05 / 3, 1e-15);
    EXPECT_NEAR(rows[4].rainfall, 0.8, 1e-14);
}

TEST(Refinement, RefusesLengthsThatAreNotPositiveAndStormsTooLongToSplit) {
    const ResultsRun run = runOf(retailPond(), testing::smoothDayStorm());
    for (double minutes : {0.0, -1.0, std::nan(""), HUGE_VAL})
        EXPECT_THROW(refinedRun(run, minutes), RefinementError) << minutes;
    try {
        refinedRun(run, 0.001);
        FAIL() << "1.44 million sub-steps are too many";
    } catch (const RefinementError& error) {
        EXPECT_STREQ(error.what(),
                     "Sub-steps of at most 0.001 min would split the storm into more than 200000 "
                     "steps");
    }
}

// The pond's storage equation solved on its own, as the oracle the sub-steps must agree
// with, in the stage: dh/dt = (I(t) - Q(h) - F(h)) / A(h), the stage held at the permanent
// pool when the pond runs dry; I(t) is each rainfall row's runoff spread evenly over the row,
// A(h) the water surface (ft2) of the storage function, F(h) the percolation over it. Classic
// fourth-order Runge-Kutta in one-second steps.
struct Peaks {
    double stage = 0;   // ft
    double outflow = 0; // cfs
};

constexpr double kOracleStepSeconds = 1.0;

// The water surface (ft2) at a stage (ft).
using StorageFunction = std::function<double(double)>;

StorageFunction prismOf(const ResultsRun& run) {
    const double squareFeet = run.inputs.pondArea * kSquareFeetPerAcre;
    return [squareFeet](double) {
        return squareFeet;
    };
}

Peaks integrateStorage(const ResultsRun& run, int event,
                       const std::function<double(double)>& outlet,
                       const StorageFunction& surface) {
    const DesignInputs& in = run.inputs;
    const double pool = in.permPoolElev;
    const double percolationFeetPerSecond = in.permRate / kInchesPerFoot / kSecondsPerHour;
    Peaks peaks{pool, outlet(pool)};
    double stage = pool;
    for (const RoutingRow& row : run.routing.event(event)) {
        const double inflowCfs =
            row.inflowVol * kSquareFeetPerAcre / (row.deltaT * kSecondsPerHour);
        const auto rise = [&](double h) {
            const double held = std::max(h, pool);
            const double area = surface(held);
            return (inflowCfs - outlet(held) - percolationFeetPerSecond * area) / area;
        };
        const auto steps = static_cast<long>(std::lround(row.deltaT * kSecondsPerHour));
        const double h = kOracleStepSeconds;
        for (long s = 0; s < steps; ++s) {
            const double k1 = rise(stage);
            const double k2 = rise(stage + h / 2 * k1);
            const double k3 = rise(stage + h / 2 * k2);
            const double k4 = rise(stage + h * k3);
            stage = std::max(stage + h / 6 * (k1 + 2 * k2 + 2 * k3 + k4), pool);
            peaks.stage = std::max(peaks.stage, stage);
            peaks.outflow = std::max(peaks.outflow, outlet(stage));
        }
    }
    return peaks;
}

// The outlet formulas called with the routing engine's parameters, lengths in feet.
std::function<double(double)> oracleOutlet(const ResultsRun& run) {
    const BasinParameters pond = routingEngineFor(run.inputs).parameters();
    auto table = std::make_shared<const dischRate>(run.stageDischarge);
    const DischargeMethod method = run.inputs.dischargeMethod;
    return [pond, table, method](double stage) {
        switch (method) {
        case DischargeMethod::CircularOrifice:
            return dischRate::circOrifFlow(stage, pond.weirCoef, pond.orifSize, pond.controlElev,
                                           pond.orifCoef);
        case DischargeMethod::RectangularOrifice:
            return dischRate::rectOrifFlow(stage, pond.weirCoef, pond.orifSize, pond.orifHeight,
                                           pond.endContractions, pond.controlElev, pond.orifCoef);
        case DischargeMethod::StageDischargeTable:
            return table->tableFlow(stage);
        case DischargeMethod::RectangularWeir:
        case DischargeMethod::MultiStageOutlet: // its own oracle below
            break;
        }
        return dischRate::weirFlow(stage, pond.weirCoef, pond.weirLength, pond.endContractions,
                                   pond.controlElev);
    };
}

struct OracleCase {
    const char* name;
    void (*outlet)(MainWindowControls&, CapturedTables&);
};

class AgainstTheStorageEquation : public ::testing::TestWithParam<OracleCase> {};

TEST_P(AgainstTheStorageEquation, OneMinuteSubStepsGiveThePeaks) {
    MainWindowControls controls = retailPond();
    CapturedTables captured = testing::smoothDayStorm();
    GetParam().outlet(controls, captured);
    const ResultsRun run = runOf(controls, captured);
    const std::function<double(double)> outlet = oracleOutlet(run);
    const RefinedRun refined = refinedRun(run, 1);
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        SCOPED_TRACE(::testing::Message() << "event " << p);
        const Peaks oracle = integrateStorage(run, p, outlet, prismOf(run));
        const RoutingSummary fine = summarize(refined.run.routing.event(p));
        EXPECT_NEAR(fine.peakStage, oracle.stage, 0.01);
        EXPECT_NEAR(fine.peakOutflow, oracle.outflow, 0.01 * oracle.outflow);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outlets, AgainstTheStorageEquation,
    ::testing::Values(
        OracleCase{"Weir",
                   [](MainWindowControls&, CapturedTables&) {
                   }},
        OracleCase{"WeirWithPercolation",
                   [](MainWindowControls& c, CapturedTables&) {
                       c.EditRPerm = "2";
                   }},
        OracleCase{"CircularOrificeWithPercolation",
                   [](MainWindowControls& c, CapturedTables&) {
                       c.ComboBoxSelDischMethd = 1;
                       c.EditWCEl = "24.2";
                       c.EditWeirLength = "9";
                       c.edtOrifCoef = "0.6";
                       c.EditRPerm = "1";
                   }},
        OracleCase{"RectangularOrificeWithPercolation",
                   [](MainWindowControls& c, CapturedTables&) {
                       c.ComboBoxSelDischMethd = 2;
                       c.EditWCEl = "24.2";
                       c.EditWeirLength = "10";
                       c.EditNoEC = "0";
                       c.edtOrifHt = "4";
                       c.edtOrifCoef = "0.6";
                       c.EditRPerm = "1";
                   }},
        OracleCase{"RatingTableWithPercolation",
                   [](MainWindowControls& c, CapturedTables& captured) {
                       c.ComboBoxSelDischMethd = 3;
                       c.EditRPerm = "1";
                       captured.stageDischarge = {4, {24, 24.5, 25.5, 27}, {0, 0.8, 4.5, 14}};
                   }}),
    [](const ::testing::TestParamInfo<OracleCase>& info) { return std::string(info.param.name); });

// ---- The same oracle with the storages beyond the prism

// The water surface of each storage written out on its own: a span's rows and the law between
// them, a basin's slopes; above a table's last row, its walls.
StorageFunction contoursOf(std::vector<std::pair<double, double>> rows, bool conic) {
    return [rows, conic](double h) {
        if (h >= rows.back().first)
            return rows.back().second * kSquareFeetPerAcre;
        std::size_t i = 1;
        while (rows[i].first <= h)
            ++i;
        const auto [z1, a1] = rows[i - 1];
        const auto [z2, a2] = rows[i];
        const double t = (h - z1) / (z2 - z1);
        const double acres = conic
                                 ? std::pow(std::sqrt(a1) + t * (std::sqrt(a2) - std::sqrt(a1)), 2)
                                 : a1 + t * (a2 - a1);
        return acres * kSquareFeetPerAcre;
    };
}

StorageFunction volumesOf(std::vector<std::pair<double, double>> rows) {
    return [rows](double h) {
        std::size_t i = 1;
        while (i + 1 < rows.size() && rows[i].first <= h)
            ++i;
        return (rows[i].second - rows[i - 1].second) / (rows[i].first - rows[i - 1].first) *
               kSquareFeetPerAcre;
    };
}

StorageFunction basinOf(double bottom, double length, double width, double slope) {
    return [=](double h) {
        const double d = h - bottom;
        return (length + 2 * slope * d) * (width + 2 * slope * d);
    };
}

const std::vector<std::pair<double, double>> kContours{{23, 0.85}, {24, 1.0},  {25, 1.2},
                                                       {26, 1.45}, {27, 1.75}, {28, 2.1}};
const std::vector<std::pair<double, double>> kVolumes{{23, 0},    {24, 0.92}, {25, 2.02},
                                                      {26, 3.34}, {27, 4.94}, {28, 6.86}};

struct StorageOracleCase {
    std::string name;
    PondStorageText storage;
    StorageFunction surface;
    int method; // the discharge method
};

void PrintTo(const StorageOracleCase& c, std::ostream* out) {
    *out << c.name;
}

// The worst differences found, for the record of the agreement.
struct Worst {
    double stage = 0;          // ft
    double outflowPercent = 0; // % of the oracle's peak outflow
};
Worst worstAgreement;

class StoragesAgainstTheStorageEquation : public ::testing::TestWithParam<StorageOracleCase> {
  public:
    static void TearDownTestSuite() {
        std::cout << "worst against the oracle: stage " << worstAgreement.stage
                  << " ft, peak outflow " << worstAgreement.outflowPercent << " %\n";
    }
};

// Sub-steps of 0.1 minute agree with the oracle within 0.01 ft of stage and 1 % of the peak
// outflow, for each storage and outlet, with percolation over the water surface.
TEST_P(StoragesAgainstTheStorageEquation, TenthOfAMinuteSubStepsGiveThePeaks) {
    const StorageOracleCase& c = GetParam();
    MainWindowControls controls = retailPond();
    CapturedTables captured = testing::smoothDayStorm();
    controls.pondStorage = c.storage;
    controls.EditRPerm = "1.5";
    controls.ComboBoxSelDischMethd = c.method;
    if (c.method == 1) {
        controls.EditWCEl = "24.2";
        controls.EditWeirLength = "12";
        controls.edtOrifCoef = "0.6";
    }
    if (c.method == 3)
        captured.stageDischarge = {5, {24, 24.5, 25.5, 27, 30}, {0, 0.8, 4.5, 14, 45}};
    const ResultsRun run = runOf(controls, captured);
    const RefinedRun refined = refinedRun(run, 0.1);
    const std::function<double(double)> outlet = oracleOutlet(run);
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        SCOPED_TRACE(::testing::Message() << "event " << p);
        const Peaks oracle = integrateStorage(run, p, outlet, c.surface);
        const RoutingSummary fine = summarize(refined.run.routing.event(p));
        EXPECT_GT(oracle.stage, 24.5); // the storm fills the pond well above its outlet
        EXPECT_NEAR(fine.peakStage, oracle.stage, 0.01);
        EXPECT_NEAR(fine.peakOutflow, oracle.outflow, 0.01 * oracle.outflow);
        worstAgreement.stage =
            std::max(worstAgreement.stage, std::fabs(fine.peakStage - oracle.stage));
        worstAgreement.outflowPercent =
            std::max(worstAgreement.outflowPercent,
                     100 * std::fabs(fine.peakOutflow - oracle.outflow) / oracle.outflow);
    }
}

std::vector<StorageOracleCase> storageOracleCases() {
    const struct {
        const char* name;
        PondStorageText storage;
        StorageFunction surface;
    } storages[] = {
        {"Conic", testing::retailContours(), contoursOf(kContours, true)},
        {"AverageEndArea", testing::retailContours(StorageMethod::AverageEndArea),
         contoursOf(kContours, false)},
        {"ElevationVolume", testing::retailVolumes(), volumesOf(kVolumes)},
        {"Basin", testing::retailBasin(), basinOf(20, 250, 160, 3)},
    };
    const struct {
        const char* name;
        int method;
    } outlets[] = {{"Weir", 0}, {"CircularOrifice", 1}, {"RatingTable", 3}};
    std::vector<StorageOracleCase> cases;
    for (const auto& storage : storages)
        for (const auto& outlet : outlets)
            cases.push_back({std::string(storage.name) + outlet.name, storage.storage,
                             storage.surface, outlet.method});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Storages, StoragesAgainstTheStorageEquation,
                         ::testing::ValuesIn(storageOracleCases()),
                         [](const ::testing::TestParamInfo<StorageOracleCase>& info) {
                             return info.param.name;
                         });

// A multi-stage outlet (an orifice drowned by a tailwater, a riser, a spillway) on sub-steps of
// a tenth of a minute, against the storage equation through the same outlet.
TEST(AgainstTheStorageEquation, TenthOfAMinuteSubStepsThroughAMultiStageOutlet) {
    MainWindowControls controls = testing::multiStageRetailPond();
    controls.EditRPerm = "0.5";
    const ResultsRun run = runOf(controls, testing::smoothDayStorm());
    const Outlet outlet = outletOf(run);
    ASSERT_EQ(outlet.devices().size(), 3U);
    const RefinedRun refined = refinedRun(run, 0.1);
    double worstStage = 0.0;
    double worstOutflowShare = 0.0;
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        SCOPED_TRACE(::testing::Message() << "event " << p);
        const Peaks oracle = integrateStorage(
            run, p, [&outlet](double stage) { return outlet.flowAt(stage); }, prismOf(run));
        const RoutingSummary fine = summarize(refined.run.routing.event(p));
        EXPECT_NEAR(fine.peakStage, oracle.stage, 0.01);
        EXPECT_NEAR(fine.peakOutflow, oracle.outflow, 0.01 * oracle.outflow);
        worstStage = std::max(worstStage, std::fabs(fine.peakStage - oracle.stage));
        worstOutflowShare = std::max(worstOutflowShare,
                                     std::fabs(fine.peakOutflow - oracle.outflow) / oracle.outflow);
    }
    // every device takes part in the rarest storm
    const std::vector<double> atPeak =
        deviceFlowsAt(outlet, summarize(refined.run.routing.event(rp100Year)).peakStage);
    for (double flow : atPeak)
        EXPECT_GT(flow, 0.0);
    RecordProperty("worstPeakStageDifferenceFt", std::to_string(worstStage));
    RecordProperty("worstPeakOutflowDifferencePercent", std::to_string(100 * worstOutflowShare));
    std::cout << "multi-stage against the storage equation: worst peak stage difference "
              << worstStage << " ft, worst peak outflow difference " << 100 * worstOutflowShare
              << " %\n";
}

} // namespace
} // namespace velmora
