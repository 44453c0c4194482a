// velmora-cli import-rainfall: a NOAA Atlas 14 table into a project, and what it refuses.
#include "clitestsupport.h"
#include "projectfile/projectfile.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

using clitest::readBytes;
using clitest::runVelmora;
using ::testing::HasSubstr;

const std::string kTable = VELMORA_EXAMPLES_DIR "/atlas14-example-site.csv";
const std::string kProject = VELMORA_EXAMPLES_DIR "/detention-pond.vlm";

class ImportCliTest : public clitest::ScratchFolderTest {
  protected:
    std::string out() const { return (dir_ / "imported.vlm").string(); }
};

TEST_F(ImportCliTest, FillsTheRainfallUpToTheLongestChosenAndTheIntensitiesAtTc) {
    auto result = runVelmora({"import-rainfall", kTable, kProject, "-o", out()});
    ASSERT_EQ(result.exitCode, kExitSuccess) << result.err;
    EXPECT_THAT(result.out, HasSubstr("Imported 10 durations, 5-min to 24-hr (depths in inches)"));
    ReadResult read = readProjectFile(out(), cLocaleSettings());
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.words.rainfallRows.size(), 10U);
    EXPECT_EQ(read.words.rainfallRows[0][0].text, "0.083");
    EXPECT_EQ(read.words.rainfallRows[9][0].text, "24.000");
    EXPECT_EQ(read.words.rainfallRows[9][5].text, "11.400"); // the 100-year day
    EXPECT_EQ(read.words.userIntensities[0].text, "4.100");  // the project's own

    result = runVelmora({"import-rainfall", kTable, kProject, "--max-duration", "6",
                         "--intensities-at-tc", "-o", out()});
    ASSERT_EQ(result.exitCode, kExitSuccess) << result.err;
    EXPECT_THAT(result.out, HasSubstr("Intensities at Tc (45.00 min), in/h: 5-year 2.739"));
    read = readProjectFile(out(), cLocaleSettings());
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.words.rainfallRows.size(), 8U);
    EXPECT_EQ(read.words.userIntensities[0].text, "2.739");
    EXPECT_EQ(*read.words.intensityMethod, 0);
}

TEST_F(ImportCliTest, RefusesWhatItCannotImportAndWritesNothing) {
    std::string noTwentyFive = readBytes(kTable);
    noTwentyFive.replace(noTwentyFive.find(" 25,"), 4, " 20,");
    const std::string table = (dir_ / "no-25.csv").string();
    std::ofstream(table, std::ios::binary) << noTwentyFive;
    std::string badTc = readBytes(kProject);
    badTc.replace(badTc.find("\n45.00"), 6, "\n4000");
    const std::string project = (dir_ / "tc.vlm").string();
    std::ofstream(project, std::ios::binary) << badTc;

    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {{"import-rainfall", table, kProject, "-o", out()},
         kExitFile,
         "line 14: the heading has no 25-year column"},
        {{"import-rainfall", kProject, kProject, "-o", out()},
         kExitFile,
         "not a precipitation frequency table"},
        {{"import-rainfall", kTable, (dir_ / "none.vlm").string(), "-o", out()},
         kExitFile,
         "The file could not be opened"},
        {{"import-rainfall", kTable, project, "--intensities-at-tc", "-o", out()},
         kExitProject,
         "4000 min, lies outside the rainfall table's durations (5 to 1440 min)"},
        {{"import-rainfall", kTable, kProject}, kExitUsage, "needs an output file: -o OUT.vlm"},
        {{"import-rainfall", kTable, "-o", out()}, kExitUsage, "takes the table FILE.csv and"},
        {{"import-rainfall", kTable, kProject, "--max-duration", "0", "-o", out()},
         kExitUsage,
         "--max-duration takes a positive number of hours, not '0'"},
    };
    for (const Case& c : cases) {
        const auto result = runVelmora(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message;
        EXPECT_THAT(result.err, HasSubstr(c.message));
        EXPECT_FALSE(std::filesystem::exists(out())) << c.message;
    }
}

} // namespace
} // namespace velmora
