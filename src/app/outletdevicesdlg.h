// The outlet devices window of a multi-stage outlet: a grid with one row per device (its kind
// chosen from a list, the fields that kind takes, the cells it does not use greyed), the
// tailwater, whatever is wrong said beside its row, and the outlet's rating curve drawn live
// with each device, the total and the permanent pool.
#pragma once

#include "engine/controls.h"
#include "engine/outletdevicekinds.h"

#include <QDialog>

class QChartView;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class ProjectSession;
class StringGridWidget;

class TOutletDevicesDlg final : public QDialog {
    Q_OBJECT

  public:
    // The grid's columns: the kind, then one per DeviceField, then the problem of the row.
    static constexpr int kKindColumn = 0;
    static constexpr int kFirstFieldColumn = 1;
    static constexpr int kProblemColumn = kFirstFieldColumn + kDeviceFieldCount;

    explicit TOutletDevicesDlg(ProjectSession& session, QWidget* parent = nullptr);

    // The devices and the tailwater as typed.
    OutletDevicesText devices() const;

    // Shows these devices; devicesEdited() is not emitted.
    void setDevices(const OutletDevicesText& devices);

    // Add (and Ctrl+J): a row at the end, of the kind of the last row (a circular orifice in an
    // empty grid), its coefficients filled in.
    void addDevice();

    // Delete: the current row, or the last when none is current.
    void deleteDevice();

    // Chooses the kind of a row (from 1), as the list in its first cell does.
    void setKind(int row, DeviceKind kind);

    // What is wrong with a row (from 1), as the window says it beside the row; empty when
    // nothing is.
    QString problemOf(int row) const;

    // What is wrong with the tailwater; empty when nothing is.
    QString tailwaterProblem() const;

    // Puts the focus on a row's (from 1) field (a DeviceField; the kind for -1), or on the
    // tailwater, the window brought forward.
    void focusCell(int row, int field);
    void focusTailwater();

    // The live rating curve's view; for tests.
    QChartView* ratingView() const { return ratingView_; }

  signals:
    // The user changed a device or the tailwater.
    void devicesEdited();

  private:
    void buildContent();
    void noteCellChanged(int column, int row);
    void writeRow(int row, const OutletDeviceText& device);
    OutletDeviceText rowText(int row) const;
    void greyUnusedCells(int row);
    void showProblems();
    void showRatingCurve();
    void edited();

    ProjectSession& session_;
    StringGridWidget* grid_ = nullptr;
    QLineEdit* tailwater_ = nullptr;
    QLabel* tailwaterProblem_ = nullptr;
    QChartView* ratingView_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    bool filling_ = false; // the window writes its own cells: no edit to tell of
};

} // namespace velmora
