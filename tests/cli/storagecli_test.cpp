// velmora-cli with a pond storage other than the prism: run, check and size.
#include "cli/cli.h"
#include "clitestsupport.h"
#include "projectfile/projectfile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;

using clitest::CliOutcome;
using clitest::kWorkedStep;
using clitest::readBytes;
using clitest::runVelmora;

using StorageCliTest = clitest::ScratchFolderTest;

const std::string kContoursExample =
    (fs::path(VELMORA_EXAMPLES_DIR) / "detention-pond-contours.vlm").string();

TEST(StorageCli, RunSaysWhichStorageItRoutedThrough) {
    const CliOutcome text = runVelmora({"run", kContoursExample, "--event", "100"});
    ASSERT_EQ(text.exitCode, kExitSuccess) << text.err;
    EXPECT_THAT(text.out, HasSubstr("Pond:             storage elevation-area table, conic, 7 "
                                    "rows, permanent pool 24 ft, percolation 0.1 in/hr\n"));

    // "storage" comes after today's keys, the rows as the run read them.
    const CliOutcome json = runVelmora({"run", kContoursExample, "--format", "json"});
    ASSERT_EQ(json.exitCode, kExitSuccess) << json.err;
    EXPECT_LT(json.out.find("\"warnings\": ["), json.out.find("\"storage\": "));
    EXPECT_THAT(json.out,
                EndsWith(",\n \"storage\": {\"type\": \"elevation-area\", \"method\": \"conic\", "
                         "\"rows\": [{\"elevation\": 22, \"area\": 0.62}, {\"elevation\": 23, "
                         "\"area\": 0.78}, {\"elevation\": 24, \"area\": 0.95}, {\"elevation\": "
                         "25, \"area\": 1.14}, {\"elevation\": 26, \"area\": 1.36}, "
                         "{\"elevation\": 27, \"area\": 1.6}, {\"elevation\": 28, \"area\": "
                         "1.86}]}}\n"));
    for (const char* event : {"5", "10", "25", "50", "100"})
        EXPECT_EQ(runVelmora({"run", kContoursExample, "--event", event}).exitCode, kExitSuccess);
}

TEST_F(StorageCliTest, ABasinInTheJsonAndAPrismWithout) {
    const std::string basin = project(
        "basin.vlm", kWorkedStep + "[storage]\ntype basin\nbottom 98\nlength 120\nwidth 80.5\n"
                                   "slope 2.5\n");
    const CliOutcome json = runVelmora({"run", basin, "--format", "json"});
    ASSERT_EQ(json.exitCode, kExitSuccess) << json.err;
    EXPECT_THAT(json.out, EndsWith(",\n \"storage\": {\"type\": \"basin\", \"bottom\": 98, "
                                   "\"length\": 120, \"width\": 80.5, \"slope\": 2.5}}\n"));
    const CliOutcome prism =
        runVelmora({"run", project("prism.vlm", kWorkedStep), "--format", "json"});
    EXPECT_EQ(prism.out.find("\"storage\""), std::string::npos);
}

// Each problem on its line: keys the type does not read, rows out of order, a table above the
// pool; the file does not run.
TEST_F(StorageCliTest, CheckListsTheStoragesProblemsByLine) {
    const std::string path = project(
        "wrong.vlm", kWorkedStep + "[storage]\ntype elevation-area\nmethod conic\nrow 100.5 1\n"
                                   "row 100.2 1.2\nbottom 99\n");
    const CliOutcome result = runVelmora({"check", path});
    EXPECT_EQ(result.exitCode, kExitProject);
    EXPECT_EQ(result.out,
              path +
                  ": line 26: pond storage: a storage of type elevation-area does not read "
                  "'bottom': Save would leave it out\n" +
                  path +
                  ": line 25: pond storage row 2: the elevation (100.2 ft) is not above "
                  "row 1's (100.5 ft)\n" +
                  path +
                  ": line 24: pond storage row 1: the table starts at 100.5 ft, above "
                  "the permanent pool (100 ft): it must start at or below it\n");

    const CliOutcome run = runVelmora({"run", path});
    EXPECT_EQ(run.exitCode, kExitProject);
    EXPECT_EQ(run.err, "CHECK DATA! Pond storage row 2: the elevation (100.2 ft) is not above row "
                       "1's (100.5 ft)\n");
}

TEST_F(StorageCliTest, CheckPointsTheWarningAtTheTablesLastRow) {
    const std::string path = project(
        "short.vlm", kWorkedStep + "[storage]\ntype elevation-volume\nrow 99 0\nrow 100 0.5\n"
                                   "row 100.2 0.8\n");
    const CliOutcome result = runVelmora({"check", path});
    EXPECT_EQ(result.exitCode, kExitSuccess) << result.out;
    EXPECT_THAT(result.out, HasSubstr(path + ": warning: line 25: the pond rises above its "
                                             "storage table's top (100.20 ft) in the 5-year "
                                             "event; extend the table\n"));
}

// The plan factor found, the new values printed, and -o writes them: the file saved runs to
// the same peaks the command printed.
TEST_F(StorageCliTest, SizeScalesThePlanAndWritesTheNewValues) {
    const fs::path out = dir_ / "sized.vlm";
    const CliOutcome result = runVelmora({"size", kContoursExample, "--vary", "pond-area",
                                          "--target", "stage=25.8", "-o", out.string()});
    ASSERT_EQ(result.exitCode, kExitSuccess) << result.err;
    EXPECT_THAT(result.out, HasSubstr("Plan area factor: 1 -> 1.483, the smallest that keeps the "
                                      "peak stage of all five events at or below 25.8 ft\n"
                                      "Scaled elevation-area table, conic, 7 rows:\n"
                                      "  row 1: 22 ft, area 0.91946 ac\n"));
    const std::string saved = readBytes(out);
    EXPECT_THAT(saved, EndsWith("[storage]\r\ntype elevation-area\r\nmethod conic\r\nrow 22 "
                                "0.91946\r\nrow 23 1.15674\r\nrow 24 1.40885\r\nrow 25 "
                                "1.69062\r\nrow 26 2.01688\r\nrow 27 2.3728\r\nrow 28 "
                                "2.75838\r\n"));
    const CliOutcome check = runVelmora({"design", out.string()});
    EXPECT_EQ(check.exitCode, kExitSuccess) << check.out;

    // The size of the basin keeps the ratio of its sides.
    const std::string basin = project(
        "basin.vlm", kWorkedStep + "[storage]\ntype basin\nbottom 98\nlength 200\nwidth 100\n"
                                   "slope 3\n");
    const CliOutcome sized = runVelmora(
        {"size", basin, "--vary", "pond-area", "--target", "stage=100.7", "-o", out.string()});
    ASSERT_EQ(sized.exitCode, kExitSuccess) << sized.err;
    EXPECT_THAT(sized.out, HasSubstr("Scaled basin: bottom length "));
    const ReadResult read = readProjectFile(out, cLocaleSettings());
    ASSERT_TRUE(read.ok());
    const auto& lines = read.words.extension.front().lines;
    EXPECT_NEAR(std::stod(lines[2].words[0]) / std::stod(lines[3].words[0]), 2.0, 1e-5);
}

} // namespace
} // namespace velmora
