// The NOAA Atlas 14 precipitation frequency CSV: the estimates read by return period and
// duration label, in inches, whatever the file's units and line ends; what is missing named.
#include "projectfile/precipitationcsv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using ::testing::HasSubstr;

struct Duration {
    const char* label;
    double hours;
};

const Duration kDurations[] = {{"5-min", 5.0 / 60}, {"15-min", 0.25}, {"60-min", 1},
                               {"6-hr", 6},         {"24-hr", 24},    {"2-day", 48}};

// A depth (in) growing with the duration and the return period, so every cell differs.
double depthOf(int row, int years) {
    return 0.5 + row + years / 100.0;
}

// A file as the server writes it: metadata, the estimates, then the bounds of the interval
// (whose values differ, to show that only the estimates are read) and the date line.
std::string csvFile(const std::string& units, const std::vector<int>& periods,
                    const std::string& lineEnd = "\r\n", double scale = 1.0) {
    std::string text = "Point precipitation frequency estimates (" + units + ")" + lineEnd +
                       "NOAA Atlas 14 Volume 9 Version 2" + lineEnd + "Data type: Precipitation " +
                       "depth" + lineEnd + "Time series type: Partial duration" + lineEnd +
                       "Project area: Southeastern States" + lineEnd + "Latitude: 27.9506 Degree" +
                       lineEnd + "Longitude: -82.4572 Degree" + lineEnd +
                       "Elevation (USGS): 36.0 ft" + lineEnd + lineEnd +
                       "PRECIPITATION FREQUENCY ESTIMATES" + lineEnd;
    const auto table = [&](double offset) {
        text += "by duration for ARI (years):";
        for (int years : periods)
            text += ", " + std::to_string(years);
        text += lineEnd;
        int row = 0;
        for (const Duration& d : kDurations) {
            text += std::string(d.label) + ":";
            for (int years : periods)
                text += "," + std::to_string((depthOf(row, years) + offset) * scale);
            text += lineEnd;
            ++row;
        }
        text += lineEnd;
    };
    table(0);
    text += "LOWER LIMIT OF 90% CONFIDENCE INTERVAL" + lineEnd;
    table(-0.25);
    text += "UPPER LIMIT OF 90% CONFIDENCE INTERVAL" + lineEnd;
    table(+0.25);
    text += "Date/time (GMT):  Sat Dec 12 14:05:33 2026" + lineEnd;
    return text;
}

const std::vector<int> kAllPeriods{1, 2, 5, 10, 25, 50, 100, 200, 500, 1000};

struct FormatCase {
    const char* name;
    std::string text;
    double factor; // inches per value, with the duration for intensities
    bool intensity;
};

class PrecipitationFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(PrecipitationFormats, ReadsTheEstimatesInInches) {
    const FormatCase& c = GetParam();
    const PrecipitationTable table = parsePrecipitationCsv(c.text);
    ASSERT_EQ(table.rows.size(), std::size(kDurations));
    for (std::size_t k = 0; k < table.rows.size(); ++k) {
        const PrecipitationRow& row = table.rows[k];
        EXPECT_EQ(row.label, kDurations[k].label);
        EXPECT_DOUBLE_EQ(row.hours, kDurations[k].hours);
        for (std::size_t p = 0; p < kDesignStormYears.size(); ++p) {
            const double value = depthOf(static_cast<int>(k), kDesignStormYears[p]);
            const double inches = value * c.factor * (c.intensity ? row.hours : 1.0);
            EXPECT_NEAR(row.depths[p], inches, 1e-9) << row.label << " " << kDesignStormYears[p];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrecipitationFormats,
    testing::Values(
        FormatCase{"InchesCrLf", csvFile("inches", kAllPeriods), 1.0, false},
        FormatCase{"InchesLf", csvFile("inches", kAllPeriods, "\n"), 1.0, false},
        FormatCase{"Millimetres", csvFile("millimeters", kAllPeriods, "\r\n", 25.4), 1.0, false},
        FormatCase{"InchesPerHour", csvFile("inches/hour", kAllPeriods), 1.0, true},
        FormatCase{"MillimetresPerHour", csvFile("millimeters/hour", kAllPeriods, "\n", 25.4), 1.0,
                   true},
        FormatCase{"FewerReturnPeriods", csvFile("inches", {2, 5, 10, 25, 50, 100}), 1.0, false}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::string text;
    const char* message; // a part of the message
};

std::string replaced(std::string text, const std::string& from, const std::string& to,
                     bool everywhere = false) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = everywhere ? text.find(from, at + to.size()) : std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

class PrecipitationRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(PrecipitationRefused, NamesWhatIsMissing) {
    try {
        parsePrecipitationCsv(GetParam().text);
        FAIL() << "the file must be refused";
    } catch (const PrecipitationCsvError& e) {
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

const std::string kInches = csvFile("inches", kAllPeriods);

INSTANTIATE_TEST_SUITE_P(
    Cases, PrecipitationRefused,
    testing::Values(RefusedCase{"NoTwentyFiveYearColumn", csvFile("inches", {2, 5, 10, 50, 100}),
                                "line 11: the heading has no 25-year column"},
                    RefusedCase{"NoHeading",
                                replaced(kInches, "by duration for ARI", "by duration for", true),
                                "no heading line \"by duration for ARI (years):\""},
                    RefusedCase{"NoHeadingOfTheEstimates",
                                replaced(kInches, "by duration for ARI", "by duration for"),
                                "line 19: the estimates have no heading line"},
                    RefusedCase{"NotANumber", replaced(kInches, "3.600000", "abc"),
                                "line 15: the 10-year value of 6-hr, 'abc', is not a number"},
                    RefusedCase{"Truncated", kInches.substr(0, kInches.find("24-hr") + 12),
                                "line 16: the 24-hr row has no 5-year value"},
                    RefusedCase{"NoUnits",
                                replaced(kInches, "Point precipitation", "Precipitation"),
                                "does not say its units"},
                    RefusedCase{"OtherUnits", replaced(kInches, "(inches)", "(feet)"),
                                "line 1: the units \"feet\" are none of"},
                    RefusedCase{"AProjectFile", "Example pond\r\n3/15/2007\r\nP-1\r\n0\r\n",
                                "not a precipitation frequency table"},
                    RefusedCase{"NoDurations", kInches.substr(0, kInches.find("5-min")),
                                "line 12: no duration follows the heading"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(PrecipitationRows, UpToTheLongestChosen) {
    const PrecipitationTable table = parsePrecipitationCsv(kInches);
    const std::vector<PrecipitationRow> day = rowsUpTo(table, 24);
    ASSERT_EQ(day.size(), 5U);
    EXPECT_EQ(day.back().label, "24-hr");
    EXPECT_EQ(rowsUpTo(table, 6).back().label, "6-hr");
    EXPECT_THROW(rowsUpTo(table, 0.01), PrecipitationCsvError);
}

} // namespace
} // namespace velmora
