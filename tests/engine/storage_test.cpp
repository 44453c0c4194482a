#include "engine/storage.h"

#include "engine/basincalcs.h"
#include "engine/dischrate.h"
#include "engine/resultsrun.h"
#include "projects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

TEST(PrismStorage, AnswersWithItsOneAreaOnThePermanentPool) {
    const Storage prism = PrismStorage{.area = 1.2, .permPoolElev = 24};
    EXPECT_EQ(prism.permanentPool(), 24.0);
    for (const double stage : {24.0, 24.5, 31.0})
        EXPECT_EQ(prism.areaAt(stage), 1.2) << stage;
    EXPECT_EQ(prism.stageAt(0), 24.0);
    EXPECT_DOUBLE_EQ(prism.stageAt(0.6), 24.5);
    EXPECT_DOUBLE_EQ(prism.volumeAt(24.5), 0.6);
    EXPECT_DOUBLE_EQ(prism.volumeAt(prism.stageAt(2.345)), 2.345);
}

// The Modified Rational Method's steps written out with the pond's average area inline
// (Stage-1 = previous Stage-2 + 0.5 x inflow / area, Stage-2 = V / area + pool) and the
// percolation of the area taken in full every step: the arithmetic the prism storage must
// reproduce bit for bit. The run gives each step's length and inflow.
std::vector<RoutingRow> inlineRouting(const ResultsRun& run,
                                      const std::function<double(double)>& outlet) {
    const BasinParameters pond = routingEngineFor(run.inputs).parameters();
    const double pool = pond.permPoolElev;
    const double rate = pond.pondArea * kSquareFeetPerAcre * (pond.permRate / kInchesPerFoot);
    std::vector<RoutingRow> rows;
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        double storage = 0.0;
        double previousStage2 = pool;
        const std::span<const RoutingRow> event = run.routing.event(p);
        for (std::size_t k = 0; k < event.size(); ++k) {
            RoutingRow out;
            out.deltaT = event[k].deltaT;
            out.inflowVol = event[k].inflowVol;
            out.infiltrationVol = out.deltaT * rate / kSquareFeetPerAcre;
            const double rise = (k == 0 ? out.inflowVol : 0.5 * out.inflowVol) / pond.pondArea;
            out.stage1 = std::max((k == 0 ? pool : previousStage2) + rise, pool);
            out.discharge = outlet(out.stage1);
            out.outflowVol = out.discharge * out.deltaT * kSecondsPerHour / kSquareFeetPerAcre +
                             out.infiltrationVol;
            out.incremVol = out.inflowVol - out.outflowVol;
            storage = std::max(storage + out.incremVol, 0.0);
            out.cumVol = storage;
            out.stage2 = std::max(storage / pond.pondArea + pool, pool);
            previousStage2 = out.stage2;
            out.outflow = outlet(out.stage2);
            out.volOut = out.outflow * out.deltaT * kSecondsPerHour / kSquareFeetPerAcre;
            rows.push_back(out);
        }
    }
    return rows;
}

// The outlet formulas called with the routing engine's parameters, lengths in feet.
std::function<double(double)> inlineOutlet(const ResultsRun& run) {
    const BasinParameters pond = routingEngineFor(run.inputs).parameters();
    switch (run.inputs.dischargeMethod) {
    case DischargeMethod::CircularOrifice:
        return [pond](double stage) {
            return dischRate::circOrifFlow(stage, pond.weirCoef, pond.orifSize, pond.controlElev,
                                           pond.orifCoef);
        };
    case DischargeMethod::RectangularOrifice:
        return [pond](double stage) {
            return dischRate::rectOrifFlow(stage, pond.weirCoef, pond.orifSize, pond.orifHeight,
                                           pond.endContractions, pond.controlElev, pond.orifCoef);
        };
    case DischargeMethod::StageDischargeTable: {
        auto table = std::make_shared<const StageDischargeTable>(run.stageDischarge);
        auto rating = std::make_shared<const dischRate>(*table);
        return [table, rating](double stage) {
            return rating->tableFlow(stage);
        };
    }
    case DischargeMethod::RectangularWeir:
    case DischargeMethod::MultiStageOutlet:
        break;
    }
    return [pond](double stage) {
        return dischRate::weirFlow(stage, pond.weirCoef, pond.weirLength, pond.endContractions,
                                   pond.controlElev);
    };
}

struct PrismCase {
    const char* name;
    MainWindowControls controls;
    CapturedTables captured;
};

void PrintTo(const PrismCase& c, std::ostream* out) {
    *out << c.name;
}

MainWindowControls retailWith(int method, const char* permRate) {
    MainWindowControls c = testing::retailPond();
    c.ComboBoxSelDischMethd = method;
    c.EditRPerm = permRate;
    c.EditWCEl = method == 0 ? "24.5" : "24.2";
    c.EditWeirLength = method == 0 ? "18" : "15";
    c.EditNoEC = method == 1 ? "" : "2";
    return c;
}

CapturedTables withStagePairs(CapturedTables captured) {
    captured.stageDischarge = {5, {24, 24.5, 25.25, 26, 28}, {0, 0.8, 4.1, 9.5, 30}};
    return captured;
}

MainWindowControls workedWith(const char* pondArea, const char* pool, const char* crest,
                              const char* permRate) {
    MainWindowControls c = testing::workedWeirPond();
    c.EditPSA = pondArea;
    c.EditpermpoolElev = pool;
    c.EditWCEl = crest;
    c.EditRPerm = permRate;
    return c;
}

const CapturedTables kThreeQuarterHours = testing::rainfallOf({0.25, 0.5, 0.75}, {0.6, 1.0, 1.3});

class PrismAgainstTheInlineArithmetic : public ::testing::TestWithParam<PrismCase> {};

TEST_P(PrismAgainstTheInlineArithmetic, RoutesEveryStepBitForBit) {
    const ResultsRun run =
        performResultsRun(GetParam().controls, GetParam().captured, cLocaleSettings());
    const std::vector<RoutingRow> expected = inlineRouting(run, inlineOutlet(run));
    ASSERT_EQ(run.routing.rows.size(), expected.size());
    for (std::size_t m = 0; m < expected.size(); ++m) {
        SCOPED_TRACE(::testing::Message() << "step " << m);
        const RoutingRow& row = run.routing.rows[m];
        const RoutingRow& e = expected[m];
        EXPECT_EQ(row.stage1, e.stage1);
        EXPECT_EQ(row.infiltrationVol, e.infiltrationVol);
        EXPECT_EQ(row.discharge, e.discharge);
        EXPECT_EQ(row.outflowVol, e.outflowVol);
        EXPECT_EQ(row.incremVol, e.incremVol);
        EXPECT_EQ(row.cumVol, e.cumVol);
        EXPECT_EQ(row.stage2, e.stage2);
        EXPECT_EQ(row.outflow, e.outflow);
        EXPECT_EQ(row.volOut, e.volOut);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrismAgainstTheInlineArithmetic,
    ::testing::Values(
        PrismCase{"WorkedWeir", testing::workedWeirPond(), kThreeQuarterHours},
        PrismCase{"RetailWeirPercolating", retailWith(0, "0.3"), testing::smoothDayStorm()},
        PrismCase{"RetailCircularOrifice", retailWith(1, "0.1"), testing::smoothDayStorm()},
        PrismCase{"RetailRectangularOrifice", retailWith(2, "0.1"), testing::smoothDayStorm()},
        PrismCase{"RetailStageTable", retailWith(3, "0.1"),
                  withStagePairs(testing::smoothDayStorm())},
        // Percolation beyond the inflow: the storage is held at 0, the stage at the pool.
        PrismCase{"DryPond", workedWith("1", "100", "100.5", "40"), kThreeQuarterHours},
        PrismCase{"AreaWithoutAnExactDouble", workedWith("0.37", "100", "100.1", "0.7"),
                  kThreeQuarterHours},
        PrismCase{"PoolBelowSeaLevel", workedWith("0.8", "-3.7", "-3.4", "0.2"),
                  kThreeQuarterHours},
        // Every stage falls below the pool and is raised to it.
        PrismCase{"NegativeArea", workedWith("-0.5", "100", "100.5", "0"), kThreeQuarterHours}),
    [](const ::testing::TestParamInfo<PrismCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
