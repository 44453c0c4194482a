// Save refuses a table longer than Open would read back.
#include "projectcontrols/projectcontrols.h"
#include "projects.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

void expectSaveRefused(OpenedProject& project, const char* message, const char* control) {
    try {
        saveProjectValues(project, cLocaleSettings());
        ADD_FAILURE() << "saved: " << message;
    } catch (const FileLimitError& e) {
        EXPECT_STREQ(e.what(), message);
        EXPECT_EQ(e.control(), control);
    }
}

// Open refuses a file whose table is longer than kMaxRainfallRows rows or kMaxStagePairs
// pairs, so Save refuses to write one.
TEST(SaveOfALongTable, StopsWhereOpenWouldRefuseTheFile) {
    const FormatSettings settings = cLocaleSettings();
    const auto openedWith = [&settings](int pairs) {
        return openIntoControls(
            parseProjectFile(formatProjectFile(testing::longStorm(1, pairs), settings), settings));
    };
    OpenedProject rowTooMany = openedWith(0);
    for (int r = 1; r <= static_cast<int>(kMaxRainfallRows) + 1; ++r) {
        rowTooMany.sgMethodOne.setCell(0, r, std::to_string(r));
        for (int c = 1; c < 6; ++c)
            rowTooMany.sgMethodOne.setCell(c, r, "9");
    }
    expectSaveRefused(rowTooMany,
                      "The rainfall table has 250001 rows; a project file holds at most 250000, "
                      "so the project was not saved",
                      "sgMethodOne");

    OpenedProject pairTooMany = openedWith(1);
    for (int r = 1; r <= static_cast<int>(kMaxStagePairs) + 1; ++r) {
        pairTooMany.stageDisch.setCell(0, r, std::to_string(25 + r));
        pairTooMany.stageDisch.setCell(1, r, "1");
    }
    pairTooMany.stageRowCount = pairTooMany.stageDisch.rowCount();
    expectSaveRefused(pairTooMany,
                      "The stage-discharge table has 250001 pairs; a project file holds at most "
                      "250000, so the project was not saved",
                      "stageDisch");
}

} // namespace
} // namespace velmora
