// The design tools of the Tools menu: the live Design Check window and Size Outlet.
#include "app/designcheckfrm.h"
#include "app/sizeoutletdlg.h"
#include "mainwindowfixture.h"

#include <QApplication>

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace velmora {
namespace {

using ::testing::HasSubstr;

class DesignToolsTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        main().openFile(QStringLiteral(VELMORA_EXAMPLES_DIR "/detention-pond.vlm"));
    }

    TDesignCheckFrm& openDesignCheck() {
        find<QAction>("DesignCheck1")->trigger();
        TDesignCheckFrm* window = main().designCheckWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    static QString cell(QWidget& window, const char* table, int row, int column) {
        auto* widget = window.findChild<QTableWidget*>(QString::fromLatin1(table));
        const QTableWidgetItem* item = widget != nullptr ? widget->item(row, column) : nullptr;
        return item != nullptr ? item->text() : QString();
    }

    static QString label(QWidget& window, const char* name) {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    TSizeOutletDlg& openSizeOutlet() {
        find<QAction>("SizeOutlet1")->trigger();
        TSizeOutletDlg* dialog = main().sizeOutletDialog();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
};

TEST_F(DesignToolsTest, DesignCheckShowsTheFiveEventsAndFollowsTheInputs) {
    TDesignCheckFrm& window = openDesignCheck();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(main().capturedTables().rainfall.rowCount, 13); // the command captured the grid
    EXPECT_EQ(cell(window, "designEvents", 0, 0), "5 year");
    EXPECT_EQ(cell(window, "designEvents", 0, 1), "12.81");
    EXPECT_EQ(cell(window, "designEvents", 2, 2), "6.34");
    EXPECT_THAT(cell(window, "designEvents", 4, 6).toStdString(), HasSubstr("PASS"));
    EXPECT_EQ(cell(window, "designBalance", 0, 6), "-1.98 %");
    EXPECT_THAT(label(window, "designVerdict").toStdString(), HasSubstr("PASS"));

    // A wide weir lets the 100-year storm out faster than the site did before.
    typeInto("EditWeirLength", QStringLiteral("120"));
    QTRY_VERIFY_WITH_TIMEOUT(cell(window, "designEvents", 2, 2) != "6.34", 3000);
    EXPECT_THAT(label(window, "designVerdict").toStdString(), HasSubstr("FAIL"));
    EXPECT_THAT(cell(window, "designEvents", 4, 6).toStdString(), HasSubstr("FAIL"));
}

// The window fits a 1280 x 720 screen: its content scrolls rather than holding the window
// taller; the mass balance says where the storage was held at 0, as velmora-cli does.
TEST_F(DesignToolsTest, DesignCheckFitsASmallScreenAndSaysWhereStorageWasHeld) {
    TDesignCheckFrm& window = openDesignCheck();
    EXPECT_LE(window.minimumSizeHint().height(), 720 - 80);
    window.resize(1000, 600);
    QApplication::processEvents();
    EXPECT_EQ(window.height(), 600);
    EXPECT_EQ(cell(window, "designBalance", 0, 7), "from row 13 (24 hr)");
    EXPECT_EQ(cell(window, "designBalance", 1, 7), "-");
}

// Opened while the window is shown, a project is checked whole: its tables are captured at
// once. An edited cell is noticed until Ctrl+R captures it.
TEST_F(DesignToolsTest, DesignCheckFollowsOpenAndNoticesAnEditedTable) {
    TDesignCheckFrm& window = openDesignCheck();
    main().openFile(QStringLiteral(VELMORA_EXAMPLES_DIR "/worked-example-weir.vlm"));
    ASSERT_NE(window.check(), nullptr);
    EXPECT_EQ(window.check()->routed.rainfall.rowCount, 3);
    EXPECT_EQ(window.check()->routed.inputs.projDescr, "Example detention pond");
    EXPECT_EQ(window.noticeText(), "");

    grid("sgMethodOne")->setCellText(3, 1, QStringLiteral("3.5"));
    QTRY_COMPARE_WITH_TIMEOUT(window.noticeText(),
                              QStringLiteral("The rainfall table has changed: press Ctrl+R to "
                                             "update"),
                              3000);
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(window.noticeText(), "");
    EXPECT_EQ(window.check()->routed.rainfall.depths[2][0], 3.5);
}

TEST_F(DesignToolsTest, TheChartsFollowTheEventSelector) {
    TDesignCheckFrm& window = openDesignCheck();
    auto* flow = window.findChild<QChartView*>(QStringLiteral("designFlowChart"));
    auto* stage = window.findChild<QChartView*>(QStringLiteral("designStageChart"));
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(flow->chart()->objectName(), "flowChart");
    auto* selector = window.findChild<QComboBox*>(QStringLiteral("designChartEvent"));
    EXPECT_EQ(selector->currentText(), "5 year"); // the design event
    selector->setCurrentIndex(0);
    EXPECT_EQ(flow->chart()->series().size(), 15); // inflow, outlet and rate of five events
    selector->setCurrentIndex(3);
    EXPECT_THAT(flow->chart()->title().toStdString(), HasSubstr("25-year"));
    std::vector<std::string> names;
    for (QAbstractSeries* series : flow->chart()->series())
        names.push_back(series->objectName().toStdString());
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("inflow25", "outlet25", "preDev25"));
    EXPECT_EQ(stage->chart()->objectName(), "stageChart");
}

TEST_F(DesignToolsTest, PrintsTheDesignSheetAndTheHydrographs) {
    TDesignCheckFrm& window = openDesignCheck();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("check.pdf"));
    dialogs_.expectPrinterSetup([path](QPrinter& printer) {
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("designPrint")),
                      Qt::LeftButton);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    ASSERT_TRUE(info.waitForFinished(20000));
    EXPECT_THAT(info.readAllStandardOutput().toStdString(), HasSubstr("Pages:           2"));
}

TEST_F(DesignToolsTest, AFailedRunShowsCheckDataInsideTheWindow) {
    TDesignCheckFrm& window = openDesignCheck();
    typeInto("EditPSA", QStringLiteral("x"));
    QTRY_VERIFY_WITH_TIMEOUT(window.check() == nullptr, 3000);
    auto* pages = window.findChild<QStackedWidget*>();
    EXPECT_EQ(pages->currentWidget()->objectName(), "designFailure");
    EXPECT_EQ(label(window, "designFailure").toStdString(),
              "CHECK DATA!\n\nAv'g. Surf. Area Pond(Ac.): 'x' is not a valid floating point "
              "value");
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("designPrint"))->isEnabled());
    typeInto("EditPSA", QStringLiteral("1.2"));
    QTRY_VERIFY_WITH_TIMEOUT(window.check() != nullptr, 3000);
}

TEST_F(DesignToolsTest, SizeOutletFindsTheWeirThatMeetsEveryRateAndApplies) {
    TDesignCheckFrm& window = openDesignCheck();
    TSizeOutletDlg& dialog = openSizeOutlet();
    ASSERT_TRUE(dialog.isVisible());
    ASSERT_TRUE(dialog.SizeBtnClick()) << label(dialog, "sizeResult").toStdString();
    ASSERT_TRUE(dialog.foundValue());
    EXPECT_NEAR(*dialog.foundValue(), 79.86, 0.005);
    EXPECT_EQ(label(dialog, "sizeResult"), "Opening: 79.86 in\nWeir Length(in.): 18.00 -> 79.86");
    EXPECT_EQ(cell(dialog, "sizeTable", 3, 2), "6.54"); // 50-year before
    EXPECT_EQ(cell(dialog, "sizeTable", 3, 7), "yes");  // and after
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("sizeApply")), Qt::LeftButton);
    EXPECT_EQ(edit("EditWeirLength")->text(), "79.86");
    QTRY_VERIFY_WITH_TIMEOUT(cell(window, "designEvents", 3, 2) == "18.75", 3000);
    EXPECT_THAT(label(window, "designVerdict").toStdString(), HasSubstr("PASS"));
}

TEST_F(DesignToolsTest, SizeOutletOfThePondForAStage) {
    TSizeOutletDlg& dialog = openSizeOutlet();
    dialog.findChild<QRadioButton*>(QStringLiteral("sizeVaryPondArea"))->setChecked(true);
    dialog.findChild<QRadioButton*>(QStringLiteral("sizeTargetStage"))->setChecked(true);
    dialog.findChild<QLineEdit*>(QStringLiteral("sizeStage"))->setText(QStringLiteral("25.5"));
    ASSERT_TRUE(dialog.SizeBtnClick()) << label(dialog, "sizeResult").toStdString();
    EXPECT_EQ(label(dialog, "sizeResult"),
              "Pond area: 2.261 ac\nAv'g. Surf. Area Pond(Ac.): 1.200 -> 2.261");
    dialog.ApplyBtnClick();
    EXPECT_EQ(edit("EditPSA")->text(), "2.261");

    // A stage below the permanent pool: no pond is large enough.
    dialog.findChild<QLineEdit*>(QStringLiteral("sizeStage"))->setText(QStringLiteral("20"));
    EXPECT_FALSE(dialog.SizeBtnClick());
    EXPECT_THAT(label(dialog, "sizeResult").toStdString(),
                HasSubstr("No value from 0.001 to 1000"));
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("sizeApply"))->isEnabled());

    dialog.findChild<QLineEdit*>(QStringLiteral("sizeStage"))->setText(QStringLiteral("abc"));
    EXPECT_FALSE(dialog.SizeBtnClick());
    EXPECT_EQ(label(dialog, "sizeResult"), "Type the peak stage in feet.");
}

TEST_F(DesignToolsTest, AStageDischargeTableHasNoOpeningToSize) {
    main().openFile(QStringLiteral(VELMORA_EXAMPLES_DIR "/worked-example-stage-table.vlm"));
    TSizeOutletDlg& dialog = openSizeOutlet();
    EXPECT_FALSE(dialog.SizeBtnClick());
    EXPECT_THAT(label(dialog, "sizeResult").toStdString(), HasSubstr("stage-discharge table"));
}

} // namespace
} // namespace velmora

namespace velmora {
namespace {

// Tools > Design Criteria...: the criteria typed in their dialog reach the Design Check window,
// per event, and the file; one that is not a number fails the check naming its field.
TEST_F(DesignToolsTest, DesignCriteriaAreCheckedPerEventAndSaved) {
    find<QAction>("DesignCriteria1")->trigger();
    auto* dialog = main().findChild<QDialog*>(QStringLiteral("CriteriaDlg"));
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>(QStringLiteral("edtRecoveryHours"))->setText("96");
    dialog->findChild<QLineEdit*>(QStringLiteral("edtTopOfBank"))->setText("27");
    dialog->findChild<QLineEdit*>(QStringLiteral("edtFreeboard"))->setText("1");
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(main().criteria().topOfBank, "27");

    TDesignCheckFrm& window = openDesignCheck();
    EXPECT_EQ(cell(window, "designRecovery", 0, 2), "0.6000"); // the weir crest's storage
    EXPECT_THAT(cell(window, "designRecovery", 0, 5).toStdString(), HasSubstr("met"));
    EXPECT_THAT(cell(window, "designRecovery", 4, 6).toStdString(), HasSubstr("NOT MET"));
    EXPECT_EQ(label(window, "designCriteria"), "CRITERIA NOT MET in at least one event");

    const QString saved = dir_.filePath(QStringLiteral("criteria.vlm"));
    dialogs_.expectFileToSave(saved);
    main().Save1Click();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith("[criteria]\r\nrecovery-hours 96\r\nrecovery-of full\r\n"
                                        "top-of-bank 27\r\nfreeboard 1\r\n"));

    CriteriaControls wrong = main().criteria();
    wrong.topOfBank = "x";
    main().setCriteria(wrong);
    QTRY_VERIFY_WITH_TIMEOUT(window.check() == nullptr, 3000);
    EXPECT_EQ(label(window, "designFailure").toStdString(),
              "CHECK DATA!\n\nTop of bank (ft): 'x' is not a valid floating point value");
}

} // namespace
} // namespace velmora
