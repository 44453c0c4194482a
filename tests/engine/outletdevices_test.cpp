#include "engine/outletdevices.h"

#include "engine/dischargemethods.h"
#include "engine/outlet.h"
#include "engine/outletdevicetext.h"
#include "engine/resultsrun.h"
#include "projects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace velmora {
namespace {

constexpr double kTolerance = 1e-9; // cfs: the hand values carry 12 digits or more

// One device at one stage against a value worked out by hand from the device's formula.
struct FlowCase {
    const char* name;
    MultiStageDevice device;
    double stage;
    double flow;
};

class DeviceFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(DeviceFlow, MatchesTheHandValue) {
    const FlowCase& c = GetParam();
    EXPECT_NEAR(flowAt(c.device, c.stage), c.flow, kTolerance);
}

const std::optional<double> kFree;

INSTANTIATE_TEST_SUITE_P(
    EachKind, DeviceFlow,
    ::testing::Values(
        // 3.33 x (2 - 0.1 x 2 x 1) x 1^1.5
        FlowCase{"RectangularWeir", RectangularWeirDevice{100, 24, 3.33, 2, kFree}, 101, 5.994},
        // 2 in long with two contractions at 1 ft of head: the effective length held at 0
        FlowCase{"RectangularWeirShorterThanItsContractions",
                 RectangularWeirDevice{100, 2, 3.33, 2, kFree}, 101, 0.0},
        FlowCase{"RectangularWeirBelowItsCrest", RectangularWeirDevice{100, 24, 3.33, 0, kFree},
                 99.5, 0.0},
        // 2.5 x tan 45 deg x 1.5^2.5
        FlowCase{"VNotch90", VNotchWeirDevice{100, 90, 2.5, kFree}, 101.5, 6.889189901577687},
        // 2.5 x tan 30 deg x 2^2.5
        FlowCase{"VNotch60", VNotchWeirDevice{100, 60, 2.5, kFree}, 102, 8.16496580927726},
        // 3 x 10 ft x 0.5^1.5
        FlowCase{"BroadCrestedWeir", BroadCrestedWeirDevice{100, 120, 3, kFree}, 100.5,
                 10.606601717798213},
        // full: 0.6 x pi/4 x sqrt(64.4 x (102 - 100.5))
        FlowCase{"CircularOrificeFull", CircularOrificeDevice{100, 12, 0.6, kFree}, 102,
                 4.631585599529358},
        // half full: 0.6 x pi/4 x sqrt(64.4 x 0.5) x 0.5^1.5
        FlowCase{"CircularOrificeHalfFull", CircularOrificeDevice{100, 12, 0.6, kFree}, 100.5,
                 0.9454184515724532},
        FlowCase{"CircularOrificeDry", CircularOrificeDevice{100, 12, 0.6, kFree}, 100, 0.0},
        // full: 0.6 x 2 ft x 0.5 ft x sqrt(64.4 x (101 - 100.25))
        FlowCase{"RectangularOrificeFull", RectangularOrificeDevice{100, 24, 6, 0.6, kFree}, 101,
                 4.169892084934573},
        // half full: 0.6 x 1 ft2 x sqrt(64.4 x 0.25) x 0.5^1.5
        FlowCase{"RectangularOrificeHalfFull", RectangularOrificeDevice{100, 24, 6, 0.6, kFree},
                 100.25, 0.8511756575466667},
        // at 0.5 ft of head the rim governs: 3.33 x pi x 3 x 0.5^1.5
        FlowCase{"RiserAsAWeir", CircularRiserDevice{100, 36, 3.33, 0.6, kFree}, 100.5,
                 11.09610013805052},
        // at 4 ft the mouth governs: 0.6 x pi x 9 / 4 x sqrt(64.4 x 4)
        FlowCase{"RiserAsAnOrifice", CircularRiserDevice{100, 36, 3.33, 0.6, kFree}, 104,
                 68.07012851321663},
        // Villemonte, n = 1.5: 3.33 x 1.8 x (1 - 0.5^1.5)^0.385
        FlowCase{"RectangularWeirDrowned", RectangularWeirDevice{100, 24, 3.33, 2, 100.5}, 101,
                 5.067243957241367},
        // n = 2.5: 2.5 x 1.5^2.5 x (1 - (0.5 / 1.5)^2.5)^0.385
        FlowCase{"VNotchDrowned", VNotchWeirDevice{100, 90, 2.5, 100.5}, 101.5, 6.715564971745022},
        // 3 x 10 ft x 1 x (1 - 0.8^1.5)^0.385
        FlowCase{"BroadCrestedWeirDrowned", BroadCrestedWeirDevice{100, 120, 3, 100.8}, 101,
                 18.48921142386396},
        // below the crown, a weir over the invert: half full, tailwater a quarter up
        FlowCase{"CircularOrificeDrownedBelowItsCrown", CircularOrificeDevice{100, 12, 0.6, 100.25},
                 100.5, 0.7992435661986991},
        // full, tailwater above the centre: the head over the tailwater, 102 - 101
        FlowCase{"CircularOrificeFullOverTheTailwater", CircularOrificeDevice{100, 12, 0.6, 101},
                 102, 3.781673806289813},
        // full, tailwater below the centre: the head over the centre, as without it
        FlowCase{"CircularOrificeFullTailwaterBelowTheCentre",
                 CircularOrificeDevice{100, 12, 0.6, 100.2}, 102, 4.631585599529358},
        // a riser discharges into its own pipe: a tailwater below the stage changes nothing
        FlowCase{"RiserIgnoresATailwaterBelowTheStage",
                 CircularRiserDevice{100, 36, 3.33, 0.6, 100.4}, 100.5, 11.09610013805052}),
    [](const auto& info) { return std::string(info.param.name); });

// A tailwater at or above the stage: no device lets the pond flow out, nor in.
TEST(DeviceFlow, NoneFlowsWhenTheTailwaterStandsAtTheStage) {
    const double stage = 103.0;
    for (const std::optional<double> tailwater : {std::optional(103.0), std::optional(104.0)}) {
        const MultiStageDevice devices[] = {
            RectangularWeirDevice{100, 24, 3.33, 0, tailwater},
            VNotchWeirDevice{100, 90, 2.5, tailwater},
            BroadCrestedWeirDevice{100, 120, 3, tailwater},
            CircularOrificeDevice{100, 12, 0.6, tailwater},
            RectangularOrificeDevice{100, 24, 6, 0.6, tailwater},
            CircularRiserDevice{100, 36, 3.33, 0.6, tailwater},
        };
        for (const MultiStageDevice& device : devices)
            EXPECT_EQ(flowAt(device, stage), 0.0) << device.index() << " at " << *tailwater;
    }
}

// Below its crown an orifice flows as a weir whose discharge reaches the full-flow one exactly
// at the crown; the orifices of the second and third methods jump at their centre line instead.
TEST(DeviceFlow, OrificesAreContinuousAtTheirCrown) {
    const MultiStageDevice orifices[] = {
        CircularOrificeDevice{24, 6, 0.6, kFree},
        RectangularOrificeDevice{24, 18, 6, 0.62, kFree},
    };
    const double crown = 24.5;
    for (const MultiStageDevice& orifice : orifices) {
        const double at = flowAt(orifice, crown);
        EXPECT_GT(at, 0.0);
        EXPECT_NEAR(flowAt(orifice, crown - 1e-9), at, 1e-7);
        EXPECT_NEAR(flowAt(orifice, crown + 1e-9), at, 1e-7);
        // and it rises all the way up
        double before = 0.0;
        for (double stage = 24.0; stage <= 26.0; stage += 0.01) {
            const double flow = flowAt(orifice, stage);
            EXPECT_GE(flow, before) << stage;
            before = flow;
        }
    }
}

TEST(VillemonteFactor, ReducesBetweenTheCrestAndThePond) {
    EXPECT_EQ(villemonteFactor(1.0, -0.5, 1.5), 1.0);
    EXPECT_EQ(villemonteFactor(1.0, 0.0, 1.5), 1.0);
    EXPECT_EQ(villemonteFactor(1.0, 1.0, 1.5), 0.0);
    EXPECT_NEAR(villemonteFactor(1.0, 0.5, 1.5), 0.8453860455858134, kTolerance);
    EXPECT_LT(villemonteFactor(1.0, 0.9, 1.5), villemonteFactor(1.0, 0.5, 1.5));
}

// The outlet's discharge is its devices' sum, and each device is asked alone.
TEST(MultiStageOutlet, DischargesTheSumOfItsDevices) {
    const std::optional<double> tailwater = 24.4;
    const Outlet outlet({CircularOrificeDevice{24, 6, 0.6, tailwater},
                         CircularRiserDevice{25, 24, 3.33, 0.6, tailwater},
                         BroadCrestedWeirDevice{26, 120, 3, tailwater}});
    for (double stage : {23.0, 24.3, 24.7, 25.5, 26.4, 28.0}) {
        const std::vector<double> flows = deviceFlowsAt(outlet, stage);
        ASSERT_EQ(flows.size(), 3U);
        double sum = 0.0;
        for (std::size_t i = 0; i < flows.size(); ++i) {
            EXPECT_EQ(flows[i], flowAt(outlet.devices()[i], stage));
            sum += flows[i];
        }
        EXPECT_DOUBLE_EQ(outlet.flowAt(stage), sum) << stage;
    }
    EXPECT_TRUE(isMultiStage(outlet));
    EXPECT_EQ(tailwaterOf(outlet), tailwater);
    const std::optional<OutletControl> lowest = lowestControl(outlet);
    ASSERT_TRUE(lowest);
    EXPECT_EQ(lowest->elevation, 24.0);
    EXPECT_EQ(lowest->name, "orifice invert");
}

// The same weir as method 0's and as a one-device multi-stage outlet: wherever the effective
// length stays positive, both route every step of every event to the same bits.
TEST(MultiStageOutlet, OneRectangularWeirRoutesAsTheFirstMethodsWeir) {
    MainWindowControls weir = testing::retailPond(); // 18 in, two contractions, 3.33
    MainWindowControls devices = weir;
    devices.ComboBoxSelDischMethd = static_cast<int>(DischargeMethod::MultiStageOutlet);
    devices.outletDevices.devices = {
        testing::deviceRow("rectangular-weir", {"24.5", "18", "3.33", "2"})};
    const CapturedTables storm = testing::smoothDayStorm();
    const ResultsRun a = performResultsRun(weir, storm, cLocaleSettings());
    const ResultsRun b = performResultsRun(devices, storm, cLocaleSettings());
    ASSERT_EQ(a.routing.rows.size(), b.routing.rows.size());
    double highest = 0.0;
    for (std::size_t m = 0; m < a.routing.rows.size(); ++m) {
        const RoutingRow& x = a.routing.rows[m];
        const RoutingRow& y = b.routing.rows[m];
        EXPECT_EQ(x.stage1, y.stage1) << m;
        EXPECT_EQ(x.discharge, y.discharge) << m;
        EXPECT_EQ(x.cumVol, y.cumVol) << m;
        EXPECT_EQ(x.stage2, y.stage2) << m;
        EXPECT_EQ(x.outflow, y.outflow) << m;
        highest = std::max(highest, x.stage2);
    }
    // 18 in less 0.2 H stays positive below 7.5 ft of head.
    EXPECT_LT(highest - 24.5, 7.5);
    EXPECT_GT(a.summary.peakOutflow, 0.0);
}

// Each problem of the devices window fails the run with the device's row and field.
struct ReadCase {
    const char* name;
    OutletDevicesText devices;
    std::string detail;
    std::string control;
    int row;
    int column;
};

class DeviceReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DeviceReading, FailsTheRunNamingTheDevice) {
    const ReadCase& c = GetParam();
    MainWindowControls controls = testing::multiStageRetailPond();
    controls.outletDevices = c.devices;
    try {
        performResultsRun(controls, testing::smoothDayStorm(), cLocaleSettings());
        FAIL() << "the run did not fail";
    } catch (const RunError& error) {
        EXPECT_STREQ(error.what(), "CHECK DATA!");
        EXPECT_EQ(error.detail(), c.detail);
        EXPECT_EQ(error.control(), c.control);
        EXPECT_EQ(error.row(), c.row);
        EXPECT_EQ(error.column(), c.column);
    }
}

OutletDevicesText devicesOf(std::vector<OutletDeviceText> rows, std::string tailwater = {}) {
    return OutletDevicesText{std::move(tailwater), std::move(rows)};
}

using testing::deviceRow;

INSTANTIATE_TEST_SUITE_P(
    EachProblem, DeviceReading,
    ::testing::Values(
        ReadCase{"SizeNotANumber",
                 devicesOf({deviceRow("circular-orifice", {"24", "6", "0.6"}),
                            deviceRow("circular-riser", {"25", "2x", "3.33", "0.6"})}),
                 "Outlet device 2 (circular riser), diameter (in): '2x' is not a valid floating "
                 "point value",
                 "sgOutletDevices", 2, 1 + static_cast<int>(DeviceField::Diameter)},
        ReadCase{"EmptyCoefficient", devicesOf({deviceRow("broad-weir", {"26", "120", ""})}),
                 "Outlet device 1 (broad-crested weir), weir coefficient: '' is not a valid "
                 "floating point value",
                 "sgOutletDevices", 1, 1 + static_cast<int>(DeviceField::WeirCoef)},
        ReadCase{"NegativeSize", devicesOf({deviceRow("circular-orifice", {"24", "-6", "0.6"})}),
                 "Outlet device 1 (circular orifice), diameter (in): -6 is less than 0 (a size "
                 "of 0 closes the device)",
                 "sgOutletDevices", 1, 1 + static_cast<int>(DeviceField::Diameter)},
        ReadCase{"FlatNotch", devicesOf({deviceRow("vnotch-weir", {"24", "180", "2.5"})}),
                 "Outlet device 1 (V-notch weir), angle (deg): 180 is not between 0 and 180 "
                 "degrees",
                 "sgOutletDevices", 1, 1 + static_cast<int>(DeviceField::Angle)},
        ReadCase{"UnknownKind", devicesOf({deviceRow("culvert", {})}),
                 "Outlet device 1: 'culvert' is not a kind of device", "sgOutletDevices", 1, 0},
        ReadCase{"NoDevices", devicesOf({OutletDeviceText{}}),
                 "Outlet devices: the multi-stage outlet has no devices: add them in Outlet "
                 "Devices...",
                 "sgOutletDevices", 0, 0},
        ReadCase{"Tailwater",
                 devicesOf({deviceRow("circular-orifice", {"24", "6", "0.6"})}, "ditch"),
                 "Outlet devices, tailwater elevation (ft): 'ditch' is not a valid floating "
                 "point value",
                 "edtTailwater", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceReading, BlankRowsAreNoDevicesAndTheTailwaterReachesEach) {
    OutletDevicesText text = devicesOf(
        {OutletDeviceText{}, deviceRow("circular-orifice", {"24", "6", "0,6"}), OutletDeviceText{}},
        " 24,5 ");
    const std::vector<MultiStageDevice> devices = readOutletDevices(text, FormatSettings{',', ""});
    ASSERT_EQ(devices.size(), 1U);
    EXPECT_EQ(std::get<CircularOrificeDevice>(devices[0]).tailwater, 24.5);
}

TEST(DeviceText, SummaryAndKindChange) {
    const FormatSettings c = cLocaleSettings();
    EXPECT_EQ(outletDevicesSummary(testing::multiStageRetailPond().outletDevices, c),
              "3 devices: circ. orifice 24.00 ft, riser 25.50 ft, spillway 25.90 ft; tailwater "
              "24.50 ft");
    EXPECT_EQ(outletDevicesSummary(devicesOf({deviceRow("vnotch-weir", {"x"})}), c),
              "1 device: V-notch weir x");
    EXPECT_EQ(outletDevicesSummary(OutletDevicesText{}, c), "No devices");

    const FormatSettings comma{',', "d.M.yyyy"};
    const OutletDeviceText riser = newDeviceRow(DeviceKind::CircularRiser, comma);
    EXPECT_EQ(riser.kind, "circular-riser");
    EXPECT_EQ(riser.cells[static_cast<std::size_t>(DeviceField::WeirCoef)], "3,33");
    EXPECT_EQ(riser.cells[static_cast<std::size_t>(DeviceField::OrifCoef)], "0,6");

    OutletDeviceText typed = riser;
    typed.cells[static_cast<std::size_t>(DeviceField::Elevation)] = "25";
    typed.cells[static_cast<std::size_t>(DeviceField::Diameter)] = "24";
    // A V-notch takes the elevation, drops the diameter and the orifice coefficient, and the
    // riser's untouched weir coefficient becomes its own.
    const OutletDeviceText notch = withKind(typed, DeviceKind::VNotchWeir, comma);
    EXPECT_EQ(notch.kind, "vnotch-weir");
    EXPECT_EQ(notch.cells[static_cast<std::size_t>(DeviceField::Elevation)], "25");
    EXPECT_EQ(notch.cells[static_cast<std::size_t>(DeviceField::Diameter)], "");
    EXPECT_EQ(notch.cells[static_cast<std::size_t>(DeviceField::OrifCoef)], "");
    EXPECT_EQ(notch.cells[static_cast<std::size_t>(DeviceField::WeirCoef)], "2,5");
    EXPECT_EQ(notch.cells[static_cast<std::size_t>(DeviceField::Angle)], "90");
    // a coefficient the user typed stays
    typed.cells[static_cast<std::size_t>(DeviceField::WeirCoef)] = "3,1";
    EXPECT_EQ(withKind(typed, DeviceKind::BroadCrestedWeir, comma)
                  .cells[static_cast<std::size_t>(DeviceField::WeirCoef)],
              "3,1");
}

TEST(DeviceWords, EachPlaceSaysTheOutlet) {
    const FormatSettings c = cLocaleSettings();
    const Outlet outlet(
        {CircularOrificeDevice{24, 6, 0.6, 24.5}, CircularRiserDevice{25, 24, 3.33, 0.6, 24.5}});
    EXPECT_EQ(describeOutlet(outlet, OutletWording::ReportPage, c),
              "Multi-Stage Outlet - 2 devices    Tailwater(ft): 24.5");
    EXPECT_EQ(describeOutlet(outlet, OutletWording::DesignSheet, c),
              "multi-stage, 2 devices, tailwater 24.5 ft");
    EXPECT_EQ(describeOutlet(outlet, OutletWording::CommandLine, c),
              "Multi-stage outlet, 2 devices, tailwater 24.5 ft: 1) Circular orifice: invert "
              "elevation 24 ft, diameter 6 in, orifice coefficient 0.6; 2) Circular riser: crest "
              "elevation 25 ft, diameter 24 in, weir coefficient 3.33, orifice coefficient 0.6");
    EXPECT_EQ(describeDevice(outlet.devices()[1], OutletWording::ReportPage, c),
              "Circ. Riser - Crest Elev.(ft):25  Diam.(in):24  Weir Coeff.:3.33  Orif. Coef.:0.6");
    EXPECT_EQ(openingName(outlet.devices()[1]), "riser diameter");
    EXPECT_FALSE(openingName(OutletDevice(VNotchWeirDevice{})));
}

} // namespace
} // namespace velmora
