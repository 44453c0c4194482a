// The results window: the report page of the project's inputs as they stand, from a complete
// results run of that moment at every paint, and its printing.
#pragma once

#include "engine/resultsrun.h"

#include <QPrinter>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QScrollArea;

namespace velmora {

class Canvas;
class Dialogs;
class ProjectSession;

inline constexpr int kResultsWindowLeft = 266;  // screen pixels
inline constexpr int kResultsWindowTop = 110;   // screen pixels
inline constexpr int kResultsClientWidth = 713; // pixels: the 729-pixel outer width less the frame
inline constexpr int kResultsClientHeight =
    561;                                       // pixels: the 598-pixel outer height less the frame
inline constexpr int kPrintButtonWidth = 49;   // pixels
inline constexpr int kPrintButtonHeight = 25;  // pixels
inline constexpr int kLiveUpdateDelayMs = 150; // after the last keystroke in the main window

class TPrtPrvwFrm final : public QWidget {
    Q_OBJECT

  public:
    TPrtPrvwFrm(ProjectSession& session, Dialogs& dialogs, QWidget* parent = nullptr);

    // The Results command after a capture: enabled, shown, raised and focused, and painted
    // again in full from the new tables.
    void showResults();

    // One paint: a complete results run from the inputs of this moment, and the page drawn on
    // `canvas`. False when the run failed; nothing is drawn then.
    bool FormPaint(Canvas& canvas);

    // The Print button: the tables captured as the Results command captures them, the printer
    // setup in landscape, then the page on the printer.
    void PrntBtnClick();

    // The detail of the last failed run ("EditPSA: 'x' is not a valid floating point value"),
    // empty after a run that succeeded.
    std::string failureDetail() const;

    // What the window shows of the last failure: "CHECK DATA!", a blank line and the field's
    // caption with the reason.
    QString failureText() const;

    // The line below the page while the grids differ from the tables of the last capture;
    // empty when they do not.
    QString noticeText() const;

    QPrinter& printer() { return printer_; }

  signals:
    // Ctrl+R in this window: the Results command, which captures the grids afresh.
    void resultsRequested();
    // The user closed the window.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    friend class ReportPageView;

    // Why the page is painted: a live update after typing in the main window shows a failure
    // inside the window instead of a message box that would take the focus from the typing.
    enum class PaintCause { Other, Typing };

    std::shared_ptr<const ResultsRun> performRun();
    void showTablesNotice();
    void paintPage(QPainter& painter, const QRect& exposed);
    void reportFailure(const RunError& error);
    void showCheckDataBox();
    void scheduleLiveUpdate();
    void repaintPage(PaintCause cause);
    void placePrintButton();

    ProjectSession& session_;
    Dialogs& dialogs_;
    QScrollArea* scroll_ = nullptr;
    QWidget* page_ = nullptr;
    QLabel* notice_ = nullptr;
    QPushButton* PrntBtn = nullptr;
    QTimer liveUpdate_;
    QTimer noticeUpdate_;
    QPrinter printer_;
    PaintCause paintCause_ = PaintCause::Other;
    bool failureReported_ = false; // a failure episode has been told to the user
    std::optional<RunError> failure_;
};

} // namespace velmora
