// Tools > Pond Storage: the storage window, the main window's pond area while a storage stands
// in for it, and the windows and files that follow the storage.
#include "app/pondstoragedlg.h"
#include "app/sizeoutletdlg.h"
#include "mainwindowfixture.h"
#include "projectfile/projectfile.h"
#include "projects.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>

namespace velmora {
namespace {

using ::testing::HasSubstr;

class PondStorageTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        main().openFile(QStringLiteral(VELMORA_EXAMPLES_DIR "/detention-pond.vlm"));
    }

    TPondStorageDlg& openStorage() {
        find<QAction>("PondStorage1")->trigger();
        TPondStorageDlg* dialog = main().pondStorageDialog();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    template <class Widget> static Widget* child(QWidget& window, const char* name) {
        auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << "no " << name;
        return widget;
    }

    static QString label(QWidget& window, const char* name) {
        return child<QLabel>(window, name)->text();
    }

    // Types a cell's text as the user would: the cell made current, its editor typed into.
    static void typeCell(StringGridWidget& grid, int row, int column, const QString& text) {
        grid.setFocus();
        grid.setCurrentCell(row - 1, column);
        if (openCellEditor(&grid) == nullptr)
            grid.editItem(grid.item(row - 1, column));
        QLineEdit* editor = openCellEditor(&grid);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text); // each key reaches the cell at once
    }
};

// The storage typed goes to the main window at once: the pond area greys with its tooltip,
// and a run routes through the table.
TEST_F(PondStorageTest, ATableTypedStandsInForThePondArea) {
    TPondStorageDlg& dialog = openStorage();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(child<QComboBox>(dialog, "cbxStorageType")->currentIndex(), 0);
    EXPECT_TRUE(edit("EditPSA")->isEnabled());
    EXPECT_FALSE(child<QComboBox>(dialog, "cbxStorageMethod")->isEnabled());

    child<QComboBox>(dialog, "cbxStorageType")->setCurrentIndex(1);
    EXPECT_FALSE(edit("EditPSA")->isEnabled());
    EXPECT_THAT(edit("EditPSA")->toolTip().toStdString(), HasSubstr("Tools > Pond Storage"));
    EXPECT_TRUE(child<QComboBox>(dialog, "cbxStorageMethod")->isEnabled());
    EXPECT_THAT(label(dialog, "lblStorageProblems").toStdString(),
                HasSubstr("the table needs at least two rows; it has 0"));

    StringGridWidget& grid = dialog.grid();
    typeCell(grid, 1, 0, QStringLiteral("23"));
    typeCell(grid, 1, 1, QStringLiteral("0.85"));
    typeCell(grid, 2, 0, QStringLiteral("28"));
    typeCell(grid, 2, 1, QStringLiteral("2.1"));
    EXPECT_EQ(label(dialog, "lblStorageProblems"), "");
    EXPECT_EQ(dialog.chartNote(), "");

    const PondStorageText held = main().controlsSnapshot().pondStorage;
    EXPECT_EQ(held.type, StorageType::ElevationArea);
    ASSERT_EQ(held.rows.size(), 2u);
    EXPECT_EQ(held.rows[1], (StorageRowText{"28", "2.1"}));
    main().session().capture();
    const std::shared_ptr<const ResultsRun> run = main().session().latestRun();
    EXPECT_EQ(run->inputs.storage.rows.size(), 2u);
    EXPECT_EQ(run->inputs.pondArea, 0.0);

    // Back to the prism: the pond area is read again.
    child<QComboBox>(dialog, "cbxStorageType")->setCurrentIndex(0);
    EXPECT_TRUE(edit("EditPSA")->isEnabled());
    EXPECT_EQ(edit("EditPSA")->toolTip(), "");
}

// Whatever is wrong is said beside the field and marks the cell; the chart waits for it.
TEST_F(PondStorageTest, SaysWhatIsWrongBesideTheField) {
    PondStorageText storage = testing::retailContours();
    storage.rows[3].elevation = "24.5"; // below row 3's 25 ft
    main().setPondStorage(storage);
    TPondStorageDlg& dialog = openStorage();
    EXPECT_EQ(label(dialog, "lblStorageProblems"),
              "row 4: the elevation (24.5 ft) is not above row 3's (25 ft)");
    const QTableWidgetItem* cell = dialog.grid().item(3, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->toolTip(), "the elevation (24.5 ft) is not above row 3's (25 ft)");
    EXPECT_THAT(dialog.chartNote().toStdString(), HasSubstr("has no problems"));

    // A basin whose bottom lies above the pool (24 ft in the example).
    child<QComboBox>(dialog, "cbxStorageType")->setCurrentIndex(3);
    child<QLineEdit>(dialog, "edtBasinBottom")->setText(QStringLiteral("24.5"));
    child<QLineEdit>(dialog, "edtBasinLength")->setText(QStringLiteral("200"));
    child<QLineEdit>(dialog, "edtBasinWidth")->setText(QStringLiteral("x"));
    child<QLineEdit>(dialog, "edtBasinSlope")->setText(QStringLiteral("3"));
    EXPECT_EQ(label(dialog, "lblBasinWidthProblem"),
              "the bottom width 'x' is not a valid floating point value");
    child<QLineEdit>(dialog, "edtBasinWidth")->setText(QStringLiteral("100"));
    EXPECT_EQ(label(dialog, "lblBasinWidthProblem"), "");
    EXPECT_EQ(label(dialog, "lblBasinBottomProblem"),
              "the bottom (24.5 ft) lies above the permanent pool (24 ft): it must lie at or "
              "below it");

    // The run fails with the problem; the session says it as the window does.
    main().session().capture();
    try {
        main().session().latestRun();
        FAIL() << "a basin above the pool ran";
    } catch (const RunError& error) {
        EXPECT_EQ(main().session().describeFailure(error),
                  "Pond storage: the bottom (24.5 ft) lies above the permanent pool (24 ft): it "
                  "must lie at or below it");
    }
    child<QLineEdit>(dialog, "edtBasinBottom")->setText(QStringLiteral("20"));
    EXPECT_EQ(dialog.chartNote(), "");
    EXPECT_NO_THROW(main().session().latestRun());
}

// A block copied from a spreadsheet fills the rows from the current cell; Ctrl+J adds a row,
// without a message.
TEST_F(PondStorageTest, TakesABlockFromASpreadsheetAndCtrlJAddsARow) {
    TPondStorageDlg& dialog = openStorage();
    child<QComboBox>(dialog, "cbxStorageType")->setCurrentIndex(2);
    StringGridWidget& grid = dialog.grid();
    grid.setFocus();
    grid.setCurrentCell(0, 0);
    QApplication::clipboard()->setText(QStringLiteral("23\t0\r\n24\t0.92\r\n25\t2.02\r\n"));
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    const PondStorageText held = main().controlsSnapshot().pondStorage;
    ASSERT_EQ(held.rows.size(), 3u);
    EXPECT_EQ(held.rows[2], (StorageRowText{"25", "2.02"}));
    EXPECT_EQ(label(dialog, "lblStorageProblems"), "");

    const int rows = grid.rowCount();
    QTest::keyClick(&grid, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(grid.rowCount(), rows + 1);
    EXPECT_EQ(grid.currentRow(), rows - 1);
}

// Open shows the file's storage in the window, and Save writes it back as it was.
TEST_F(PondStorageTest, OpenAndSaveCarryTheStorage) {
    TPondStorageDlg& dialog = openStorage();
    const QString contours = QStringLiteral(VELMORA_EXAMPLES_DIR "/detention-pond-contours.vlm");
    main().openFile(contours);
    EXPECT_EQ(child<QComboBox>(dialog, "cbxStorageType")->currentIndex(), 1);
    EXPECT_EQ(dialog.grid().cellText(1, 7), "1.86");
    EXPECT_FALSE(edit("EditPSA")->isEnabled());
    EXPECT_EQ(dialog.chartNote(), "");

    const QString saved = dir_.filePath(QStringLiteral("saved.vlm"));
    dialogs_.expectFileToSave(saved);
    main().Save1Click();
    QFile original(contours);
    QFile written(saved);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), original.readAll());

    // New goes back to the prism.
    main().tbnNewFileClick();
    EXPECT_EQ(child<QComboBox>(dialog, "cbxStorageType")->currentIndex(), 0);
    EXPECT_TRUE(edit("EditPSA")->isEnabled());
}

// Save stops at a storage text that is not a number, says which row, and shows it in the
// storage window.
TEST_F(PondStorageTest, SaveStopsAtATextThatIsNotANumber) {
    PondStorageText storage = testing::retailVolumes();
    storage.rows[2].value = "2.o2";
    main().setPondStorage(storage);
    dialogs_.expectMessage(QStringLiteral("Velmora"),
                           QStringLiteral("'2.o2' is not a valid floating point value\n"
                                          "Field: Pond storage (Tools > Pond Storage), row 3"),
                           MessageIcon::Error);
    main().Save1Click(); // no save dialog expected
    TPondStorageDlg* dialog = main().pondStorageDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->grid().currentRow(), 2);
    EXPECT_EQ(dialog->grid().currentColumn(), 1);
}

// Size Outlet scales the storage's plan, and Apply puts the scaled table into the window.
TEST_F(PondStorageTest, SizeOutletScalesTheStoragesPlan) {
    main().openFile(QStringLiteral(VELMORA_EXAMPLES_DIR "/detention-pond-contours.vlm"));
    find<QAction>("SizeOutlet1")->trigger();
    TSizeOutletDlg& size = *main().sizeOutletDialog();
    child<QRadioButton>(size, "sizeVaryPondArea")->setChecked(true);
    child<QRadioButton>(size, "sizeTargetStage")->setChecked(true);
    child<QLineEdit>(size, "sizeStage")->setText(QStringLiteral("25.8"));
    ASSERT_TRUE(size.SizeBtnClick()) << label(size, "sizeResult").toStdString();
    EXPECT_THAT(label(size, "sizeResult").toStdString(), HasSubstr("Plan area factor: 1.483"));
    size.ApplyBtnClick();
    const PondStorageText held = main().controlsSnapshot().pondStorage;
    EXPECT_EQ(held.rows.front(), (StorageRowText{"22", "0.91946"}));
    TPondStorageDlg& dialog = openStorage();
    EXPECT_EQ(dialog.grid().cellText(1, 1), "0.91946");
}

} // namespace
} // namespace velmora
