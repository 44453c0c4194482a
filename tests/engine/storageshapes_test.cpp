#include "engine/basincalcs.h"
#include "engine/resultsrun.h"
#include "engine/storage.h"
#include "engine/storagetext.h"
#include "projects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

constexpr double kFt2PerAcre = 43560.0;
constexpr double kStageTolerance = 1e-9; // ft: the inverse of every volume law

Storage storageOf(StorageDefinition definition, double pool) {
    DesignInputs inputs;
    inputs.permPoolElev = pool;
    inputs.storage = std::move(definition);
    return storageFor(inputs);
}

StorageDefinition table(StorageType type, std::vector<StorageRow> rows,
                        StorageMethod method = StorageMethod::Conic) {
    StorageDefinition d;
    d.type = type;
    d.method = method;
    d.rows = std::move(rows);
    return d;
}

StorageDefinition basin(double bottom, double length, double width, double slope) {
    StorageDefinition d;
    d.type = StorageType::Basin;
    d.bottomElev = bottom;
    d.length = length;
    d.width = width;
    d.sideSlope = slope;
    return d;
}

// Volume (ac-ft above the pool) and surface area (ac) expected at a stage.
struct Expected {
    double stage;
    double volume;
    double area;
};

struct ShapeCase {
    const char* name;
    StorageDefinition definition;
    double pool;
    std::vector<Expected> expected;
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

// A basin's closed form at depth d above its bottom, in acre-feet and acres.
double basinVolume(double l, double w, double z, double d) {
    return (l * w * d + (l + w) * z * d * d + 4.0 / 3.0 * z * z * d * d * d) / kFt2PerAcre;
}
double basinArea(double l, double w, double z, double d) {
    return (l + 2 * z * d) * (w + 2 * z * d) / kFt2PerAcre;
}

ShapeCase basinCase() {
    const double l = 200, w = 100, z = 3, bottom = 20, pool = 22;
    std::vector<Expected> expected;
    for (const double d : {2.0, 2.25, 3.0, 4.5, 9.0, 31.0})
        expected.push_back({bottom + d, basinVolume(l, w, z, d) - basinVolume(l, w, z, 2.0),
                            basinArea(l, w, z, d)});
    return {"BasinAgainstItsClosedForm", basin(bottom, l, w, z), pool, expected};
}

ShapeCase verticalBasinCase() {
    // No side slope: a box, the volume linear in the depth.
    return {"VerticalSidedBasin",
            basin(10, 208.71, 208.71, 0),
            10,
            {{10, 0, 208.71 * 208.71 / kFt2PerAcre},
             {13.5, 3.5 * 208.71 * 208.71 / kFt2PerAcre, 208.71 * 208.71 / kFt2PerAcre}}};
}

ShapeCase pyramidBasinCase() {
    // No bottom area: an inverted pyramid, 4/3 Z^2 d^3.
    return {"PyramidBasin",
            basin(5, 0, 0, 4),
            5,
            {{8, 4.0 / 3 * 16 * 27 / kFt2PerAcre, 64 * 9 / kFt2PerAcre}}};
}

// A cone standing on its apex at 10 ft, its radius 30 ft per foot of depth: the conic law is
// exact for it, so every stage between and beyond the rows holds the cone's own volume.
ShapeCase coneCase() {
    const double apex = 10, spread = 30;
    const auto area = [&](double d) {
        return std::numbers::pi * spread * spread * d * d / kFt2PerAcre;
    };
    const auto volume = [&](double d) {
        return std::numbers::pi * spread * spread * d * d * d / 3 / kFt2PerAcre;
    };
    std::vector<StorageRow> rows;
    for (const double d : {0.0, 1.0, 2.5, 4.0, 6.0})
        rows.push_back({apex + d, area(d)});
    std::vector<Expected> expected;
    for (const double d : {0.0, 0.4, 1.0, 1.7, 2.5, 3.3, 5.9, 6.0})
        expected.push_back({apex + d, volume(d), area(d)});
    // Above the top, walls of the top's area.
    expected.push_back({apex + 7.5, volume(6) + 1.5 * area(6), area(6)});
    return {"ConicTableAgainstACone", table(StorageType::ElevationArea, rows), apex, expected};
}

// Hand sums: (10, 1), (12, 2), (13, 4) acres; the area linear between rows, each span's
// volume its height times the mean of its ends.
ShapeCase averageEndAreaCase() {
    return {"AverageEndAreaAgainstHandSums",
            table(StorageType::ElevationArea, {{10, 1}, {12, 2}, {13, 4}},
                  StorageMethod::AverageEndArea),
            10,
            {{10, 0, 1},
             {11, 1.25, 1.5},
             {12, 3, 2},
             {12.5, 3 + 0.5 * 2.5, 3},
             {13, 6, 4},
             {14, 10, 4}}};
}

// The pool inside the table: volumes count from it, and below it they are negative.
ShapeCase averageEndAreaPoolInsideCase() {
    return {"AverageEndAreaWithThePoolInside",
            table(StorageType::ElevationArea, {{10, 1}, {12, 2}, {13, 4}},
                  StorageMethod::AverageEndArea),
            11,
            {{11, 0, 1.5}, {12, 1.75, 2}, {13, 4.75, 4}}};
}

// Cumulative volumes (10, 5), (11, 7), (13, 8): 2 ac below 11 ft, 0.5 ac above, and the walls
// of the last span's 0.5 ac above 13 ft; at a row's own elevation, the span above it.
ShapeCase elevationVolumeCase() {
    return {"ElevationVolumeLinearBetweenRows",
            table(StorageType::ElevationVolume, {{10, 5}, {11, 7}, {13, 8}}),
            10,
            {{10, 0, 2}, {10.5, 1, 2}, {11, 2, 0.5}, {12, 2.5, 0.5}, {13, 3, 0.5}, {15, 4, 0.5}}};
}

class StorageShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(StorageShapes, HoldTheirVolumeAndAreaAndInvertToTheStage) {
    const ShapeCase& c = GetParam();
    const Storage storage = storageOf(c.definition, c.pool);
    EXPECT_EQ(storage.permanentPool(), c.pool);
    EXPECT_EQ(storage.stageAt(0.0), c.pool);
    EXPECT_EQ(storage.volumeAt(c.pool), 0.0);
    for (const Expected& e : c.expected) {
        SCOPED_TRACE(::testing::Message() << "stage " << e.stage);
        EXPECT_NEAR(storage.volumeAt(e.stage), e.volume, 1e-12 * std::max(1.0, e.volume));
        EXPECT_NEAR(storage.areaAt(e.stage), e.area, 1e-13 * std::max(1.0, e.area));
        if (e.volume > 0.0) {
            EXPECT_NEAR(storage.stageAt(e.volume), e.stage, kStageTolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Laws, StorageShapes,
                         ::testing::Values(basinCase(), verticalBasinCase(), pyramidBasinCase(),
                                           coneCase(), averageEndAreaCase(),
                                           averageEndAreaPoolInsideCase(), elevationVolumeCase()),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                             return std::string(info.param.name);
                         });

// Spans whose areas differ little, by some fifty times and by thousands of times.
PondStorageText flaringContours() {
    PondStorageText s;
    s.type = StorageType::ElevationArea;
    s.rows = {{"23", "0.01"}, {"24", "0.5"}, {"25", "0.6"}, {"26", "30"}, {"27", "4000"}};
    return s;
}

// Every storage of the retail pond inverted across its whole range, beyond its rows and far
// above its top: the stage of a stage's volume is that stage to 1e-9 ft.
TEST(StorageShapes, InvertEveryStageToANanofoot) {
    const FormatSettings c = cLocaleSettings();
    for (const PondStorageText& text :
         {testing::retailContours(), testing::retailContours(StorageMethod::AverageEndArea),
          testing::retailVolumes(), testing::retailBasin(), flaringContours()}) {
        const Storage storage = storageOf(readPondStorage(text, c).definition, 24);
        for (double stage = 24; stage <= 60; stage += 0.0137) {
            SCOPED_TRACE(::testing::Message() << storageTypeWord(text.type) << " stage " << stage);
            EXPECT_NEAR(storage.stageAt(storage.volumeAt(stage)), stage, kStageTolerance);
        }
        // Volumes above the pool are differences of volumes from the storage's bottom: they
        // keep the digits of those, some 1e-15 ac-ft.
        for (const double volume : {1e-9, 1e-4, 0.3, 2.0, 17.0, 500.0})
            EXPECT_NEAR(storage.volumeAt(storage.stageAt(volume)), volume, 1e-12 * volume + 1e-14);
    }
}

TEST(StorageShapes, ASpanWithoutAreaGivesTheLowestStageThatHoldsTheVolume) {
    const Storage storage = storageOf(table(StorageType::ElevationArea, {{10, 0}, {11, 0}, {12, 1}},
                                            StorageMethod::AverageEndArea),
                                      10);
    EXPECT_EQ(storage.volumeAt(11), 0.0);
    EXPECT_NEAR(storage.stageAt(1e-6), 11 + std::sqrt(2e-6), 1e-9);
    EXPECT_NEAR(storage.stageAt(0.5), 12, 1e-12);
}

TEST(StorageShapes, ATableHasATopAndTheOthersHaveNone) {
    EXPECT_EQ(storageOf(table(StorageType::ElevationVolume, {{10, 5}, {11, 7}}), 10).top(), 11.0);
    EXPECT_EQ(storageOf(table(StorageType::ElevationArea, {{10, 1}, {12, 2}}), 10).top(), 12.0);
    EXPECT_FALSE(storageOf(basin(10, 5, 5, 1), 10).top());
    EXPECT_FALSE(Storage(PrismStorage{1, 10}).top());
}

// ---- The texts and their problems

PondStorageText rowsText(StorageType type, std::vector<StorageRowText> rows) {
    PondStorageText text;
    text.type = type;
    text.rows = std::move(rows);
    return text;
}

struct ProblemCase {
    const char* name;
    PondStorageText text;
    double pool;
    StorageProblem expected; // the first problem found
};

void PrintTo(const ProblemCase& c, std::ostream* out) {
    *out << c.name;
}

PondStorageText basinText(const char* bottom, const char* length, const char* width,
                          const char* slope) {
    PondStorageText text;
    text.type = StorageType::Basin;
    text.bottomElev = bottom;
    text.length = length;
    text.width = width;
    text.sideSlope = slope;
    return text;
}

class StorageProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(StorageProblems, NameTheFieldAndTheRow) {
    const ProblemCase& c = GetParam();
    const FormatSettings settings = cLocaleSettings();
    const StorageReading reading = readPondStorage(c.text, settings);
    std::vector<StorageProblem> problems = reading.problems;
    if (problems.empty())
        problems = storageProblems(reading.definition, c.pool, settings, reading.rowOfEntry);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StorageProblems,
    ::testing::Values(
        ProblemCase{"NotANumber",
                    rowsText(StorageType::ElevationArea, {{"24", "1"}, {"2x5", "1.2"}}),
                    24,
                    {StorageField::Elevation, 2,
                     "the elevation '2x5' is not a valid floating point value"}},
        ProblemCase{"OneCellEmpty",
                    rowsText(StorageType::ElevationVolume, {{"24", "0"}, {"25", ""}}),
                    24,
                    {StorageField::Value, 2, "the volume is empty"}},
        ProblemCase{"OneRow",
                    rowsText(StorageType::ElevationArea, {{"24", "1"}, {"", ""}}),
                    24,
                    {StorageField::Table, 0, "the table needs at least two rows; it has 1"}},
        // The blank row is passed over, and the rows keep the numbers the window shows.
        ProblemCase{
            "OutOfOrderAfterABlankRow",
            rowsText(StorageType::ElevationArea,
                     {{"24", "1"}, {"", ""}, {"26", "1.4"}, {"25", "1.2"}}),
            24,
            {StorageField::Elevation, 4, "the elevation (25 ft) is not above row 3's (26 ft)"}},
        ProblemCase{
            "NegativeArea",
            rowsText(StorageType::ElevationArea, {{"24", "1"}, {"25", "-0.2"}, {"26", "1"}}),
            24,
            {StorageField::Value, 2, "the area (-0.2 ac) is negative"}},
        ProblemCase{"TopAreaZero",
                    rowsText(StorageType::ElevationArea, {{"24", "1"}, {"25", "0"}}),
                    24,
                    {StorageField::Value, 2,
                     "the last row's area is 0: above the table the pond has no room to rise"}},
        ProblemCase{
            "VolumesNotRising",
            rowsText(StorageType::ElevationVolume, {{"24", "0"}, {"25", "2"}, {"26", "2"}}),
            24,
            {StorageField::Value, 3, "the volume (2 ac-ft) is not above row 2's (2 ac-ft)"}},
        ProblemCase{"TableAboveThePool",
                    rowsText(StorageType::ElevationArea, {{"24.5", "1"}, {"25", "1.2"}}),
                    24,
                    {StorageField::Elevation, 1,
                     "the table starts at 24.5 ft, above the permanent pool (24 ft): it must "
                     "start at or below it"}},
        ProblemCase{"BasinAboveThePool",
                    basinText("24.01", "100", "50", "3"),
                    24,
                    {StorageField::Bottom, 0,
                     "the bottom (24.01 ft) lies above the permanent pool (24 ft): it must lie "
                     "at or below it"}},
        ProblemCase{"BasinNegativeWidth",
                    basinText("20", "100", "-5", "3"),
                    24,
                    {StorageField::Width, 0, "the bottom width (-5 ft) is negative"}},
        ProblemCase{"BasinWithoutRoom",
                    basinText("20", "100", "0", "0"),
                    24,
                    {StorageField::Length, 0,
                     "a basin without a bottom area and with vertical sides holds no water: give "
                     "it a length and a width, or a side slope"}},
        ProblemCase{"BasinFieldEmpty",
                    basinText("20", "100", "50", ""),
                    24,
                    {StorageField::SideSlope, 0, "the side slope is empty"}},
        ProblemCase{"Overflowing",
                    rowsText(StorageType::ElevationArea, {{"24", "1e308"}, {"1e300", "1e308"}}),
                    24,
                    {StorageField::Table, 0,
                     "the storage's numbers are too large for its volumes to be held"}}),
    [](const ::testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.name); });

TEST(StorageProblems, TheRetailStoragesHaveNone) {
    const FormatSettings c = cLocaleSettings();
    for (const PondStorageText& text :
         {testing::retailContours(), testing::retailVolumes(), testing::retailBasin()}) {
        const StorageReading reading = readPondStorage(text, c);
        EXPECT_TRUE(reading.problems.empty());
        EXPECT_TRUE(storageProblems(reading.definition, 24, c).empty());
    }
}

TEST(StorageProblems, ReadTheUsersDecimalSeparator) {
    const FormatSettings german{',', "dd.MM.yyyy"};
    const StorageReading reading = readPondStorage(
        rowsText(StorageType::ElevationArea, {{"24,5", "1,25"}, {"25", "2"}}), german);
    ASSERT_TRUE(reading.problems.empty());
    EXPECT_EQ(reading.definition.rows.front(), (StorageRow{24.5, 1.25}));
}

// ---- The storage in a results run

MainWindowControls retailWith(const PondStorageText& storage, const char* permRate = "0") {
    MainWindowControls c = testing::retailPond();
    c.pondStorage = storage;
    c.EditRPerm = permRate;
    return c;
}

TEST(StorageInARun, FailsWithTheProblemAndItsRow) {
    MainWindowControls c = retailWith(testing::retailContours());
    c.EditpermpoolElev = "22.5"; // below the table's first row at 23 ft
    try {
        performResultsRun(c, testing::smoothDayStorm(), cLocaleSettings());
        FAIL() << "a table above the pool must fail the run";
    } catch (const RunError& error) {
        EXPECT_STREQ(error.what(), "CHECK DATA!");
        EXPECT_EQ(error.detail(), "Pond storage row 1: the table starts at 23 ft, above the "
                                  "permanent pool (22.5 ft): it must start at or below it");
        EXPECT_EQ(error.control(), kPondStorageName);
        EXPECT_EQ(error.row(), 1);
    }
}

TEST(StorageInARun, ReadsNoPondAreaWhileAStorageStandsInForIt) {
    MainWindowControls c = retailWith(testing::retailBasin());
    c.EditPSA = "not a number";
    const ResultsRun run = performResultsRun(c, testing::smoothDayStorm(), cLocaleSettings());
    EXPECT_EQ(run.inputs.pondArea, 0.0);
    EXPECT_EQ(run.inputs.storage.type, StorageType::Basin);
    c.pondStorage.type = StorageType::Prism;
    EXPECT_THROW(performResultsRun(c, testing::smoothDayStorm(), cLocaleSettings()), RunError);
}

// Each step: Stage-1 from the volume with the step's standing inflow, percolation over the
// area at Stage-1, Stage-2 the stage of the volume at the step's end.
TEST(StorageInARun, RoutesEveryStepThroughTheStorage) {
    const MainWindowControls c = retailWith(testing::retailContours(), "1.5");
    const ResultsRun run = performResultsRun(c, testing::smoothDayStorm(), cLocaleSettings());
    const Storage storage = storageFor(run.inputs);
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        double volume = 0;
        const auto rows = run.routing.event(p);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            SCOPED_TRACE(::testing::Message() << "event " << p << " row " << k);
            const RoutingRow& row = rows[k];
            const double standing = k == 0 ? row.inflowVol : 0.5 * row.inflowVol;
            EXPECT_EQ(row.stage1, std::max(storage.stageAt(volume + standing), 24.0));
            EXPECT_EQ(row.infiltrationVol, row.deltaT * storage.areaAt(row.stage1) *
                                               kSquareFeetPerAcre * (1.5 / 12) /
                                               kSquareFeetPerAcre);
            volume = row.cumVol;
            EXPECT_EQ(row.stage2, std::max(storage.stageAt(volume), 24.0));
        }
    }
    // The infiltration rate the run reports is that of the area at the pool.
    EXPECT_DOUBLE_EQ(run.infiltrationRate, 1.0 * kSquareFeetPerAcre * 1.5 / 12);
}

} // namespace
} // namespace velmora
