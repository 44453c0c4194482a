// The multi-stage outlet in the desktop program: its place in the main window, the outlet
// devices window's grid, and the devices through a run, Open and Save, the Design Check window
// and Size Outlet.
#include "app/designcheckfrm.h"
#include "app/outletdevicesdlg.h"
#include "app/sizeoutletdlg.h"
#include "mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

namespace velmora {
namespace {

using ::testing::HasSubstr;

constexpr int kMultiStage = 4;

class OutletDevicesTest : public MainWindowFixture {
  protected:
    void chooseMethod(int method) {
        auto* list = find<QComboBox>("ComboBoxSelDischMethd");
        list->setCurrentIndex(method);
        emit list->activated(method);
    }

    bool shown(const char* name) { return find<QWidget>(name)->isVisibleTo(&main()); }

    TOutletDevicesDlg& openDevices() {
        QTest::mouseClick(find<QPushButton>("btnOutletDevices"), Qt::LeftButton);
        TOutletDevicesDlg* window = main().outletDevicesWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    static StringGridWidget& deviceGrid(TOutletDevicesDlg& window) {
        return *window.findChild<StringGridWidget*>(QStringLiteral("sgOutletDevices"));
    }

    static QTableWidgetItem* cellItem(TOutletDevicesDlg& window, int row, DeviceField field) {
        return deviceGrid(window).item(row - 1, TOutletDevicesDlg::kFirstFieldColumn +
                                                    static_cast<int>(field));
    }

    static bool greyed(TOutletDevicesDlg& window, int row, DeviceField field) {
        return !(cellItem(window, row, field)->flags() & Qt::ItemIsEditable);
    }

    static QString cell(QWidget& window, const char* table, int row, int column) {
        auto* widget = window.findChild<QTableWidget*>(QString::fromLatin1(table));
        const QTableWidgetItem* item = widget != nullptr ? widget->item(row, column) : nullptr;
        return item != nullptr ? item->text() : QString();
    }

    void openExample() {
        main().openFile(QStringLiteral(VELMORA_EXAMPLES_DIR "/multi-stage-outlet.vlm"));
    }
};

// The fifth method hides the six outlet fields and the stage-discharge grid, and shows the
// button and the summary in their place; the intensity grid keeps its place.
TEST_F(OutletDevicesTest, TheFifthMethodShowsTheButtonAndTheSummary) {
    auto* list = find<QComboBox>("ComboBoxSelDischMethd");
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->itemText(4),
              "5  Calculate discharge using a multi-stage outlet and infiltration");
    const QRect intensities = find<QWidget>("sgUsrNtnsty")->geometry();
    chooseMethod(kMultiStage);
    for (const char* hidden :
         {"LabelWeirCrEl", "EditWCEl", "LabelWCoef", "EditWCoef", "LabelNoEC", "EditNoEC",
          "LabelWeirLength", "EditWeirLength", "lblOrifCoef", "edtOrifCoef", "lblOrifHt",
          "edtOrifHt", "stageDisch", "lblStgDschIncr"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_TRUE(shown("btnOutletDevices"));
    EXPECT_TRUE(shown("lblOutletDevices"));
    EXPECT_TRUE(shown("sgUsrNtnsty"));
    EXPECT_EQ(find<QWidget>("sgUsrNtnsty")->geometry(), intensities);
    EXPECT_EQ(find<QLabel>("lblOutletDevices")->text(), "No devices");

    chooseMethod(0);
    EXPECT_FALSE(shown("btnOutletDevices"));
    EXPECT_FALSE(shown("lblOutletDevices"));
    EXPECT_TRUE(shown("EditWCEl"));
}

// Add, Ctrl+J and Delete make and remove rows; a kind takes its fields and greys the others;
// a block from a spreadsheet pastes into the cells, rows added as it needs them.
TEST_F(OutletDevicesTest, TheGridAddsRemovesPastesAndGreysWhatAKindDoesNotUse) {
    chooseMethod(kMultiStage);
    TOutletDevicesDlg& window = openDevices();
    StringGridWidget& grid = deviceGrid(window);
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(grid.rowCount(), 1);

    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("outletDevicesAdd")),
                      Qt::LeftButton);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cellText(TOutletDevicesDlg::kKindColumn, 1), "Circular orifice");
    EXPECT_EQ(cellItem(window, 1, DeviceField::OrifCoef)->text(), "0.6");
    EXPECT_TRUE(greyed(window, 1, DeviceField::Length));
    EXPECT_TRUE(greyed(window, 1, DeviceField::WeirCoef));
    EXPECT_FALSE(greyed(window, 1, DeviceField::Diameter));
    // A row without its invert and diameter says so beside it.
    EXPECT_THAT(window.problemOf(1).toStdString(), HasSubstr("invert elevation (ft)"));

    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(grid.rowCount(), 3);

    window.setKind(2, DeviceKind::RectangularWeir);
    EXPECT_EQ(cellItem(window, 2, DeviceField::WeirCoef)->text(), "3.33");
    EXPECT_EQ(cellItem(window, 2, DeviceField::EndContractions)->text(), "0");
    EXPECT_EQ(cellItem(window, 2, DeviceField::OrifCoef)->text(), "");
    EXPECT_TRUE(greyed(window, 2, DeviceField::OrifCoef));
    EXPECT_TRUE(greyed(window, 2, DeviceField::Diameter));
    EXPECT_FALSE(greyed(window, 2, DeviceField::Length));
    EXPECT_FALSE(greyed(window, 2, DeviceField::EndContractions));

    grid.setCurrentCell(0, 0);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("outletDevicesDelete")),
                      Qt::LeftButton);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cellText(TOutletDevicesDlg::kKindColumn, 1), "Rectangular weir");

    // Two rows from a spreadsheet over the first: the kind, then the grid's columns.
    grid.setCurrentCell(0, 0);
    QApplication::clipboard()->setText(QStringLiteral("Circular riser\t25.5\t\t24\t\t\t3.33\t0.6\n"
                                                      "broad-weir\t25.75\t360\t\t\t\t3\n"));
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cellText(TOutletDevicesDlg::kKindColumn, 1), "Circular riser");
    // the file's word names the kind as well as the list's name
    EXPECT_EQ(grid.cellText(TOutletDevicesDlg::kKindColumn, 2), "Broad-crested weir");
    EXPECT_TRUE(greyed(window, 2, DeviceField::Diameter));
    EXPECT_EQ(window.problemOf(1), "");
    EXPECT_EQ(window.problemOf(2), "");

    const OutletDevicesText devices = main().outletDevices();
    ASSERT_EQ(devices.devices.size(), 2U);
    EXPECT_EQ(devices.devices[0].kind, "circular-riser");
    EXPECT_EQ(devices.devices[1].kind, "broad-weir");
    EXPECT_EQ(devices.devices[1].cells[static_cast<std::size_t>(DeviceField::Length)], "360");
    EXPECT_EQ(find<QLabel>("lblOutletDevices")->text(),
              "2 devices: riser 25.50 ft, spillway 25.75 ft");
    // The rating curve follows: a line per device and the total.
    QChart* chart = window.ratingView()->chart();
    ASSERT_NE(chart, nullptr);
    QStringList lines;
    for (const QAbstractSeries* series : chart->series())
        lines << series->objectName();
    EXPECT_TRUE(lines.contains(QStringLiteral("ratingDevice1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ratingDevice2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ratingTotal")));
}

// The devices reach every run as they are typed; a cell that is not a number fails the run
// naming its device and field, is said beside its row, and gets the focus.
TEST_F(OutletDevicesTest, TheDevicesReachTheRunAndAProblemNamesItsCell) {
    openExample();
    EXPECT_EQ(find<QLabel>("lblOutletDevices")->text(),
              "3 devices: circ. orifice 24.00 ft, riser 25.50 ft, spillway 25.75 ft; tailwater "
              "24.25 ft");
    main().session().capture();
    const double before = main().session().latestRun()->summary.peakOutflow;
    TOutletDevicesDlg& window = openDevices();
    StringGridWidget& grid = deviceGrid(window);
    grid.setCellText(TOutletDevicesDlg::kFirstFieldColumn + static_cast<int>(DeviceField::Diameter),
                     1, QStringLiteral("12"));
    EXPECT_GT(main().session().latestRun()->summary.peakOutflow, before);

    grid.setCellText(TOutletDevicesDlg::kFirstFieldColumn + static_cast<int>(DeviceField::Diameter),
                     2, QStringLiteral("2 ft"));
    EXPECT_EQ(window.problemOf(2), "diameter (in): '2 ft' is not a valid floating point value");
    try {
        main().session().latestRun();
        ADD_FAILURE() << "the run did not fail";
    } catch (const RunError& error) {
        EXPECT_EQ(main().session().describeFailure(error),
                  "Outlet device 2 (circular riser), diameter (in): '2 ft' is not a valid "
                  "floating point value");
        window.hide();
        main().session().focusFailure(error);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(grid.currentRow(), 1);
        EXPECT_EQ(grid.currentColumn(),
                  TOutletDevicesDlg::kFirstFieldColumn + static_cast<int>(DeviceField::Diameter));
    }
    window.findChild<QLineEdit*>(QStringLiteral("edtTailwater"))->setText(QStringLiteral("ditch"));
    EXPECT_EQ(window.tailwaterProblem(),
              "tailwater elevation (ft): 'ditch' is not a valid floating point value");
}

std::string bytesOf(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The example opens into the devices window and saves back to the same bytes; a project of
// another method opened after it leaves no device behind.
TEST_F(OutletDevicesTest, OpenAndSaveCarryTheDevices) {
    openExample();
    const QString path = dir_.filePath(QStringLiteral("saved.vlm"));
    dialogs_.expectFileToSave(path);
    main().Save1Click();
    EXPECT_EQ(bytesOf(path),
              bytesOf(QStringLiteral(VELMORA_EXAMPLES_DIR "/multi-stage-outlet.vlm")));

    TOutletDevicesDlg& window = openDevices();
    EXPECT_EQ(deviceGrid(window).rowCount(), 4);
    main().openFile(QStringLiteral(VELMORA_EXAMPLES_DIR "/detention-pond.vlm"));
    EXPECT_EQ(deviceGrid(window).rowCount(), 1);
    EXPECT_EQ(main().outletDevices(), OutletDevicesText{});
    EXPECT_FALSE(shown("btnOutletDevices"));
}

// Save stops at a device cell that is not a number, says which, and puts the focus there.
TEST_F(OutletDevicesTest, SaveStopsAtADeviceCellThatIsNotANumber) {
    openExample();
    OutletDevicesText devices = main().outletDevices();
    devices.devices[2].cells[static_cast<std::size_t>(DeviceField::WeirCoef)] = "three";
    main().setOutletDevices(devices);
    dialogs_.expectMessage(QStringLiteral("Velmora"),
                           QStringLiteral("'three' is not a valid floating point value\nField: "
                                          "Outlet device 3 (broad-crested weir), weir coefficient"),
                           MessageIcon::Error);
    main().Save1Click();
    TOutletDevicesDlg* window = main().outletDevicesWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(deviceGrid(*window).currentRow(), 2);
}

// The inputs kept before they are discarded hold the devices: as Save writes them, or as typed
// where Save would refuse a cell.
TEST_F(OutletDevicesTest, KeptInputsHoldTheDevices) {
    openExample();
    EXPECT_THAT(main().session().inputsAsFileText(),
                HasSubstr("\r\n4\r\n[outlet]\r\ntailwater 24.25\r\n"
                          "device circular-orifice 24.00 8 0.6\r\n"));
    OutletDevicesText devices = main().outletDevices();
    devices.devices[1].cells[static_cast<std::size_t>(DeviceField::Diameter)] = "2 ft";
    main().setOutletDevices(devices);
    EXPECT_THAT(main().session().inputsAsFileText(),
                HasSubstr("device circular-riser 25.50 2 ft 3.33 0.6\r\n"));
}

// The Design Check window says what each device discharges at each event's peak, which one
// governs, and splits the outflow by device; an outlet of one device shows none of it.
TEST_F(OutletDevicesTest, DesignCheckShowsWhichDeviceGoverns) {
    openExample();
    find<QAction>("DesignCheck1")->trigger();
    TDesignCheckFrm* window = main().designCheckWindow();
    ASSERT_NE(window, nullptr);
    auto* devices = window->findChild<QTableWidget*>(QStringLiteral("designDevices"));
    ASSERT_TRUE(devices->isVisibleTo(window));
    EXPECT_EQ(devices->columnCount(), 5);
    EXPECT_EQ(devices->horizontalHeaderItem(2)->text(), "2 riser (cfs)");
    EXPECT_EQ(cell(*window, "designDevices", 0, 1), "1.90");
    EXPECT_EQ(cell(*window, "designDevices", 0, 4), "1 circ. orifice");
    EXPECT_EQ(cell(*window, "designDevices", 2, 4), "2 riser");
    EXPECT_EQ(cell(*window, "designDevices", 4, 4), "3 spillway");
    auto* split = window->findChild<QChartView*>(QStringLiteral("designDeviceChart"));
    ASSERT_TRUE(split->isVisibleTo(window));
    QStringList lines;
    for (const QAbstractSeries* series : split->chart()->series())
        lines << series->objectName();
    EXPECT_EQ(lines, (QStringList{"outletTotal", "deviceRate1", "deviceRate2", "deviceRate3"}));

    main().openFile(QStringLiteral(VELMORA_EXAMPLES_DIR "/detention-pond.vlm"));
    QTRY_VERIFY_WITH_TIMEOUT(!devices->isVisibleTo(window), 3000);
    EXPECT_FALSE(split->isVisibleTo(window));
}

// Size Outlet varies the device the user picks and applies the size to its cell.
TEST_F(OutletDevicesTest, SizeOutletSizesThePickedDevice) {
    openExample();
    find<QAction>("SizeOutlet1")->trigger();
    TSizeOutletDlg* dialog = main().sizeOutletDialog();
    ASSERT_NE(dialog, nullptr);
    auto* device = dialog->findChild<QComboBox*>(QStringLiteral("sizeDevice"));
    ASSERT_TRUE(device->isEnabled());
    ASSERT_EQ(device->count(), 3);
    EXPECT_EQ(device->itemText(1), "2  Circular riser, diameter (in)");
    device->setCurrentIndex(1);
    ASSERT_TRUE(dialog->SizeBtnClick())
        << dialog->findChild<QLabel*>(QStringLiteral("sizeResult"))->text().toStdString();
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("sizeResult"))->text(),
              "Opening: 176.88 in\nRiser diameter of device 2 (in): 24 -> 176.88");
    dialog->ApplyBtnClick();
    EXPECT_EQ(
        main().outletDevices().devices[1].cells[static_cast<std::size_t>(DeviceField::Diameter)],
        "176.88");
    EXPECT_EQ(
        main().outletDevices().devices[0].cells[static_cast<std::size_t>(DeviceField::Diameter)],
        "8");

    // The pond area needs no device.
    dialog->findChild<QRadioButton*>(QStringLiteral("sizeVaryPondArea"))->setChecked(true);
    EXPECT_FALSE(device->isEnabled());
}

} // namespace
} // namespace velmora
