// The Design Check window: all five events against their pre-development rates, the mass
// balance, the warnings and the charts of the routed storm, recomputed while the engineer
// changes the inputs.
#pragma once

#include "design/designcheck.h"

#include <QPrinter>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class QChartView;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QHBoxLayout;
class QScrollArea;

namespace velmora {

struct ChartEvents;
class Dialogs;
class ProjectSession;

class TDesignCheckFrm final : public QWidget {
    Q_OBJECT

  public:
    TDesignCheckFrm(ProjectSession& session, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TDesignCheckFrm() override;

    // Shows the window on the check of the inputs and last captured tables.
    void showCheck();

    // One complete check of the inputs as they stand; false when the run failed, the window
    // then showing "CHECK DATA!" and the field with the reason.
    bool recompute();

    // The last check that succeeded; none after a failure.
    const std::shared_ptr<const DesignCheck>& check() const { return check_; }

    // The line below the check while the grids differ from the tables of the last capture;
    // empty when they do not.
    QString noticeText() const;

    // The Print button: the tables captured as the Results command captures them, then the
    // design check on landscape sheets, as vectors.
    void PrntBtnClick();

    QPrinter& printer() { return printer_; }

  signals:
    // The check was shown again (after a change of the inputs, or a new event in the
    // selector).
    void recomputed();
    // Ctrl+R in this window: capture the grids afresh, as the Results command does.
    void captureRequested();

  private:
    void buildContent();
    void showCheckOf(const DesignCheck& check);
    // A number with `digits` decimals and the window's decimal separator.
    QString fixedText(double value, int digits) const;
    void fillEvents(const DesignCheck& check);
    void fillBalance(const DesignCheck& check);
    QString heldAtZeroFrom(const DesignCheck& check, const MassBalance& balance) const;
    void fillWarnings(const DesignCheck& check);
    void fillRecovery(const DesignCheck& check);
    void fillDevices(const DesignCheck& check);
    void showCharts();
    ChartEvents chartEvents() const;
    void showFailure(const QString& text);
    void showTablesNotice();

    ProjectSession& session_;
    Dialogs& dialogs_;
    QStackedWidget* pages_ = nullptr;
    QLabel* verdict_ = nullptr;
    QTableWidget* events_ = nullptr;
    QTableWidget* balance_ = nullptr;
    QTableWidget* recovery_ = nullptr;
    QLabel* criteria_ = nullptr;
    QLabel* devicesTitle_ = nullptr; // the devices of a multi-stage outlet, shown for it alone
    QTableWidget* devices_ = nullptr;
    QChartView* deviceChart_ = nullptr;
    QListWidget* warnings_ = nullptr;
    QComboBox* chartEvent_ = nullptr;
    QHBoxLayout* charts_ = nullptr;
    QChartView* flowChart_ = nullptr;
    QChartView* stageChart_ = nullptr;
    QChartView* drawdownChart_ = nullptr;
    QLabel* failure_ = nullptr;
    QLabel* notice_ = nullptr;
    QPushButton* PrntBtn = nullptr;
    QTimer liveUpdate_;
    QTimer noticeUpdate_;
    QPrinter printer_;
    std::shared_ptr<const DesignCheck> check_;
};

} // namespace velmora
