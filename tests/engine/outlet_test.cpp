#include "engine/outlet.h"

#include "engine/dischargemethods.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora {
namespace {

// An outlet typed in every outlet field, so each method shows which fields it takes.
DesignInputs outletInputs(DischargeMethod method) {
    DesignInputs in;
    in.dischargeMethod = method;
    in.controlElev = 25.25;
    in.openingSize = 18;
    in.weirCoef = 3.1;
    in.endContractions = 2;
    in.orifCoef = 0.61;
    in.orifHeight = 4.5;
    return in;
}

const StageDischargeTable kTwoPairs{2, {25, 26.5}, {0, 4.25}};

struct WordingCase {
    const char* name;
    DischargeMethod method;
    OutletWording wording;
    std::string words;
    StageDischargeTable table = kTwoPairs;
    FormatSettings settings = cLocaleSettings();
};

class OutletWords : public ::testing::TestWithParam<WordingCase> {};

TEST_P(OutletWords, SayWhatTheMethodReads) {
    const WordingCase& c = GetParam();
    EXPECT_EQ(describeOutlet(outletFor(outletInputs(c.method), c.table), c.wording, c.settings),
              c.words);
}

using enum OutletWording;

INSTANTIATE_TEST_SUITE_P(
    EachMethod, OutletWords,
    ::testing::Values(
        WordingCase{"WeirOnThePage", DischargeMethod::RectangularWeir, ReportPage,
                    "Rect. Weir - Crest Elev.(ft):25.25    Weir Length(in):18    Weir Coeff.:3.1"
                    "    No. of End Contractions: 2"},
        WordingCase{"WeirOnTheSheet", DischargeMethod::RectangularWeir, DesignSheet,
                    "Rect. weir 18 in long, crest at 25.25 ft"},
        WordingCase{"WeirOnTheCommandLine", DischargeMethod::RectangularWeir, CommandLine,
                    "Rectangular weir: crest elevation 25.25 ft, length 18 in, weir coefficient "
                    "3.1, end contractions 2"},
        WordingCase{"CircularOrificeOnThePage", DischargeMethod::CircularOrifice, ReportPage,
                    "Circ. Orifice - Inv. Elev.(ft):25.25    Orif. Diam.(in):18    Weir "
                    "Coeff.:3.1    Orif. Coef.: 0.61"},
        WordingCase{"CircularOrificeOnTheSheet", DischargeMethod::CircularOrifice, DesignSheet,
                    "Circ. orifice 18 in diameter, invert at 25.25 ft"},
        WordingCase{"CircularOrificeOnTheCommandLine", DischargeMethod::CircularOrifice,
                    CommandLine,
                    "Circular orifice: invert elevation 25.25 ft, diameter 18 in, weir "
                    "coefficient 3.1, orifice coefficient 0.61"},
        WordingCase{"RectangularOrificeOnThePage", DischargeMethod::RectangularOrifice, ReportPage,
                    "Rect. Orifice - Inv. Elev.(ft):25.25    Orif. Width(in):18    Orif. "
                    "Hgt.(in):4.5    Weir Coeff.:3.1    Orif. Coef.: 0.61"},
        WordingCase{"RectangularOrificeOnTheSheet", DischargeMethod::RectangularOrifice,
                    DesignSheet, "Rect. orifice 18 in wide, invert at 25.25 ft"},
        WordingCase{"RectangularOrificeOnTheCommandLine", DischargeMethod::RectangularOrifice,
                    CommandLine,
                    "Rectangular orifice: invert elevation 25.25 ft, width 18 in, height 4.5 in, "
                    "weir coefficient 3.1, orifice coefficient 0.61"},
        WordingCase{"TableOnThePage", DischargeMethod::StageDischargeTable, ReportPage,
                    "User supplied Stage-Disch"},
        WordingCase{"TableOnTheSheet", DischargeMethod::StageDischargeTable, DesignSheet,
                    "User stage-discharge table"},
        WordingCase{"TableOnTheCommandLine", DischargeMethod::StageDischargeTable, CommandLine,
                    "Stage-discharge table: (25 ft, 0 cfs) (26.5 ft, 4.25 cfs)"},
        WordingCase{"TableWithoutPairs", DischargeMethod::StageDischargeTable, CommandLine,
                    "Stage-discharge table: no pairs", StageDischargeTable{}},
        WordingCase{"DecimalComma", DischargeMethod::RectangularWeir, CommandLine,
                    "Rectangular weir: crest elevation 25,25 ft, length 18 in, weir coefficient "
                    "3,1, end contractions 2",
                    kTwoPairs, FormatSettings{',', "dd.MM.yyyy"}}),
    [](const ::testing::TestParamInfo<WordingCase>& info) { return std::string(info.param.name); });

struct ControlCase {
    const char* name;
    DischargeMethod method;
    std::optional<double> elevation; // ft
    std::string control;
    std::optional<std::string> opening;
};

class OutletControls : public ::testing::TestWithParam<ControlCase> {};

TEST_P(OutletControls, StartAtTheCrestOrInvert) {
    const ControlCase& c = GetParam();
    const Outlet outlet = outletFor(outletInputs(c.method), kTwoPairs);
    const std::optional<OutletControl> control = lowestControl(outlet);
    ASSERT_EQ(control.has_value(), c.elevation.has_value());
    if (control) {
        EXPECT_EQ(control->elevation, *c.elevation);
        EXPECT_EQ(control->name, c.control);
    }
    const std::optional<std::string_view> opening = openingName(outlet);
    EXPECT_EQ(opening ? std::optional<std::string>(*opening) : std::nullopt, c.opening);
}

INSTANTIATE_TEST_SUITE_P(
    EachMethod, OutletControls,
    ::testing::Values(ControlCase{"Weir", DischargeMethod::RectangularWeir, 25.25, "weir crest",
                                  "weir length"},
                      ControlCase{"CircularOrifice", DischargeMethod::CircularOrifice, 25.25,
                                  "orifice invert", "orifice diameter"},
                      ControlCase{"RectangularOrifice", DischargeMethod::RectangularOrifice, 25.25,
                                  "orifice invert", "orifice width"},
                      ControlCase{"StageDischargeTable", DischargeMethod::StageDischargeTable,
                                  std::nullopt, "", std::nullopt}),
    [](const ::testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

// Several devices: their discharges add up, the lowest of their controls starts the outlet,
// and no one opening is the outlet's.
TEST(OutletOfSeveralDevices, AddsItsDevicesAndStartsAtTheLowest) {
    const RectangularWeir weir{.crestElev = 27, .lengthInches = 24, .weirCoef = 3.33};
    const CircularOrifice orifice{
        .invertElev = 25.5, .diameterInches = 6, .weirCoef = 3.1, .orifCoef = 0.6};
    const StageDischargeCurve spillway(StageDischargeTable{2, {28, 29}, {0, 40}});
    const Outlet outlet({weir, orifice, spillway});
    for (const double stage : {25.0, 26.0, 27.5, 28.5}) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(outlet.flowAt(stage),
                  flowAt(weir, stage) + flowAt(orifice, stage) + flowAt(spillway, stage));
    }
    EXPECT_GT(flowAt(spillway, 28.5), 0.0);
    const std::optional<OutletControl> lowest = lowestControl(outlet);
    ASSERT_TRUE(lowest);
    EXPECT_EQ(lowest->elevation, 25.5);
    EXPECT_EQ(lowest->name, "orifice invert");
    EXPECT_FALSE(openingName(outlet));
    EXPECT_EQ(highestRatedStage(outlet), 29.0);
    EXPECT_EQ(describeOutlet(outlet, DesignSheet, cLocaleSettings()),
              "Rect. weir 24 in long, crest at 27 ft; Circ. orifice 6 in diameter, invert at "
              "25.5 ft; User stage-discharge table");
    EXPECT_EQ(Outlet({}).flowAt(26.0), 0.0);
}

} // namespace
} // namespace velmora
