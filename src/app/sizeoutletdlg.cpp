#include "app/sizeoutletdlg.h"

#include "app/projectsession.h"
#include "design/eventcheck.h"
#include "engine/outletdevicetext.h"
#include "engine/storagetext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <vector>

namespace velmora {

namespace {

constexpr int kRateDigits = 2;  // cfs
constexpr int kStageDigits = 2; // ft
constexpr int kSignificantDigits = 15;

const char* const kTableHeadings[] = {"Event",
                                      "Pre-dev. rate (cfs)",
                                      "Outflow before (cfs)",
                                      "Outflow after (cfs)",
                                      "Stage before (ft)",
                                      "Stage after (ft)",
                                      "Meets before",
                                      "Meets after"};

QString yesNo(bool value) {
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

// The edit that holds the value the search varies.
const char* editOf(SizedValue value) {
    return value == SizedValue::Opening ? "EditWeirLength" : "EditPSA";
}

QString unitOf(SizedValue value) {
    return value == SizedValue::Opening ? QStringLiteral(" in") : QStringLiteral(" ac");
}

// The devices window's rows that are devices (not blank), by their place in the grid.
std::vector<int> deviceRows(const OutletDevicesText& devices) {
    std::vector<int> rows;
    for (std::size_t i = 0; i < devices.devices.size(); ++i)
        if (!isBlankDeviceRow(devices.devices[i]))
            rows.push_back(static_cast<int>(i));
    return rows;
}

} // namespace

TSizeOutletDlg::TSizeOutletDlg(ProjectSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("SizeOutletDlg"));
    setWindowTitle(QStringLiteral("Size Outlet"));

    auto* vary = new QGroupBox(QStringLiteral("Vary"), this);
    varyOpening_ = new QRadioButton(
        QStringLiteral("&Opening (weir length, orifice diameter or width, in.)"), vary);
    connect(&session_, &ProjectSession::inputsChanged, this, [this] {
        if (isVisible())
            refreshDevices();
    });
    varyOpening_->setObjectName(QStringLiteral("sizeVaryOpening"));
    varyPondArea_ = new QRadioButton(
        QStringLiteral("&Pond area (ac.), or the plan of a storage table or basin"), vary);
    varyPondArea_->setObjectName(QStringLiteral("sizeVaryPondArea"));
    varyOpening_->setChecked(true);
    // The device whose opening a multi-stage outlet varies.
    device_ = new QComboBox(vary);
    device_->setObjectName(QStringLiteral("sizeDevice"));
    deviceLabel_ = new QLabel(QStringLiteral("De&vice of the multi-stage outlet:"), vary);
    deviceLabel_->setBuddy(device_);
    auto* deviceRow = new QHBoxLayout;
    deviceRow->addSpacing(20);
    deviceRow->addWidget(deviceLabel_);
    deviceRow->addWidget(device_, 1);
    connect(varyOpening_, &QRadioButton::toggled, this, [this] { refreshDevices(); });
    auto* varyLayout = new QVBoxLayout(vary);
    varyLayout->addWidget(varyOpening_);
    varyLayout->addLayout(deviceRow);
    varyLayout->addWidget(varyPondArea_);

    auto* target = new QGroupBox(QStringLiteral("Target"), this);
    targetPreDev_ = new QRadioButton(
        QStringLiteral("Peak outflow at or below the pre-&development rate"), target);
    targetPreDev_->setObjectName(QStringLiteral("sizeTargetPreDev"));
    targetStage_ = new QRadioButton(QStringLiteral("Peak &stage at or below (ft):"), target);
    targetStage_->setObjectName(QStringLiteral("sizeTargetStage"));
    targetPreDev_->setChecked(true);
    stage_ = new QLineEdit(target);
    stage_->setObjectName(QStringLiteral("sizeStage"));
    stage_->setEnabled(false);
    connect(targetStage_, &QRadioButton::toggled, stage_, &QLineEdit::setEnabled);
    auto* targetLayout = new QGridLayout(target);
    targetLayout->addWidget(targetPreDev_, 0, 0, 1, 2);
    targetLayout->addWidget(targetStage_, 1, 0);
    targetLayout->addWidget(stage_, 1, 1);

    auto* events = new QGroupBox(QStringLiteral("Events"), this);
    auto* eventsLayout = new QHBoxLayout(events);
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        auto* box = new QCheckBox(QString::number(kReturnPeriodYears[static_cast<std::size_t>(p)]) +
                                      QStringLiteral(" year"),
                                  events);
        box->setObjectName(QStringLiteral("sizeEvent%1").arg(p));
        box->setChecked(true);
        eventsLayout->addWidget(box);
        events_[static_cast<std::size_t>(p)] = box;
    }

    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("sizeResult"));
    result_->setWordWrap(true);
    table_ =
        new QTableWidget(kReturnPeriodCount, static_cast<int>(std::size(kTableHeadings)), this);
    table_->setObjectName(QStringLiteral("sizeTable"));
    QStringList headings;
    for (const char* heading : kTableHeadings)
        headings << QString::fromLatin1(heading);
    table_->setHorizontalHeaderLabels(headings);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    size_ = new QPushButton(QStringLiteral("Si&ze"), this);
    size_->setObjectName(QStringLiteral("sizeRun"));
    size_->setDefault(true);
    apply_ = new QPushButton(QStringLiteral("&Apply"), this);
    apply_->setObjectName(QStringLiteral("sizeApply"));
    apply_->setEnabled(false);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    connect(size_, &QPushButton::clicked, this, [this] { SizeBtnClick(); });
    connect(apply_, &QPushButton::clicked, this, [this] { ApplyBtnClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(size_);
    buttons->addWidget(apply_);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(vary);
    layout->addWidget(target);
    layout->addWidget(events);
    layout->addWidget(result_);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    resize(900, 500);
}

void TSizeOutletDlg::showEvent(QShowEvent* event) {
    refreshDevices();
    QDialog::showEvent(event);
}

void TSizeOutletDlg::refreshDevices() {
    const MainWindowControls controls = session_.controls();
    const bool multiStage = normalisedDischargeMethod(controls.ComboBoxSelDischMethd) ==
                            DischargeMethod::MultiStageOutlet;
    const int chosen = device_->currentIndex();
    device_->clear();
    if (multiStage) {
        int number = 0;
        for (const int row : deviceRows(controls.outletDevices)) {
            const OutletDeviceText& device =
                controls.outletDevices.devices[static_cast<std::size_t>(row)];
            const std::optional<DeviceKind> kind = deviceKindNamed(device.kind);
            const std::optional<DeviceField> opening = kind ? openingField(*kind) : std::nullopt;
            QString text = QString::number(++number) + QStringLiteral("  ") +
                           QString::fromStdString(kind ? std::string(deviceKindEntry(*kind).name)
                                                       : device.kind);
            if (opening)
                text += QStringLiteral(", ") +
                        QString::fromStdString(std::string(fieldOfKind(*kind, *opening)->name));
            else
                text += QStringLiteral(" (no opening to vary)");
            device_->addItem(text);
        }
        device_->setCurrentIndex(std::clamp(chosen, 0, std::max(device_->count() - 1, 0)));
    }
    device_->setEnabled(multiStage && varyOpening_->isChecked() && device_->count() > 0);
    device_->setVisible(multiStage);
    deviceLabel_->setVisible(multiStage);
}

std::optional<SizingRequest> TSizeOutletDlg::request() const {
    SizingRequest request;
    request.value = varyOpening_->isChecked() ? SizedValue::Opening : SizedValue::PondArea;
    if (device_->isEnabled() && device_->currentIndex() >= 0)
        request.device = device_->currentIndex();
    if (targetStage_->isChecked()) {
        request.target.kind = SizingTarget::Kind::PeakStage;
        try {
            request.target.peakStage =
                StrToFloat(stage_->text().toStdString(), session_.settings());
        } catch (const ConversionError&) {
            return std::nullopt;
        }
    }
    for (std::size_t p = 0; p < events_.size(); ++p)
        request.events[p] = events_[p]->isChecked();
    return request;
}

void TSizeOutletDlg::showMessage(const QString& text) {
    result_->setText(text);
}

bool TSizeOutletDlg::SizeBtnClick() {
    found_.reset();
    apply_->setEnabled(false);
    table_->clearContents();
    const std::optional<SizingRequest> sizing = request();
    if (!sizing) {
        showMessage(QStringLiteral("Type the peak stage in feet."));
        return false;
    }
    if (std::none_of(sizing->events.begin(), sizing->events.end(), [](bool e) { return e; })) {
        showMessage(QStringLiteral("Choose at least one event."));
        return false;
    }
    const FormatSettings& settings = session_.settings();
    std::shared_ptr<const ResultsRun> latest;
    try {
        latest = session_.latestRun();
    } catch (const RunError& error) {
        showMessage(session_.failureMessage(error));
        return false;
    }
    const ResultsRun& before = *latest;
    SizingResult result;
    try {
        result = sizeDesign(before.inputs, session_.capturedTables(), *sizing, settings);
    } catch (const SizingError& error) {
        showMessage(QString::fromStdString(error.what()));
        return false;
    }
    if (!result.value) {
        const SizingRange& range = sizingRange(sizing->value);
        showMessage(
            QStringLiteral("No value from ") +
            QString::fromStdString(FloatToStr(range.low, settings)) + QStringLiteral(" to ") +
            QString::fromStdString(FloatToStr(range.high, settings)) + unitOf(sizing->value) +
            QStringLiteral(" meets the target in every chosen event."));
        showEvents(before, std::nullopt, *sizing);
        return false;
    }
    std::optional<ResultsRun> after;
    try {
        after = performResultsRun(withSizedValue(before.inputs, *sizing, *result.value),
                                  session_.capturedTables(), settings);
    } catch (const RunError& error) {
        showMessage(session_.failureMessage(error));
        return false;
    }
    found_ = *result.value;
    foundFor_ = sizing->value;
    foundForDevice_ = sizing->device;
    foundPlanFactor_ = scalesStoragePlan(before.inputs, sizing->value);
    const QString newText = QString::fromStdString(FloatToStr(*found_, settings));
    if (foundPlanFactor_) {
        showMessage(
            QStringLiteral("Plan area factor: ") + newText +
            (result.atRangeEnd ? QStringLiteral(" (the end of the range searched)") : QString()) +
            QStringLiteral("\nApply scales the ") +
            QString::fromStdString(
                describeStorage(before.inputs.storage, StorageWording::CommandLine, settings)) +
            QStringLiteral(" of Tools > Pond Storage by it."));
        showEvents(before, after, *sizing);
        apply_->setEnabled(true);
        return true;
    }
    QString field;
    if (sizing->device) {
        std::string name = sizedValueName(before.inputs, before.stageDischarge, *sizing);
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        field = QString::fromStdString(name) + QStringLiteral(" (in): ") +
                QString::fromStdString(FloatToStr(
                    sizedValueOf(before.inputs, before.stageDischarge, *sizing), settings));
    } else {
        const char* edit = editOf(sizing->value);
        field = session_.window().captionOf(edit) + QStringLiteral(": ") +
                QString::fromStdString(session_.window().editText(edit)).trimmed();
    }
    showMessage(
        (sizing->value == SizedValue::Opening ? QStringLiteral("Opening: ")
                                              : QStringLiteral("Pond area: ")) +
        newText + unitOf(sizing->value) +
        (result.atRangeEnd ? QStringLiteral(" (the end of the range searched)") : QString()) +
        QStringLiteral("\n") + field + QStringLiteral(" -> ") + newText);
    showEvents(before, after, *sizing);
    apply_->setEnabled(true);
    return true;
}

void TSizeOutletDlg::showEvents(const ResultsRun& before, const std::optional<ResultsRun>& after,
                                const SizingRequest& request) {
    const FormatSettings& settings = session_.settings();
    auto fixed = [&](double value, int digits) {
        return QString::fromStdString(
            FloatToStrF(value, ffFixed, kSignificantDigits, digits, settings));
    };
    auto set = [this](int row, int column, const QString& text) {
        table_->setItem(row, column, new QTableWidgetItem(text));
    };
    const auto checksBefore = checkEvents(before);
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        const EventCheck& was = checksBefore[static_cast<std::size_t>(p)];
        set(p, 0,
            QString::number(kReturnPeriodYears[static_cast<std::size_t>(p)]) +
                QStringLiteral(" year") +
                (request.events[static_cast<std::size_t>(p)] ? QString()
                                                             : QStringLiteral(" (not chosen)")));
        set(p, 1, was.preDevRate ? fixed(*was.preDevRate, kRateDigits) : QStringLiteral("none"));
        set(p, 2, fixed(was.peakOutflow, kRateDigits));
        set(p, 4, fixed(was.peakStage, kStageDigits));
        SizingRequest one = request;
        one.events = {};
        one.events[static_cast<std::size_t>(p)] = true;
        set(p, 6, yesNo(meetsTarget(before, one)));
        if (!after)
            continue;
        const EventCheck now = checkEvent(*after, p);
        set(p, 3, fixed(now.peakOutflow, kRateDigits));
        set(p, 5, fixed(now.peakStage, kStageDigits));
        set(p, 7, yesNo(meetsTarget(*after, one)));
    }
}

// A device's opening goes into its cell of the devices window, any other value into its edit.
void TSizeOutletDlg::ApplyBtnClick() {
    if (!found_)
        return;
    if (foundPlanFactor_) {
        SessionWindow& window = session_.window();
        window.setPondStorage(scaledPlanText(window.pondStorage(), *found_, session_.settings()));
        found_.reset(); // the factor applies to the storage it was found for, once
        apply_->setEnabled(false);
        return;
    }
    const std::string text = FloatToStr(*found_, session_.settings());
    if (!foundForDevice_) {
        session_.window().setEditText(editOf(foundFor_), text);
        return;
    }
    OutletDevicesText devices = session_.window().outletDevices();
    const std::vector<int> rows = deviceRows(devices);
    const auto device = static_cast<std::size_t>(*foundForDevice_);
    if (device >= rows.size())
        return;
    OutletDeviceText& row = devices.devices[static_cast<std::size_t>(rows[device])];
    const std::optional<DeviceKind> kind = deviceKindNamed(row.kind);
    const std::optional<DeviceField> opening = kind ? openingField(*kind) : std::nullopt;
    if (!opening)
        return;
    row.cells[static_cast<std::size_t>(*opening)] = text;
    session_.window().setOutletDevices(devices);
}

} // namespace velmora
