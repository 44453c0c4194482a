// The sheet of the recovery and the criteria: after the design sheet of a project that sets
// criteria only, each event's recovery and criteria in its row, and the drawdown chart.
#include "report/designsheet.h"
#include "report/recoverysheet.h"

#include "platform/canvas/recordingcanvas.h"
#include "projects.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace velmora {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

ResultsRun retailRun(const CriteriaControls& criteria) {
    MainWindowControls controls = testing::retailPond();
    controls.criteria = criteria;
    return performResultsRun(controls, testing::smoothDayStorm(), cLocaleSettings());
}

TEST(RecoverySheet, FollowsTheDesignSheetOfAProjectWithCriteriaOnly) {
    EXPECT_FALSE(designSheetFor(reviewDesign(retailRun({}), cLocaleSettings())).recovery);

    CriteriaControls criteria;
    criteria.recoveryHours = "1"; // no pond gives back its storage in an hour
    criteria.topOfBank = "30";
    const ResultsRun run = retailRun(criteria);
    const DesignSheet sheet = designSheetFor(reviewDesign(run, cLocaleSettings()));
    ASSERT_TRUE(sheet.recovery);

    RecordingCanvas canvas;
    drawRecoverySheet(canvas, run, sheet.check, cLocaleSettings());
    std::vector<std::string> texts;
    int lines = 0;
    for (const DrawOp& op : canvas.ops()) {
        if (op.kind == DrawOpKind::TextOut)
            texts.push_back(op.text);
        lines += op.kind == DrawOpKind::LineTo ? 1 : 0;
    }
    EXPECT_THAT(texts, Contains(HasSubstr("CRITERIA NOT MET: all of the storage back within 1 h "
                                          "of the peak; peak stage at or below the top of bank "
                                          "30 ft less 0 ft of freeboard")));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "NOT MET"), 5); // recovery, every event
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "met"), 5);     // freeboard, every event
    EXPECT_THAT(texts, Contains("100")); // the 100-year line's name at its peak
    EXPECT_GT(lines, 100);               // the five drawdowns
}

} // namespace
} // namespace velmora
