// Tools > Import Rainfall... and the intensities at Tc in the desktop program: the grid filled
// as velmora-cli fills it, Ctrl+Z on the grid taking the import back, refusals told.
#include "cli/cli.h"
#include "mainwindowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QStatusBar>

#include <gmock/gmock.h>

#include <sstream>

namespace velmora {
namespace {

using ::testing::HasSubstr;

const QString kTable = QStringLiteral(VELMORA_EXAMPLES_DIR "/atlas14-example-site.csv");
constexpr int kTwentyFourHours = 9; // the 24-hr row's index among the table's durations

class RainfallImportTest : public MainWindowFixture {
  protected:
    void importTable(const QString& path, std::optional<int> longest = kTwentyFourHours) {
        dialogs_.expectFileToOpen(path);
        dialogs_.expectChoice(longest);
        find<QAction>("ImportRainfall1")->trigger();
    }

    // The rainfall grid's cells, row by row.
    std::vector<std::string> rainfallCells() {
        std::vector<std::string> cells;
        StringGridWidget* rain = grid("sgMethodOne");
        for (int row = 0; row < rain->rowCount(); ++row)
            for (int column = 0; column < 6; ++column)
                cells.push_back(rain->cell(column, row));
        return cells;
    }

    // velmora-cli's import of the same table into the example project, opened in the window.
    void openCliImport(bool intensities) {
        const QString out = dir_.filePath(QStringLiteral("imported.vlm"));
        std::vector<std::string> args{"import-rainfall", kTable.toStdString(),
                                      VELMORA_EXAMPLES_DIR "/detention-pond.vlm", "-o",
                                      out.toStdString()};
        if (intensities)
            args.push_back("--intensities-at-tc");
        std::ostringstream stdout_;
        std::ostringstream stderr_;
        ASSERT_EQ(runCli(args, stdout_, stderr_, CliEnvironment{settings(), "C"}), kExitSuccess)
            << stderr_.str();
        main().openFile(out);
    }
};

TEST_F(RainfallImportTest, FillsTheGridAsVelmoraCliDoesAndCtrlZTakesItBack) {
    main().openFile(QStringLiteral(VELMORA_EXAMPLES_DIR "/detention-pond.vlm"));
    const std::vector<std::string> before = rainfallCells();
    importTable(kTable);
    ASSERT_EQ(dialogs_.listsShown().size(), 1U);
    EXPECT_EQ(dialogs_.listsShown()[0].front(), "5-min");
    EXPECT_EQ(dialogs_.listsShown()[0].at(kTwentyFourHours), "24-hr");
    EXPECT_EQ(grid("sgMethodOne")->rowCount(), 11); // the headings and ten durations
    EXPECT_EQ(grid("sgMethodOne")->cell(0, 1), "0.0833");
    EXPECT_THAT(main().statusBar()->currentMessage().toStdString(),
                HasSubstr("Imported 10 rainfall rows (5-min to 24-hr)"));
    const std::vector<std::string> imported = rainfallCells();

    // The same cells as velmora-cli's import, once saved and opened (three decimals).
    const QString saved = dir_.filePath(QStringLiteral("window.vlm"));
    dialogs_.expectFileToSave(saved);
    main().Save1Click();
    main().openFile(saved);
    const std::vector<std::string> windowSaved = rainfallCells();
    openCliImport(false);
    EXPECT_EQ(rainfallCells(), windowSaved);

    // Ctrl+Z on the grid (not in a cell's editor) gives the grid back as it was.
    main().openFile(QStringLiteral(VELMORA_EXAMPLES_DIR "/detention-pond.vlm"));
    importTable(kTable);
    EXPECT_EQ(rainfallCells(), imported);
    grid("sgMethodOne")->setFocus();
    QTest::keyClick(grid("sgMethodOne"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rainfallCells(), before);
}

TEST_F(RainfallImportTest, ARefusedTableLeavesTheGridAsItWas) {
    const std::vector<std::string> before = rainfallCells();
    dialogs_.expectFileToOpen(QStringLiteral(VELMORA_EXAMPLES_DIR "/detention-pond.vlm"));
    dialogs_.expectMessage(QStringLiteral("Velmora"),
                           QStringLiteral("The rainfall was not imported from detention-pond.vlm:\n"
                                          "The file is not a precipitation frequency table: no "
                                          "heading line \"by duration for ARI (years):\""),
                           MessageIcon::Error);
    find<QAction>("ImportRainfall1")->trigger();
    EXPECT_EQ(rainfallCells(), before);

    importTable(kTable, std::nullopt); // the list cancelled: nothing imported
    EXPECT_EQ(rainfallCells(), before);
}

TEST_F(RainfallImportTest, IntensitiesAtTcAsVelmoraCliGivesThem) {
    openCliImport(true);
    std::vector<std::string> cli;
    for (int row = 1; row <= 5; ++row)
        cli.push_back(grid("sgUsrNtnsty")->cell(1, row));

    main().openFile(QStringLiteral(VELMORA_EXAMPLES_DIR "/detention-pond.vlm"));
    importTable(kTable);
    find<QComboBox>("cbxNtnstyMthd")->setCurrentIndex(1); // the city curves: the grid hidden
    QTest::mouseClick(find<QPushButton>("btnNtnstyAtTc"), Qt::LeftButton); // hidden: nothing
    find<QComboBox>("cbxNtnstyMthd")->setCurrentIndex(0);
    QTest::mouseClick(find<QPushButton>("btnNtnstyAtTc"), Qt::LeftButton);
    std::vector<std::string> window;
    for (int row = 1; row <= 5; ++row)
        window.push_back(grid("sgUsrNtnsty")->cell(1, row));
    EXPECT_EQ(window, cli);
    EXPECT_EQ(main().intensityMethod(), IntensityMethod::UserSupplied);

    edit("EditPreTc")->setText(QStringLiteral("2000"));
    dialogs_.expectMessage(QStringLiteral("Velmora"),
                           QStringLiteral("The time of concentration, 2000 min, lies outside the "
                                          "rainfall table's durations (5 to 1440 min)"),
                           MessageIcon::Error);
    QTest::mouseClick(find<QPushButton>("btnNtnstyAtTc"), Qt::LeftButton);
    EXPECT_EQ(grid("sgUsrNtnsty")->cell(1, 1), window[0]); // unchanged
}

} // namespace
} // namespace velmora
