// The report of a pond whose storage is a table or a basin: the page's pond line, the design
// sheet's heading, and the storage sheet with its chart.
#include "report/storagesheet.h"

#include "design/designcheck.h"
#include "engine/resultsrun.h"
#include "platform/canvas/recordingcanvas.h"
#include "projects.h"
#include "report/designsheet.h"
#include "report/reportjson.h"
#include "report/reportpage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velmora {
namespace {

using ::testing::HasSubstr;

ResultsRun retailRun(const PondStorageText& storage) {
    MainWindowControls c = testing::retailPond();
    c.pondStorage = storage;
    c.grpRainEvnt = rp100Year;
    return performResultsRun(c, testing::smoothDayStorm(), cLocaleSettings());
}

std::vector<std::string> texts(const std::vector<DrawOp>& ops) {
    std::vector<std::string> found;
    for (const DrawOp& op : ops)
        if (op.kind == DrawOpKind::TextOut)
            found.push_back(op.text);
    return found;
}

std::string textStarting(const std::vector<DrawOp>& ops, const std::string& start) {
    for (const std::string& text : texts(ops))
        if (text.rfind(start, 0) == 0)
            return text;
    return {};
}

struct PondLineCase {
    const char* name;
    PondStorageText storage;
    std::string pondLine;   // the report page's
    std::string sheetPond;  // the design sheet's heading, after "Pond: "
    std::string sheetTitle; // the storage sheet's
};

void PrintTo(const PondLineCase& c, std::ostream* out) {
    *out << c.name;
}

class StorageReport : public ::testing::TestWithParam<PondLineCase> {};

TEST_P(StorageReport, NamesTheStorageOnThePageAndItsSheets) {
    const PondLineCase& c = GetParam();
    const ResultsRun run = retailRun(c.storage);
    RecordingCanvas page;
    DrawReportPage(page, run, 1, cLocaleSettings());
    EXPECT_EQ(textStarting(page.ops(), "POND DATA:"), c.pondLine);

    RecordingCanvas sheet;
    drawDesignSheet(sheet, run, designSheetFor(reviewDesign(run, cLocaleSettings())),
                    cLocaleSettings());
    EXPECT_THAT(textStarting(sheet.ops(), "Proj. Descr.:"), HasSubstr("    Pond: " + c.sheetPond));

    EXPECT_EQ(hasStorageSheet(run), c.storage.type != StorageType::Prism);
    if (!hasStorageSheet(run))
        return;
    RecordingCanvas storage;
    drawStorageSheet(storage, run, cLocaleSettings(), 600);
    EXPECT_EQ(textStarting(storage.ops(), "POND STORAGE:"), c.sheetTitle);
    // Everything stays on the sheet, 700 x 535 pixels from y = 600.
    for (const DrawOp& op : storage.ops()) {
        if (op.kind == DrawOpKind::Brush)
            continue;
        EXPECT_GE(op.x1, 0) << op;
        EXPECT_LE(op.x1, 700) << op;
        EXPECT_GE(op.y1, 600) << op;
        EXPECT_LE(op.y1, 600 + kDesignSheetHeight) << op;
    }
    EXPECT_FALSE(textStarting(storage.ops(), "Permanent pool 24.00 ft").empty());
    EXPECT_FALSE(textStarting(storage.ops(), "100-year peak ").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Storages, StorageReport,
    ::testing::Values(
        PondLineCase{"Prism", PondStorageText{},
                     "POND DATA:  AV'G. SURF. AREA(Acres): 1.2    PERMANENT POOL ELEV.(ft): 24    "
                     "PERM. RATE(in/hr): 0",
                     "1.2 ac on a pool at 24 ft", ""},
        PondLineCase{"Contours", testing::retailContours(),
                     "POND DATA:  STORAGE: ELEV.-AREA TABLE, CONIC (6 ROWS)    PERMANENT POOL "
                     "ELEV.(ft): 24    PERM. RATE(in/hr): 0",
                     "6-row elev.-area table",
                     "POND STORAGE: elevation-area table, conic, 6 rows; permanent pool at 24 ft"},
        PondLineCase{"AverageEndArea", testing::retailContours(StorageMethod::AverageEndArea),
                     "POND DATA:  STORAGE: ELEV.-AREA TABLE, AVG. END AREA (6 ROWS)    PERMANENT "
                     "POOL ELEV.(ft): 24    PERM. RATE(in/hr): 0",
                     "6-row elev.-area table",
                     "POND STORAGE: elevation-area table, average end area, 6 rows; permanent "
                     "pool at 24 ft"},
        PondLineCase{"Volumes", testing::retailVolumes(),
                     "POND DATA:  STORAGE: ELEV.-VOLUME TABLE (6 ROWS)    PERMANENT POOL "
                     "ELEV.(ft): 24    PERM. RATE(in/hr): 0",
                     "6-row elev.-volume table",
                     "POND STORAGE: elevation-volume table, 6 rows; permanent pool at 24 ft"},
        PondLineCase{"Basin", testing::retailBasin(),
                     "POND DATA:  STORAGE: BASIN, BOTTOM 20 FT, 250 X 160 FT, SIDE SLOPE 3:1    "
                     "PERMANENT POOL ELEV.(ft): 24    PERM. RATE(in/hr): 0",
                     "basin 250 x 160 ft",
                     "POND STORAGE: basin, bottom at 20 ft, 250 x 160 ft, side slope 3:1; "
                     "permanent pool at 24 ft"}),
    [](const ::testing::TestParamInfo<PondLineCase>& info) {
        return std::string(info.param.name);
    });

// The table's rows as typed beside the storage above the pool at each.
TEST(StorageSheet, ListsTheRowsWithTheirStorage) {
    const std::vector<DrawOp> ops = [] {
        RecordingCanvas canvas;
        drawStorageSheet(canvas, retailRun(testing::retailVolumes()), cLocaleSettings());
        return canvas.ops();
    }();
    const std::vector<std::string> all = texts(ops);
    for (const char* expected : {"Elevation", "Volume", "(ac-ft)", "0.92", "-0.9200", "0.0000",
                                 "5.9400", "Table top 28.00 ft"})
        EXPECT_NE(std::find(all.begin(), all.end(), expected), all.end()) << expected;
}

// The draw list holds the storage sheet after the design sheet, and is as tall as the three.
TEST(StorageSheet, FollowsTheDesignSheetInTheDrawList) {
    const ResultsRun run = retailRun(testing::retailBasin());
    const DesignSheet sheet = designSheetFor(reviewDesign(run, cLocaleSettings()));
    const std::string json = reportDrawListJson(run, 1, cLocaleSettings(), &sheet);
    const int page = reportPageHeight(run, 1);
    EXPECT_THAT(json, HasSubstr("\"height\": " + std::to_string(page + 2 * kDesignSheetHeight)));
    EXPECT_LT(json.find("DESIGN CHECK"), json.find("POND STORAGE:"));
}

} // namespace
} // namespace velmora
