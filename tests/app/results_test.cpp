// The Results command, the results window's paint and its printing.
#include "app/designcheckfrm.h"
#include "cli/cli.h"
#include "mainwindowfixture.h"
#include "platform/canvas/recordingcanvas.h"

#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <sstream>

namespace velmora {
namespace {

using ::testing::HasSubstr;

class ResultsTest : public MainWindowFixture {
  protected:
    // The texts the page draws, in order.
    std::vector<std::string> pageTexts() {
        RecordingCanvas canvas;
        EXPECT_TRUE(results().FormPaint(canvas)) << results().failureDetail();
        std::vector<std::string> texts;
        for (const DrawOp& op : canvas.ops())
            if (op.kind == DrawOpKind::TextOut)
                texts.push_back(op.text);
        return texts;
    }

    bool pageShows(const std::string& text) {
        const auto texts = pageTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // Paints the results window as the screen would, and lets queued work run.
    void repaintResults() {
        results().grab();
        QApplication::processEvents();
    }

    // The worked example's three rainfall rows in place of the default table.
    void typeWorkedExampleRainfall() {
        StringGridWidget* rain = grid("sgMethodOne");
        rain->setRowCount(4);
        const char* rows[3][6] = {{"1", "2.1", "2.5", "3.1", "3.6", "4.1"},
                                  {"6", "3.4", "4.1", "5", "5.7", "6.5"},
                                  {"24", "5", "6", "7.5", "8.7", "10"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 6; ++c)
                rain->setCellText(c, r + 1, QString::fromLatin1(rows[r][c]));
        find<QDateEdit>("edtDisProjDate")->setDate(QDate(2007, 3, 15));
    }
};

TEST_F(ResultsTest, AConversionErrorStopsWithTheFocusOnTheCell) {
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    typeWorkedExampleInputs();
    StringGridWidget* rain = grid("sgMethodOne");
    rain->appendRow();
    rain->setCellText(2, 3, QStringLiteral("abc"));
    dialogs_.expectMessage(QStringLiteral("Velmora"),
                           QStringLiteral("'abc' is not a valid floating point value\n"
                                          "Field: Rainfall table, row 3, 10yr Rainfall(in)"),
                           MessageIcon::Error);
    QTest::keyClick(edit("EditPSA"), Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(results().isVisible());
    EXPECT_EQ(rain->currentRow(), 2);
    EXPECT_EQ(rain->currentColumn(), 2);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == rain || rain->isAncestorOf(focus));
    EXPECT_EQ(rain->rowCount(), 14); // the empty trailing row is gone
}

TEST_F(ResultsTest, TheResultsWindowDrawsTheTypedProject) {
    typeWorkedExampleInputs();
    main().Preview1Click();
    ASSERT_TRUE(results().isVisible());
    EXPECT_EQ(results().windowTitle(), "Preview Print Out");
    const auto texts = pageTexts();
    EXPECT_THAT(texts, ::testing::Contains(HasSubstr("Proj. No.: P-101")));
    EXPECT_THAT(texts, ::testing::Contains(HasSubstr("Proj. Descr.: Example detention pond")));
    EXPECT_THAT(texts, ::testing::Contains(HasSubstr("Weir Length(in):12")));
    EXPECT_THAT(texts, ::testing::Contains(HasSubstr("PERMANENT POOL ELEV.(ft): 25")));

    // Scalar inputs are read at every paint; table edits wait for the next capture.
    edit("EditWeirLength")->setText(QStringLiteral("18"));
    grid("sgMethodOne")->setCellText(0, 1, QStringLiteral("0.1"));
    EXPECT_THAT(pageTexts(), ::testing::Contains(HasSubstr("Weir Length(in):18")));
    EXPECT_TRUE(pageShows("0.083"));
    main().Preview1Click();
    EXPECT_TRUE(pageShows("0.100"));
}

TEST_F(ResultsTest, AFailedRunIsToldOnceAcrossRepaints) {
    typeWorkedExampleInputs();
    edit("EditPSA")->setText(QString()); // every stage divides by the pond's area
    const QString failure =
        QStringLiteral("CHECK DATA!\n\nAv'g. Surf. Area Pond(Ac.): Stage-1 of event 5-year row "
                       "1: division by zero (pond area is 0)");
    dialogs_.expectMessage(QStringLiteral("Error"), failure, MessageIcon::None);
    main().Preview1Click();
    for (int i = 0; i < 4; ++i)
        repaintResults();
    ASSERT_EQ(dialogs_.messagesShown().size(), 1U);
    EXPECT_FALSE(dialogs_.messagesShown()[0].hasOwner);
    EXPECT_THAT(results().failureDetail(), HasSubstr("division by zero"));
    RecordingCanvas canvas;
    EXPECT_FALSE(results().FormPaint(canvas));
    EXPECT_TRUE(canvas.ops().empty());

    // A new Results command asks again, and is told again.
    dialogs_.expectMessage(QStringLiteral("Error"), failure, MessageIcon::None);
    main().Preview1Click();
    repaintResults();
    repaintResults();
}

TEST_F(ResultsTest, TheOpenWindowFollowsTypingWithoutABox) {
    typeWorkedExampleInputs();
    main().Preview1Click();
    repaintResults();
    ASSERT_TRUE(results().failureDetail().empty());

    typeInto("EditPSA", QStringLiteral("0.7x"));
    QTRY_VERIFY_WITH_TIMEOUT(!results().failureDetail().empty(), 3000);
    EXPECT_THAT(results().failureDetail(), HasSubstr("0.7x"));
    EXPECT_EQ(results().failureText().toStdString(),
              "CHECK DATA!\n\nAv'g. Surf. Area Pond(Ac.): '0.7x' is not a valid floating point "
              "value");
    repaintResults(); // uncovered while still wrong: still no box
    EXPECT_TRUE(dialogs_.messagesShown().empty());

    typeInto("EditPSA", QStringLiteral("0.9"));
    QTRY_VERIFY_WITH_TIMEOUT(results().failureDetail().empty(), 3000);
    EXPECT_THAT(pageTexts(), ::testing::Contains(HasSubstr("AV'G. SURF. AREA(Acres): 0.9 ")));
}

TEST_F(ResultsTest, ClosingRestoresTheMainWindowAndReopensInPlace) {
    typeWorkedExampleInputs();
    main().Preview1Click();
    results().move(300, 150);
    const QPoint where = results().pos();
    main().showMinimized();
    main().setEnabled(false);
    results().close();
    EXPECT_FALSE(results().isVisible());
    EXPECT_FALSE(main().windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(main().isEnabled());
    main().Preview1Click();
    EXPECT_TRUE(results().isVisible());
    EXPECT_EQ(results().pos(), where);
}

TEST_F(ResultsTest, WindowGeometryAndPrintButton) {
    typeWorkedExampleInputs();
    main().Preview1Click();
    EXPECT_EQ(results().size(), QSize(713, 561));
    auto* print = results().findChild<QPushButton*>(QStringLiteral("PrntBtn"));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text(), "Print");
    EXPECT_EQ(print->geometry(), QRect(664, 536, 49, 25));
}

class PrintTest : public ResultsTest {
  protected:
    QString pdfText(const QString& path) {
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), path, QStringLiteral("-")});
        EXPECT_TRUE(process.waitForFinished(20000));
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString pdfInfo(const QString& path) {
        QProcess process;
        process.start(QStringLiteral("pdfinfo"), {path});
        EXPECT_TRUE(process.waitForFinished(20000));
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // The printer setup, answered with print-to-file in landscape.
    void expectPrintTo(const QString& path) {
        dialogs_.expectPrinterSetup([path](QPrinter& printer) {
            EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
    }

    void clickPrint() {
        QTest::mouseClick(results().findChild<QPushButton*>(QStringLiteral("PrntBtn")),
                          Qt::LeftButton);
    }

    void printTo(const QString& path) {
        expectPrintTo(path);
        clickPrint();
    }
};

// The worked example's three rows are shown; then the example pond is opened while the
// window is shown and one character typed: the window and the paper show the opened project
// whole, never its inputs over the three rows of the project before.
TEST_F(PrintTest, OpenWhileShownShowsAndPrintsTheOpenedProject) {
    typeWorkedExampleInputs();
    typeWorkedExampleRainfall();
    main().Preview1Click();
    repaintResults();
    ASSERT_TRUE(pageShows("24.000"));

    const QString example = QStringLiteral(VELMORA_EXAMPLES_DIR "/detention-pond.vlm");
    dialogs_.expectFileToOpen(example);
    main().Open1Click();
    QLineEdit* area = edit("EditPSA");
    area->setFocus();
    area->end(false);
    QTest::keyClick(area, Qt::Key_0); // 1.200 becomes 1.2000: the same number
    QTRY_VERIFY_WITH_TIMEOUT(!pageTexts().empty(), 3000);
    EXPECT_EQ(results().noticeText(), "");

    const QString json = dir_.filePath(QStringLiteral("cli.json"));
    const QString cliPdf = dir_.filePath(QStringLiteral("cli.pdf"));
    std::ostringstream out;
    std::ostringstream err;
    for (const QString& target : {json, cliPdf})
        ASSERT_EQ(runCli({"report", example.toStdString(), "-o", target.toStdString()}, out, err,
                         CliEnvironment{cLocaleSettings(), "C"}),
                  kExitSuccess)
            << err.str();
    QFile cliOps(json);
    ASSERT_TRUE(cliOps.open(QIODevice::ReadOnly));
    std::vector<std::string> cliTexts;
    for (const QJsonValue op : QJsonDocument::fromJson(cliOps.readAll())["ops"].toArray())
        if (op["op"].toString() == QLatin1String("textOut"))
            cliTexts.push_back(op["text"].toString().toStdString());
    EXPECT_EQ(pageTexts(), cliTexts);

    const QString printed = dir_.filePath(QStringLiteral("printed.pdf"));
    printTo(printed);
    EXPECT_EQ(pdfText(printed).toStdString(), pdfText(cliPdf).toStdString());
}

// A cell edited while the window is shown: the page keeps the tables of the last capture, as
// every run does, and a line outside the page says so until Ctrl+R captures them again.
TEST_F(ResultsTest, AnEditedCellIsNoticedUntilTheNextCapture) {
    typeWorkedExampleInputs();
    main().Preview1Click();
    repaintResults();
    EXPECT_EQ(results().noticeText(), "");

    main().addTimeClick(); // an empty row changes no table
    QTest::qWait(250);
    EXPECT_EQ(results().noticeText(), "");

    grid("sgMethodOne")->setCellText(0, 1, QStringLiteral("0.1"));
    QTRY_COMPARE_WITH_TIMEOUT(results().noticeText(),
                              QStringLiteral("The rainfall table has changed: press Ctrl+R to "
                                             "update"),
                              3000);
    EXPECT_TRUE(pageShows("0.083"));
    for (const std::string& text : pageTexts())
        EXPECT_EQ(text.find("Ctrl+R"), std::string::npos) << text;

    QTest::keyClick(&results(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(results().noticeText(), "");
    EXPECT_TRUE(pageShows("0.100"));
}

// Print captures the grids first: an edited table is printed as edited; a cell that does not
// convert stops the print with the conversion's box and the focus on the cell.
TEST_F(PrintTest, PrintCapturesTheTablesFirst) {
    typeWorkedExampleInputs();
    typeWorkedExampleRainfall();
    main().Preview1Click();
    grid("sgMethodOne")->setCellText(0, 3, QStringLiteral("30"));
    const QString printed = dir_.filePath(QStringLiteral("edited.pdf"));
    printTo(printed);
    EXPECT_THAT(pdfText(printed).toStdString(), HasSubstr("30.000"));
    EXPECT_EQ(results().noticeText(), "");

    grid("sgMethodOne")->setCellText(2, 2, QStringLiteral("4.1x"));
    dialogs_.expectMessage(QStringLiteral("Velmora"),
                           QStringLiteral("'4.1x' is not a valid floating point value\n"
                                          "Field: Rainfall table, row 2, 10yr Rainfall(in)"),
                           MessageIcon::Error);
    clickPrint(); // no printer setup
    EXPECT_EQ(dialogs_.printerSetupsShown(), 1);
    EXPECT_EQ(grid("sgMethodOne")->currentRow(), 1);
    EXPECT_EQ(grid("sgMethodOne")->currentColumn(), 2);
}

// The engine runs once per change of the inputs: repaints, the Design Check window and the
// design tools share the run of the inputs as they stand.
TEST_F(ResultsTest, ARunIsComputedOncePerChange) {
    typeWorkedExampleInputs();
    main().Preview1Click();
    repaintResults();
    ProjectSession& session = main().session();
    const int runs = session.runsComputed();
    for (int i = 0; i < 3; ++i)
        repaintResults();
    main().DesignCheck1Click();
    EXPECT_EQ(session.runsComputed(), runs);

    edit("EditWeirLength")->setText(QStringLiteral("14"));
    repaintResults();
    repaintResults();
    EXPECT_EQ(session.runsComputed(), runs + 1);
    const auto first = session.latestRun();
    EXPECT_EQ(session.latestRun(), first); // the same run, not a copy
    EXPECT_EQ(first->inputs.openingSize, 14.0);

    main().Preview1Click(); // the same tables again: no change
    repaintResults();
    EXPECT_EQ(session.runsComputed(), runs + 1);
    grid("sgMethodOne")->setCellText(1, 1, QStringLiteral("0.7"));
    main().Preview1Click();
    repaintResults();
    EXPECT_EQ(session.runsComputed(), runs + 2);
    const ResultsRun fresh = performResultsRun(main().controlsSnapshot(), main().capturedTables(),
                                               main().formatSettings());
    const auto shared = session.latestRun();
    ASSERT_EQ(shared->routing.rows.size(), fresh.routing.rows.size());
    for (std::size_t m = 0; m < fresh.routing.rows.size(); ++m)
        EXPECT_EQ(shared->routing.rows[m].stage2, fresh.routing.rows[m].stage2) << m;
}

TEST_F(PrintTest, PrintingToAFileGivesVelmoraClisPage) {
    typeWorkedExampleInputs();
    typeWorkedExampleRainfall();
    main().Preview1Click();
    const QString printed = dir_.filePath(QStringLiteral("printed.pdf"));
    printTo(printed);
    EXPECT_TRUE(results().findChild<QPushButton*>(QStringLiteral("PrntBtn"))->isVisible());
    const QString info = pdfInfo(printed);
    EXPECT_THAT(info.toStdString(), HasSubstr("Pages:           1"));
    EXPECT_THAT(info.toStdString(), HasSubstr("792 x 612 pts (letter)"));

    const QString cli = dir_.filePath(QStringLiteral("cli.pdf"));
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(
        runCli({"report", VELMORA_EXAMPLES_DIR "/worked-example-weir.vlm", "-o", cli.toStdString()},
               out, err, CliEnvironment{cLocaleSettings(), "C"}),
        kExitSuccess)
        << err.str();
    const QString text = pdfText(printed);
    EXPECT_THAT(text.toStdString(), HasSubstr("Example detention pond"));
    EXPECT_EQ(text.toStdString(), pdfText(cli).toStdString());
}

TEST_F(PrintTest, TheSetupOpensInLandscapeEveryTimeAndCancelPrintsNothing) {
    typeWorkedExampleInputs();
    main().Preview1Click();
    dialogs_.expectPrinterSetup([](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Portrait);
        return false;
    });
    auto* print = results().findChild<QPushButton*>(QStringLiteral("PrntBtn"));
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_TRUE(print->isVisible());
    const QString path = dir_.filePath(QStringLiteral("second.pdf"));
    printTo(path); // checks the landscape orientation again
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(PrintTest, APrinterErrorReachesTheErrorBox) {
    typeWorkedExampleInputs();
    main().Preview1Click();
    expectPrintTo(dir_.filePath(QStringLiteral("no/such/folder/out.pdf")));
    dialogs_.expectMessage(QStringLiteral("Velmora"),
                           QStringLiteral("The report could not be printed: the printer could "
                                          "not be started"),
                           MessageIcon::Error);
    clickPrint();
    EXPECT_TRUE(results().findChild<QPushButton*>(QStringLiteral("PrntBtn"))->isVisible());
    EXPECT_TRUE(results().isVisible());
}

} // namespace
} // namespace velmora
