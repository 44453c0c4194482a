// A multi-stage outlet on the report: the outlet line and the device list on the page, and the
// outlet devices sheet after the design sheet.
#include "platform/canvas/recordingcanvas.h"
#include "report/devicesheet.h"
#include "report/reportjson.h"
#include "report/reportpage.h"
#include "sampleruns.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velmora {
namespace {

using ::testing::HasSubstr;
using testing::multiStageRun;

std::vector<DrawOp> drawPage(const ResultsRun& run) {
    RecordingCanvas canvas;
    DrawReportPage(canvas, run, 1, cLocaleSettings());
    return canvas.ops();
}

std::vector<std::string> textsAtX(const std::vector<DrawOp>& ops, int x, int fromY) {
    std::vector<std::string> texts;
    for (const DrawOp& op : ops)
        if (op.kind == DrawOpKind::TextOut && op.x1 == x && op.y1 >= fromY)
            texts.push_back(op.text);
    return texts;
}

bool drawsText(const std::vector<DrawOp>& ops, int x, int y, const std::string& text) {
    return std::find(ops.begin(), ops.end(), DrawOp::textOut(x, y, text)) != ops.end();
}

TEST(ReportPageDevices, OutletLineAndOneLineADeviceWhereTheStageListStands) {
    const std::vector<DrawOp> ops = drawPage(multiStageRun(3));
    EXPECT_TRUE(drawsText(ops, 10, 70,
                          "Disch. Method: Multi-Stage Outlet - 3 devices    Tailwater(ft): 25.2"));
    EXPECT_THAT(textsAtX(ops, 10, 470),
                ::testing::ElementsAre(
                    "Outlet Devices:",
                    "1  Circ. Orifice - Inv. Elev.(ft):25  Orif. Diam.(in):6  Orif. Coef.:0.6",
                    "2  Circ. Riser - Crest Elev.(ft):25.4  Diam.(in):12  Weir Coeff.:3.33  Orif. "
                    "Coef.:0.6",
                    "3  Broad-Crested Weir - Crest Elev.(ft):25.6  Length(in):120  Weir Coeff.:3"));
    EXPECT_TRUE(drawsText(ops, 10, 515,
                          "3  Broad-Crested Weir - Crest Elev.(ft):25.6  "
                          "Length(in):120  Weir Coeff.:3"));
    EXPECT_EQ(reportPageHeight(multiStageRun(3), 1), 535);

    ResultsRun untailed = multiStageRun(1);
    untailed.inputs.tailwater.reset();
    EXPECT_TRUE(
        drawsText(drawPage(untailed), 10, 70, "Disch. Method: Multi-Stage Outlet - 1 device"));
}

// Devices beyond the summary's four lines grow the page as long tables do, and the page's
// sheets are cut between them.
TEST(ReportPageDevices, ManyDevicesGrowThePage) {
    EXPECT_EQ(reportPageHeight(multiStageRun(6), 1), 580);
    const ResultsRun many = multiStageRun(60);
    const int height = reportPageHeight(many, 1);
    EXPECT_EQ(height, 470 + 15 * 60 + 13 + 7);
    const std::vector<PageBand> bands = reportSheetBands(many, 1);
    ASSERT_GT(bands.size(), 1U);
    for (std::size_t i = 1; i < bands.size(); ++i)
        EXPECT_EQ((bands[i].top - 470) % 15, 0) << bands[i].top; // on a device line's top
    EXPECT_EQ(bands.back().bottom, height);
}

DesignSheet sheetOf(const ResultsRun& run) {
    DesignSheet sheet;
    sheet.check = checkDesign(run, std::nullopt, cLocaleSettings());
    return sheet;
}

TEST(DeviceSheet, EachDeviceAtEachPeakAndWhichGoverns) {
    const ResultsRun run = multiStageRun(3);
    const DesignSheet sheet = sheetOf(run);
    ASSERT_TRUE(hasDeviceSheet(sheet));
    RecordingCanvas canvas;
    drawDeviceSheet(canvas, run, sheet, cLocaleSettings(), 100);
    const std::vector<DrawOp>& ops = canvas.ops();
    std::string all;
    int marks = 0;
    for (const DrawOp& op : ops) {
        if (op.kind != DrawOpKind::TextOut)
            continue;
        all += op.text + "\n";
        marks += op.text.ends_with(" *") ? 1 : 0;
    }
    EXPECT_THAT(all, HasSubstr("OUTLET DEVICES: each device's discharge (cfs) at each event's "
                               "peak stage"));
    EXPECT_THAT(all, HasSubstr("circ. orifice 6 in diameter, invert 25 ft\n"));
    EXPECT_THAT(all, HasSubstr("riser 12 in diameter, crest 25.4 ft\n"));
    EXPECT_THAT(all, HasSubstr("25-year\n(cfs)\n"));
    EXPECT_THAT(all, HasSubstr("Peak stage (ft)\n"));
    EXPECT_THAT(all, HasSubstr("25.62\n")); // the 25-year peak
    EXPECT_EQ(marks, 5);                    // one governing device an event
    EXPECT_THAT(all, HasSubstr("Governs (marked *)\n"));
    // drawn on the sheet that starts 100 pixels down
    EXPECT_TRUE(std::all_of(ops.begin(), ops.end(), [](const DrawOp& op) {
        return op.kind == DrawOpKind::Brush || op.y1 >= 100;
    }));
    ASSERT_TRUE(deviceSheetChartArea(sheet));
    EXPECT_GE(deviceSheetChartArea(sheet)->bottom - deviceSheetChartArea(sheet)->top, 150);
}

TEST(DeviceSheet, NoneForAnotherOutletAndNoChartForAHugeTable) {
    EXPECT_FALSE(hasDeviceSheet(sheetOf(testing::sampleRun())));
    const DesignSheet huge = sheetOf(multiStageRun(40));
    EXPECT_FALSE(deviceSheetChartArea(huge));
    RecordingCanvas canvas;
    drawDeviceSheet(canvas, multiStageRun(40), huge, cLocaleSettings());
    bool more = false;
    for (const DrawOp& op : canvas.ops()) {
        EXPECT_LT(op.y1, 535);
        more = more || op.text.find("more devices") != std::string::npos;
    }
    EXPECT_TRUE(more);
}

// The draw list holds the page, the design sheet and the devices sheet, one below the other.
TEST(DeviceSheet, TheDrawListHoldsIt) {
    const ResultsRun run = multiStageRun(3);
    const DesignSheet sheet = sheetOf(run);
    const std::string json = reportDrawListJson(run, 1, cLocaleSettings(), &sheet);
    EXPECT_THAT(json, HasSubstr("\"height\": " + std::to_string(535 * 3)));
    EXPECT_THAT(json, HasSubstr("OUTLET DEVICES"));
}

} // namespace
} // namespace velmora
