#include "app/projectsession.h"

#include "app/recovery.h"
#include "engine/outletdevicetext.h"
#include "engine/storagetext.h"
#include "platform/dialogs/dialogs.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velmora {

namespace {

constexpr int kRainfallColumns = 1 + kReturnPeriodCount; // duration, then the five depths
constexpr int kStageColumns = 2;                         // stage, discharge
constexpr int kFirstDataRow = 1;                         // row 0 holds the headings

// The texts of a grid's data rows as a capture takes them: the rows after the last one with a
// filled first cell do not count, so a row added and left empty changes nothing.
std::vector<std::vector<std::string>> gridText(const TextGrid& grid, int columns) {
    int rows = grid.rowCount();
    while (rows > kFirstDataRow && grid.cell(0, rows - 1).empty())
        --rows;
    std::vector<std::vector<std::string>> text;
    for (int row = kFirstDataRow; row < rows; ++row) {
        std::vector<std::string> cells;
        cells.reserve(static_cast<std::size_t>(columns));
        for (int column = 0; column < columns; ++column)
            cells.push_back(grid.cell(column, row));
        text.push_back(std::move(cells));
    }
    return text;
}

bool takesStageGrid(int dischargeMethodIndex) {
    return normalisedDischargeMethod(dischargeMethodIndex) == DischargeMethod::StageDischargeTable;
}

bool sameTable(const RainfallTable& a, const RainfallTable& b) {
    return a.rowCount == b.rowCount && a.durations == b.durations && a.depths == b.depths;
}

bool sameTable(const StageDischargeTable& a, const StageDischargeTable& b) {
    return a.pairCount == b.pairCount && a.stages == b.stages && a.discharges == b.discharges;
}

bool sameTables(const CapturedTables& a, const CapturedTables& b) {
    return sameTable(a.rainfall, b.rainfall) && sameTable(a.stageDischarge, b.stageDischarge);
}

QString qstr(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The detail of a failure without the name of the control it starts with, which the caption
// replaces: "EditPSA: 'x' is ..." and "sgUsrNtnsty row 5: 'x' is ..." become "'x' is ...".
QString reasonOf(const RunError& error) {
    const QString detail = QString::fromStdString(error.detail());
    const QString control = QString::fromStdString(error.control());
    if (control.isEmpty())
        return detail;
    const QString prefix = error.row() > 0 && control == qstr(kIntensityGridName)
                               ? control + QStringLiteral(" row ") + QString::number(error.row()) +
                                     QStringLiteral(": ")
                               : control + QStringLiteral(": ");
    return detail.startsWith(prefix) ? detail.mid(prefix.size()) : detail;
}

// "Intens.("/hr) of the 25 year event": the intensity grid's row (1 to 5) as the user knows it.
QString intensityCaption(int row) {
    const int event = std::clamp(row, 1, kReturnPeriodCount) - 1;
    return QStringLiteral("Intens.(\"/hr) of the ") +
           QString::number(kReturnPeriodYears[static_cast<std::size_t>(event)]) +
           QStringLiteral(" year event");
}

} // namespace

// The run of one state of the inputs, and the design check of it once asked for.
struct ProjectSession::CachedRun {
    MainWindowControls controls;
    int captureGeneration = 0;
    std::shared_ptr<const ResultsRun> run;
    std::optional<RunError> failure;
    std::shared_ptr<const DesignCheck> check;
    std::optional<RunError> checkFailure;
};

ProjectSession::ProjectSession(SessionWindow& window, const FormatSettings& settings)
    : window_(window), settings_(settings) {}

ProjectSession::~ProjectSession() = default;

int ProjectSession::stageGridRowCount() const {
    return window_.stageGrid().rowCount();
}

void ProjectSession::setStageRowCount(int rows) {
    captured_.stageRowCount = rows;
}

void ProjectSession::capture() {
    const CapturedTables before = captured_;
    captureForResults(window_.rainfallGrid(), window_.stageGrid(), window_.dischargeMethod(),
                      captured_, settings_);
    recordCapture(before);
}

bool ProjectSession::captureOrTell(Dialogs& dialogs, QWidget* parent) {
    try {
        capture();
    } catch (const CellConversionError& error) {
        showErrorMessage(dialogs, parent, conversionMessage(error));
        focusCell(error);
        return false;
    }
    return true;
}

void ProjectSession::captureOpened() {
    try {
        capture();
    } catch (const CellConversionError& error) {
        captureFailure_.emplace((cellCaption(error.grid(), error.column(), error.row()) +
                                 QStringLiteral(": ") + QString::fromStdString(error.what()))
                                    .toStdString(),
                                gridName(error.grid()), error.row());
        ++captureGeneration_;
        emit tablesCaptured();
    }
}

// Save captures as the Results command does; a conversion that fails after the rainfall
// grid was taken leaves that capture in place, as the command always has.
ProjectValues ProjectSession::saveValues() {
    const CapturedTables before = captured_;
    try {
        ProjectValues values = saveProjectValues(window_, captured_, settings_);
        recordCapture(before);
        return values;
    } catch (...) {
        if (!sameTables(before, captured_))
            recordCapture(before);
        throw;
    }
}

std::string ProjectSession::inputsAsFileText() const {
    const auto copyOf = [](const TextGrid& grid, int columns) {
        std::vector<std::vector<std::string>> rows;
        for (int row = 0; row < grid.rowCount(); ++row) {
            std::vector<std::string> cells;
            for (int column = 0; column < columns; ++column)
                cells.push_back(grid.cell(column, row));
            rows.push_back(std::move(cells));
        }
        return StringGrid(std::move(rows));
    };
    OpenedProject copy;
    copy.controls = window_.controlsSnapshot();
    copy.sgMethodOne = copyOf(window_.rainfallGrid(), kRainfallColumns);
    copy.stageDisch = copyOf(window_.stageGrid(), kStageColumns);
    copy.stageRowCount = captured_.stageRowCount;
    return recoveryText(copy, settings_);
}

void ProjectSession::release() {
    captured_ = CapturedTables{};
    capturedRainfallText_.clear();
    capturedStageText_.reset();
    captureFailure_.reset();
    cache_.reset();
    ++captureGeneration_;
}

// The runs follow a capture that changed the tables, or one that ends a failed capture of
// Open; the same tables again leave the last run standing.
void ProjectSession::recordCapture(const CapturedTables& before) {
    capturedRainfallText_ = gridText(window_.rainfallGrid(), kRainfallColumns);
    if (takesStageGrid(window_.dischargeMethod()))
        capturedStageText_ = gridText(window_.stageGrid(), kStageColumns);
    if (captureFailure_ || !sameTables(before, captured_)) {
        captureFailure_.reset();
        ++captureGeneration_;
    }
    emit tablesCaptured();
}

const ProjectSession::CachedRun& ProjectSession::currentRun() {
    MainWindowControls controls = window_.controlsSnapshot();
    if (cache_ && cache_->captureGeneration == captureGeneration_ && cache_->controls == controls)
        return *cache_;
    auto fresh = std::make_unique<CachedRun>();
    fresh->controls = std::move(controls);
    fresh->captureGeneration = captureGeneration_;
    if (captureFailure_) {
        fresh->failure = captureFailure_;
    } else {
        ++runsComputed_;
        try {
            fresh->run = std::make_shared<const ResultsRun>(
                performResultsRun(fresh->controls, captured_, settings_));
        } catch (const RunError& error) {
            fresh->failure = error;
        }
    }
    cache_ = std::move(fresh);
    return *cache_;
}

std::shared_ptr<const ResultsRun> ProjectSession::latestRun() {
    const CachedRun& cached = currentRun();
    if (cached.failure)
        throw *cached.failure;
    return cached.run;
}

namespace {

// The Design Check window shows every event's recovery beside the check.
DesignCheck checkWithRecovery(const ResultsRun& run, const FormatSettings& settings) {
    DesignCheck check = checkDesign(run, std::nullopt, settings);
    addRecoveryAndCriteria(run, check);
    return check;
}

} // namespace

std::shared_ptr<const DesignCheck> ProjectSession::latestCheck() {
    const std::shared_ptr<const ResultsRun> run = latestRun();
    CachedRun& cached = *cache_;
    if (!cached.check && !cached.checkFailure) {
        try {
            cached.check = std::make_shared<const DesignCheck>(checkWithRecovery(*run, settings_));
        } catch (const RunError& error) {
            cached.checkFailure = error;
        }
    }
    if (cached.checkFailure)
        throw *cached.checkFailure;
    return cached.check;
}

QString ProjectSession::tablesNotice() const {
    const bool rainfall =
        gridText(window_.rainfallGrid(), kRainfallColumns) != capturedRainfallText_;
    const bool stage = takesStageGrid(window_.dischargeMethod()) &&
                       (!capturedStageText_ ||
                        gridText(window_.stageGrid(), kStageColumns) != *capturedStageText_);
    if (rainfall && stage)
        return QStringLiteral("The rainfall and stage-discharge tables have changed: press "
                              "Ctrl+R to update");
    if (rainfall)
        return QStringLiteral("The rainfall table has changed: press Ctrl+R to update");
    if (stage)
        return QStringLiteral("The stage-discharge table has changed: press Ctrl+R to update");
    return {};
}

std::string ProjectSession::gridName(const TextGrid& grid) const {
    if (&grid == &window_.rainfallGrid())
        return std::string(kRainfallGridName);
    return std::string(kStageGridName);
}

// "Rainfall table, row 3, 10yr Rainfall(in)": the grid, the row as the grid numbers it and
// the column's heading.
QString ProjectSession::cellCaption(const TextGrid& grid, int column, int row) const {
    const bool rainfall = &grid == &window_.rainfallGrid();
    QString heading = QString::fromStdString(grid.cell(column, 0)).trimmed();
    return (rainfall ? QStringLiteral("Rainfall table") : QStringLiteral("Stage-discharge table")) +
           QStringLiteral(", row ") + QString::number(row) +
           (heading.isEmpty() ? QString() : QStringLiteral(", ") + heading);
}

// The text the user typed into the input a failure names, as it stands.
QString ProjectSession::inputText(std::string_view control, int row) const {
    if (control == kIntensityGridName)
        return row >= 1 && row <= kReturnPeriodCount
                   ? QString::fromStdString(window_.userIntensity(row - 1))
                   : QString();
    for (const EditField& edit : kProjectEdits)
        if (edit.control == control)
            return QString::fromStdString(window_.editText(control));
    return {};
}

// Under a decimal comma, a text that reads as a number with a point is most likely typed so.
QString ProjectSession::decimalReminder(const QString& text) const {
    if (settings_.decimalSeparator != ',' || !text.contains(QLatin1Char('.')))
        return {};
    try {
        StrToFloat(text.toStdString(), cLocaleSettings());
    } catch (const ConversionError&) {
        return {};
    }
    return QStringLiteral("use , as the decimal separator");
}

QString ProjectSession::describeFailure(const RunError& error) const {
    const std::string& control = error.control();
    // A cell's detail names its place, as do an outlet device's and the pond storage's.
    if (control.empty() || control == kRainfallGridName || control == kStageGridName ||
        control == kPondStorageName || control == kOutletDevicesControl ||
        control == kTailwaterControl)
        return QString::fromStdString(error.detail());
    const QString caption =
        control == kIntensityGridName ? intensityCaption(error.row()) : window_.captionOf(control);
    QString text = caption + QStringLiteral(": ") + reasonOf(error);
    const QString reminder = decimalReminder(inputText(control, error.row()));
    if (!reminder.isEmpty())
        text += QStringLiteral("; ") + reminder;
    return text;
}

QString ProjectSession::failureMessage(const RunError& error) const {
    return QStringLiteral("CHECK DATA!\n\n") + describeFailure(error);
}

QString ProjectSession::conversionMessage(const CellConversionError& error) const {
    QString text = QString::fromStdString(error.what()) + QStringLiteral("\nField: ") +
                   cellCaption(error.grid(), error.column(), error.row());
    const QString reminder = decimalReminder(QString::fromStdString(error.text()));
    if (!reminder.isEmpty())
        text += QStringLiteral("\n") + reminder;
    return text;
}

QString ProjectSession::conversionMessage(const EditConversionError& error) const {
    const auto* device = dynamic_cast<const DeviceConversionError*>(&error);
    QString caption = device != nullptr ? QString::fromStdString(device->place())
                      : error.control() == kIntensityGridName ? intensityCaption(error.row())
                                                              : window_.captionOf(error.control());
    if (error.control() == kPondStorageName)
        caption =
            QStringLiteral("Pond storage (Tools > Pond Storage)") +
            (error.row() > 0 ? QStringLiteral(", row ") + QString::number(error.row()) : QString());
    QString text = QString::fromStdString(error.what()) + QStringLiteral("\nField: ") + caption;
    const QString reminder = decimalReminder(QString::fromStdString(error.text()));
    if (!reminder.isEmpty())
        text += QStringLiteral("\n") + reminder;
    return text;
}

void ProjectSession::focusFailure(const RunError& error) {
    if (!error.control().empty())
        window_.focusInput(error.control(), error.row(), error.column());
}

void ProjectSession::focusCell(const CellConversionError& error) {
    window_.focusInput(gridName(error.grid()), error.row(), error.column());
}

void ProjectSession::focusEdit(const EditConversionError& error) {
    if (const auto* device = dynamic_cast<const DeviceConversionError*>(&error))
        return window_.focusInput(error.control(), error.row(), device->column());
    window_.focusInput(error.control(), error.row(), 1);
}

void ProjectSession::noteInputsChanged(bool fillingFromFile) {
    if (!fillingFromFile)
        emit inputsChanged();
}

void ProjectSession::noteGridsEdited() {
    emit gridsEdited();
}

} // namespace velmora
