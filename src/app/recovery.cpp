#include "app/recovery.h"

#include "engine/storagetext.h"
#include "projectcontrols/projectcontrols.h"
#include "projectfile/projectfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <iostream>
#include <stdexcept>

namespace velmora {

namespace {

const QString kProjectSuffix = QStringLiteral(".vlm");

// Writes the whole text through a temporary file renamed over the target, so a failure leaves
// what was there.
void writeWhole(const QString& path, const std::string& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(path.toStdString() + ": " + file.errorString().toStdString());
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size || !file.commit())
        throw std::runtime_error(path.toStdString() + ": " + file.errorString().toStdString());
}

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kEndOfRainfall = "999 *** *** *** *** ***";
constexpr int kRainfallColumns = 6; // duration, then the five depths
constexpr int kStageColumns = 2;    // stage, discharge

// The data rows of a grid, each row's cells joined by a blank.
void appendRows(std::string& text, const TextGrid& grid, int columns) {
    for (int row = 1; row < grid.rowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            if (column > 0)
                text += ' ';
            text += grid.cell(column, row);
        }
        text += kLineEnd;
    }
}

// The [storage] section of a storage other than the prism, its numbers as typed.
void appendStorageAsTyped(std::string& text, const PondStorageText& storage) {
    if (storage.type == StorageType::Prism)
        return;
    const auto line = [&text](const std::string& value) {
        text += value + kLineEnd;
    };
    line("[storage]");
    line("type " + std::string(storageTypeWord(storage.type)));
    if (storage.type == StorageType::ElevationArea)
        line("method " + std::string(storageMethodWord(storage.method)));
    if (usesStorageTable(storage.type)) {
        for (const StorageRowText& row : storage.rows)
            line("row " + row.elevation + " " + row.value);
        return;
    }
    line("bottom " + storage.bottomElev);
    line("length " + storage.length);
    line("width " + storage.width);
    line("slope " + storage.sideSlope);
}

// The multi-stage outlet's section with every device's cells as the user typed them, the kind's
// fields in the file's order.
void appendOutletAsTyped(std::string& text, const OutletDevicesText& devices) {
    text += std::string("[outlet]") + kLineEnd;
    if (!devices.tailwater.empty())
        text += "tailwater " + devices.tailwater + kLineEnd;
    for (const OutletDeviceText& device : devices.devices) {
        text += "device " + device.kind;
        if (const std::optional<DeviceKind> kind = deviceKindNamed(device.kind))
            for (const DeviceFieldEntry& field : deviceKindEntry(*kind).fields)
                text += " " + device.cells[static_cast<std::size_t>(field.field)];
        text += kLineEnd;
    }
}

// The [criteria] section of the criteria that are set, as typed.
void appendCriteriaAsTyped(std::string& text, const CriteriaControls& criteria) {
    if (!criteria.any())
        return;
    text += std::string("[criteria]") + kLineEnd;
    const auto key = [&text](const char* name, const std::string& value) {
        if (!value.empty())
            text += name + (" " + value) + kLineEnd;
    };
    key("recovery-hours", criteria.recoveryHours);
    key("recovery-of", criteria.recoveryOf);
    key("top-of-bank", criteria.topOfBank);
    key("freeboard", criteria.freeboard);
}

// The project file's lines with every value as the user typed it.
std::string textAsTyped(const OpenedProject& project, const FormatSettings& settings) {
    const MainWindowControls& c = project.controls;
    std::string text;
    const auto line = [&text](const std::string& value) {
        text += value + kLineEnd;
    };
    line(c.edtProjDes);
    line(DateToStr(c.edtDisProjDate, settings));
    line(c.edtProjNo);
    line(std::to_string(c.cbxNtnstyMthd));
    std::string intensities;
    for (const std::string& intensity : c.sgUsrNtnsty)
        intensities += (intensities.empty() ? "" : " ") + intensity;
    line(intensities);
    appendRows(text, project.sgMethodOne, kRainfallColumns);
    line(kEndOfRainfall);
    for (const std::string_view edit : kSiteEdits)
        line(project.editText(edit));
    line(std::to_string(c.ComboBoxSelDischMethd));
    if (normalisedDischargeMethod(c.ComboBoxSelDischMethd) ==
        DischargeMethod::StageDischargeTable) {
        appendRows(text, project.stageDisch, kStageColumns);
    } else {
        for (std::size_t i = 0; i < outletValueCount(c.ComboBoxSelDischMethd); ++i)
            line(project.editText(kOutletEdits[i]));
    }
    appendStorageAsTyped(text, c.pondStorage);
    if (normalisedDischargeMethod(c.ComboBoxSelDischMethd) == DischargeMethod::MultiStageOutlet)
        appendOutletAsTyped(text, c.outletDevices);
    appendCriteriaAsTyped(text, c.criteria);
    return text;
}

} // namespace

std::string recoveryText(OpenedProject& copy, const FormatSettings& settings) {
    OpenedProject asTyped = copy; // Save's capture drops empty rows at a grid's end
    try {
        return formatProjectFile(saveProjectValues(copy, settings), settings);
    } catch (const ConversionError&) {
    } catch (const FileLimitError&) {
    }
    return textAsTyped(asTyped, settings);
}

QString RecoveryFolder::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/Recovered");
}

RecoveryFolder::RecoveryFolder(QString path) : path_(std::move(path)) {}

void RecoveryFolder::makeFolder() const {
    if (!QDir().mkpath(path_))
        throw std::runtime_error(path_.toStdString() + ": the folder cannot be made");
}

QString RecoveryFolder::keep(const std::string& text) const {
    makeFolder();
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString path = path_ + QStringLiteral("/Recovered ") + stamp + kProjectSuffix;
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = path_ + QStringLiteral("/Recovered ") + stamp + QStringLiteral(" (%1)").arg(n) +
               kProjectSuffix;
    writeWhole(path, text);
    removeOldest();
    return path;
}

QString RecoveryFolder::runningCopyPath() const {
    return path_ +
           QStringLiteral("/Running copy of process %1").arg(QCoreApplication::applicationPid()) +
           kProjectSuffix;
}

void RecoveryFolder::writeRunningCopy(const std::string& text) const {
    makeFolder();
    writeWhole(runningCopyPath(), text);
}

void RecoveryFolder::removeRunningCopy() const {
    QFile::remove(runningCopyPath());
}

UnsavedWork::UnsavedWork(std::function<std::string()> inputsText)
    : inputsText_(std::move(inputsText)), savedText_(inputsText_()) {
    runningCopy_.setSingleShot(true);
    runningCopy_.setInterval(kRunningCopyDelayMs);
    QObject::connect(&runningCopy_, &QTimer::timeout, [this] { writeRunningCopy(); });
}

void UnsavedWork::noteChange() {
    if (!runningCopy_.isActive())
        runningCopy_.start();
}

void UnsavedWork::keepBeforeDiscarding() {
    const std::string text = inputsText_();
    if (text == savedText_)
        return;
    try {
        folder_.keep(text);
    } catch (const std::exception& e) {
        std::cerr << "velmora: the unsaved inputs could not be kept: " << e.what() << '\n';
    }
}

void UnsavedWork::noteSaved(std::string text) {
    savedText_ = std::move(text);
    runningCopy_.stop();
    folder_.removeRunningCopy();
}

void UnsavedWork::writeRunningCopy() {
    const std::string text = inputsText_();
    if (text == savedText_) {
        folder_.removeRunningCopy();
        return;
    }
    try {
        folder_.writeRunningCopy(text);
    } catch (const std::exception& e) {
        std::cerr << "velmora: the running copy of the inputs could not be written: " << e.what()
                  << '\n';
    }
}

void UnsavedWork::close() {
    keepBeforeDiscarding();
    runningCopy_.stop();
    folder_.removeRunningCopy();
}

// The newest files stay; this program's running copy is never counted out.
void RecoveryFolder::removeOldest() const {
    const QFileInfoList files =
        QDir(path_).entryInfoList({QStringLiteral("*") + kProjectSuffix}, QDir::Files, QDir::Time);
    const QString running = QFileInfo(runningCopyPath()).fileName();
    int kept = 0;
    for (const QFileInfo& file : files) {
        if (file.fileName() == running)
            continue;
        if (++kept > kKeptFiles)
            QFile::remove(file.absoluteFilePath());
    }
}

} // namespace velmora
