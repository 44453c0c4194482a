// The open project beside the windows: the tables of the last capture, the format settings,
// the latest results run and design check of the inputs as they stand, and the one place that
// turns a failure into the words the windows show. The main window holds the inputs as text in
// its controls; the results window, the Design Check window and Size Outlet take the session
// and listen to it, never to the main window.
#pragma once

#include "design/designcheck.h"
#include "engine/capture.h"
#include "engine/controls.h"
#include "engine/resultsrun.h"
#include "platform/conversions.h"
#include "projectcontrols/projectcontrols.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace velmora {

class Dialogs;

// The window that holds the inputs, as the session reads it: the form Open fills and Save
// reads, and what a run and the messages need beyond it.
class SessionWindow : public ProjectForm {
  public:
    // The controls' texts and selections at this moment.
    virtual MainWindowControls controlsSnapshot() const = 0;

    // The caption the user sees beside an edit, without its colon ("Av'g. Surf. Area
    // Pond(Ac.)"); the control's name when it has none.
    virtual QString captionOf(std::string_view control) const = 0;

    // Brings the window forward with the focus on an input: an edit, the intensity grid's
    // row (1 to 5), or a cell (column, row from 1) of the rainfall or stage-discharge grid.
    virtual void focusInput(std::string_view control, int row, int column) = 0;
};

// The names the session gives the two captured grids, as the controls are named.
inline constexpr std::string_view kRainfallGridName = "sgMethodOne";
inline constexpr std::string_view kStageGridName = "stageDisch";
inline constexpr std::string_view kIntensityGridName = "sgUsrNtnsty";

class ProjectSession final : public QObject {
    Q_OBJECT

  public:
    ProjectSession(SessionWindow& window, const FormatSettings& settings);
    ~ProjectSession() override;

    const FormatSettings& settings() const { return settings_; }
    SessionWindow& window() { return window_; }

    // What a results run reads: the controls as they stand and the tables of the last capture.
    MainWindowControls controls() const { return window_.controlsSnapshot(); }
    const CapturedTables& capturedTables() const { return captured_; }

    // The stage-discharge grid's row count, heading included, as the report lays out its pairs.
    int stageGridRowCount() const;

    // The remembered row count of the stage-discharge grid: Open sets it from the file, Ctrl+J
    // in the grid from the grid.
    void setStageRowCount(int rows);

    // The Results command's capture of the grids. Throws CellConversionError at the first cell
    // that does not convert; the tables captured before stay then.
    void capture();

    // A command's capture (Results, Print, the design tools): a cell that does not convert is
    // told in the standard error box over `parent` and gets the focus. False then.
    bool captureOrTell(Dialogs& dialogs, QWidget* parent);

    // Open's capture while a window shows results: a cell that does not convert is kept as
    // the failure every run gives until the next capture succeeds, so no window shows the
    // tables of the project before.
    void captureOpened();

    // Save's conversion, capturing the grids as the Results command does. Throws as
    // saveProjectValues does.
    ProjectValues saveValues();

    // The inputs as Save would write them, from copies of the controls and grids, so neither
    // the grids nor the captured tables change (recoveryText).
    std::string inputsAsFileText() const;

    // Closing releases the captured tables.
    void release();

    // The results run of the inputs of this moment. The engine runs once per change: while
    // the controls and the capture stay as they were, the run before is handed out again.
    // Throws RunError.
    std::shared_ptr<const ResultsRun> latestRun();

    // The design check of latestRun() on the table's rows, likewise computed once per change.
    // Throws RunError.
    std::shared_ptr<const DesignCheck> latestCheck();

    // How many results runs the session has computed; a repaint that changes nothing adds
    // none.
    int runsComputed() const { return runsComputed_; }

    // One line while a grid's text differs from what the last capture took ("The rainfall
    // table has changed: press Ctrl+R to update"); empty otherwise.
    QString tablesNotice() const;

    // The words of a failed run as every window shows them: "CHECK DATA!", a blank line, the
    // field's caption and the reason.
    QString failureMessage(const RunError& error) const;

    // The failure's field and reason without "CHECK DATA!" ("Av'g. Surf. Area Pond(Ac.): 'x'
    // is not a valid floating point value").
    QString describeFailure(const RunError& error) const;

    // A conversion error of a command (Results, Save, Print) in the standard error box: the
    // conversion's own line, then the field by its caption, and under a decimal comma the
    // reminder when the text would convert with a point.
    QString conversionMessage(const CellConversionError& error) const;
    QString conversionMessage(const EditConversionError& error) const;

    // Puts the focus on the input a failure or a conversion error concerns.
    void focusFailure(const RunError& error);
    void focusCell(const CellConversionError& error);
    void focusEdit(const EditConversionError& error);

    // The main window tells of its changes: a scalar input (the runs follow it; the windows
    // hear it unless Open is filling the controls) and a grid's text.
    void noteInputsChanged(bool fillingFromFile);
    void noteGridsEdited();

  signals:
    // An input that a results run reads has changed (not the grids: they reach a run only
    // through the next capture).
    void inputsChanged();
    // A capture replaced the tables (or failed on Open).
    void tablesCaptured();
    // A grid's text changed.
    void gridsEdited();

  private:
    struct CachedRun;
    using GridText = std::vector<std::vector<std::string>>;

    void recordCapture(const CapturedTables& before);
    std::string gridName(const TextGrid& grid) const;
    QString cellCaption(const TextGrid& grid, int column, int row) const;
    QString inputText(std::string_view control, int row) const;
    QString decimalReminder(const QString& text) const;
    const CachedRun& currentRun();

    SessionWindow& window_;
    FormatSettings settings_;
    CapturedTables captured_;
    int captureGeneration_ = 0;
    std::optional<RunError> captureFailure_; // Open's capture that failed
    GridText capturedRainfallText_;
    std::optional<GridText> capturedStageText_; // none until a capture took the stage grid
    std::unique_ptr<CachedRun> cache_;
    int runsComputed_ = 0;
};

} // namespace velmora
