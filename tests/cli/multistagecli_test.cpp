// velmora-cli with a multi-stage outlet: the outlet and the devices at each peak in run's
// output, size --device, check naming the device and field, plot --rating and the report's
// outlet devices sheet.
#include "cli/cli.h"
#include "clitestsupport.h"
#include "projectfixtures.h"

#include <QImage>
#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

using clitest::CliOutcome;
using clitest::runVelmora;
using testing::replaced;
const auto readText = clitest::readBytes;

const fs::path kExamples = VELMORA_EXAMPLES_DIR;
const std::string kExample = (kExamples / "multi-stage-outlet.vlm").string();
const std::string kWeirPond = (kExamples / "detention-pond.vlm").string();

using MultiStageCliTest = clitest::ScratchFolderTest;

std::string pdfInfo(const fs::path& pdf) {
    std::string output;
    if (FILE* pipe = popen(("pdfinfo '" + pdf.string() + "'").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        pclose(pipe);
    }
    return output;
}

// The example's outlet with `outlet` in place of its [outlet] section.
std::string exampleWith(const std::string& outlet) {
    const std::string text = readText(kExample);
    return text.substr(0, text.find("[outlet]")) + outlet;
}

TEST_F(MultiStageCliTest, RunJsonHoldsTheOutletAndEachEventsDevicesAtThePeak) {
    const CliOutcome json = runVelmora({"run", kExample, "--format", "json"});
    ASSERT_EQ(json.exitCode, kExitSuccess) << json.err;
    EXPECT_THAT(json.out,
                HasSubstr("\"outlet\": {\"tailwater\": 24.25, \"devices\": [\n"
                          "  {\"kind\": \"circular-orifice\", \"invert\": 24, \"diameter\": 8, "
                          "\"coefficient\": 0.6},\n"
                          "  {\"kind\": \"circular-riser\", \"crest\": 25.5, \"diameter\": 24, "
                          "\"weirCoefficient\": 3.33, \"orificeCoefficient\": 0.6},\n"
                          "  {\"kind\": \"broad-weir\", \"crest\": 25.75, \"length\": 360, "
                          "\"coefficient\": 3}]}"));
    EXPECT_THAT(json.out, HasSubstr("\"meetsPreDev\": true, \"deviceFlowsAtPeak\": [1.89712"));
    EXPECT_THAT(json.out, HasSubstr(", 0], \"governingDevice\": 1}"));
    EXPECT_THAT(json.out, HasSubstr("\"governingDevice\": 3}"));
    // The outlet's key comes after the design check's.
    EXPECT_LT(json.out.find("\"warnings\""), json.out.find("\"outlet\""));

    const CliOutcome weir = runVelmora({"run", kWeirPond, "--format", "json"});
    EXPECT_THAT(weir.out, Not(HasSubstr("\"outlet\"")));
    EXPECT_THAT(weir.out, Not(HasSubstr("deviceFlowsAtPeak")));

    const CliOutcome text = runVelmora({"run", kExample});
    EXPECT_THAT(text.out, HasSubstr("Outlet: Multi-stage outlet, 3 devices, tailwater 24.25 ft: "
                                    "1) Circular orifice: invert elevation 24 ft"));
    EXPECT_THAT(text.out, HasSubstr("Outlet devices at each event's peak stage (cfs)\n"
                                    "    Event  1 circ. orifice          2 riser       3 spillway"
                                    "  Governs\n"
                                    "   5-year             1.90             0.74             0.00"
                                    "  1 circ. orifice\n"));
}

TEST_F(MultiStageCliTest, SizeVariesTheDeviceItIsGivenAndWritesItBack) {
    const std::string sized = (dir_ / "sized.vlm").string();
    const CliOutcome result =
        runVelmora({"size", kExample, "--vary", "opening", "--device", "1", "-o", sized});
    ASSERT_EQ(result.exitCode, kExitSuccess) << result.err;
    EXPECT_THAT(result.out, ::testing::StartsWith("Orifice diameter of device 1: 8 in -> "));
    const std::string found = result.out.substr(
        result.out.find("-> ") + 3, result.out.find(" in,") - result.out.find("-> ") - 3);
    // Only the orifice's diameter changed in the file, written as found.
    EXPECT_EQ(readText(sized), replaced(readText(kExample), "device circular-orifice 24.00 8 0.6",
                                        "device circular-orifice 24.00 " + found + " 0.6"));
    EXPECT_EQ(runVelmora({"design", sized}).exitCode, kExitSuccess);
}

TEST_F(MultiStageCliTest, SizeRefusesADeviceItCannotVary) {
    const std::string notch =
        project("notch.vlm", exampleWith("[outlet]\r\ndevice vnotch-weir 24.5 90 2.5\r\n"
                                         "device broad-weir 25.75 360 3.0\r\n"));
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"size", kExample, "--vary", "opening"},
         "--vary opening of a multi-stage outlet needs --device N: " + kExample + " has 3 devices"},
        {{"size", kExample, "--vary", "opening", "--device", "4"},
         kExample + " has 3 devices, not 4"},
        {{"size", kExample, "--vary", "opening", "--device", "0"},
         "--device takes a device's number from 1, not '0'"},
        {{"size", notch, "--vary", "opening", "--device", "1"},
         "device 1 of " + notch + " is a V-notch weir: it has no opening to vary"},
        {{"size", kWeirPond, "--vary", "opening", "--device", "1"},
         "--device names a device of a multi-stage outlet, and " + kWeirPond + " has none"},
        {{"size", kExample, "--vary", "pond-area", "--device", "1"},
         "--device names the device whose opening --vary opening sizes"},
        {{"run", kExample, "--device", "1"}, "unknown option '--device' for run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const CliOutcome outcome = runVelmora(c.args);
        EXPECT_EQ(outcome.exitCode, kExitUsage);
        EXPECT_THAT(outcome.err, HasSubstr(c.says));
    }
    EXPECT_THAT(runVelmora({"--help"}).out, HasSubstr("size ... --device N"));
}

// check reads every device as a run does and names the line, the device and the field; a
// device below the pool is a warning on its line.
TEST_F(MultiStageCliTest, CheckNamesTheDeviceAndTheField) {
    const std::string bad =
        project("bad.vlm", exampleWith("[outlet]\r\ndevice circular-orifice 24.00 8 0.6\r\n"
                                       "device circular-riser 25.50 -24 3.33 0.6\r\n"
                                       "device vnotch-weir 25 0 2.5\r\n"));
    const CliOutcome problems = runVelmora({"check", bad});
    EXPECT_EQ(problems.exitCode, kExitProject);
    EXPECT_THAT(problems.out, HasSubstr(bad + ": line 31: Outlet device 2 (circular riser), "
                                              "diameter (in): -24 is less than 0"));
    EXPECT_THAT(problems.out, HasSubstr(bad + ": line 32: Outlet device 3 (V-notch weir), angle "
                                              "(deg): 0 is not between 0 and 180 degrees"));

    const std::string none = project("none.vlm", exampleWith(""));
    const CliOutcome empty = runVelmora({"check", none});
    EXPECT_EQ(empty.exitCode, kExitProject);
    EXPECT_THAT(empty.out, HasSubstr("line 28: the multi-stage outlet (discharge method 4) has no "
                                     "devices"));

    const std::string low =
        project("low.vlm", replaced(readText(kExample), "device circular-orifice 24.00",
                                    "device circular-orifice 23.50"));
    const CliOutcome warned = runVelmora({"check", low});
    EXPECT_EQ(warned.exitCode, kExitSuccess) << warned.out;
    EXPECT_THAT(warned.out, HasSubstr(low + ": warning: line 31: outlet device 1 (orifice invert "
                                            "at 23.5 ft) lies below the permanent pool (24 ft)"));
    const CliOutcome json = runVelmora({"run", low, "--format", "json"});
    EXPECT_THAT(json.out, HasSubstr("{\"code\": \"device-below-pool\""));
}

TEST_F(MultiStageCliTest, PlotDrawsTheRatingCurveToo) {
    const fs::path pdf = dir_ / "rating.pdf";
    ASSERT_EQ(runVelmora({"plot", kExample, "--rating", "-o", pdf.string()}).exitCode,
              kExitSuccess);
    EXPECT_THAT(pdfInfo(pdf), HasSubstr("Pages:           2\n"));
    const fs::path svg = dir_ / "rating.svg";
    ASSERT_EQ(
        runVelmora({"plot", kExample, "--event", "100", "--rating", "-o", svg.string()}).exitCode,
        kExitSuccess);
    const std::string text = readText(svg);
    for (const char* words : {"Outlet rating curve", "Discharge (cfs)", "1 circ. orifice",
                              "3 spillway", "Tailwater", "Peak, 100-year"})
        EXPECT_THAT(text, HasSubstr(words));
    const fs::path png = dir_ / "rating.png";
    ASSERT_EQ(runVelmora({"plot", kWeirPond, "--rating", "-o", png.string()}).exitCode,
              kExitSuccess);
    EXPECT_EQ(QImage(QString::fromStdString(png.string())).size(), QSize(1400, 1300));
    EXPECT_EQ(runVelmora({"report", kExample, "--rating", "-o", png.string()}).exitCode,
              kExitUsage);
}

// The report's page lists the devices, and its design sheet is followed by the outlet devices
// sheet; a project of another outlet has no such sheet.
TEST_F(MultiStageCliTest, ReportListsTheDevicesAndAddsTheirSheet) {
    const fs::path pdf = dir_ / "report.pdf";
    ASSERT_EQ(runVelmora({"report", kExample, "--design-sheet", "-o", pdf.string()}).exitCode,
              kExitSuccess);
    EXPECT_THAT(pdfInfo(pdf), HasSubstr("Pages:           4\n"));
    const fs::path weir = dir_ / "weir.pdf";
    ASSERT_EQ(runVelmora({"report", kWeirPond, "--design-sheet", "-o", weir.string()}).exitCode,
              kExitSuccess);
    EXPECT_THAT(pdfInfo(weir), HasSubstr("Pages:           3\n"));

    const fs::path json = dir_ / "report.json";
    ASSERT_EQ(runVelmora({"report", kExample, "--design-sheet", "-o", json.string()}).exitCode,
              kExitSuccess);
    const std::string list = readText(json);
    for (const char* text :
         {"Disch. Method: Multi-Stage Outlet - 3 devices    Tailwater(ft): 24.25",
          "Outlet Devices:",
          "1  Circ. Orifice - Inv. Elev.(ft):24  Orif. Diam.(in):8  Orif. Coef.:0.6",
          "OUTLET DEVICES: each device's discharge (cfs) at each event's peak stage",
          "riser 24 in diameter, crest 25.5 ft", "6.48 *", "Governs (marked *)"})
        EXPECT_THAT(list, HasSubstr(text));
    EXPECT_THAT(list, HasSubstr("\"height\": 1605"));
}

} // namespace
} // namespace velmora
