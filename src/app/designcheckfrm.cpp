#include "app/designcheckfrm.h"

#include "app/projectsession.h"
#include "charts/hydrographs.h"
#include "charts/outletcharts.h"
#include "design/deviceflows.h"
#include "platform/dialogs/dialogs.h"
#include "report/designsheet.h"
#include "report/renderers.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>

namespace velmora {

namespace {

constexpr int kWindowWidth = 1000;       // pixels: the tables above, the two charts below
constexpr int kWindowHeight = 940;       // pixels, where the screen is that tall
constexpr int kScreenMargin = 80;        // pixels of the screen left for the panel and frame
constexpr int kChartMinimumHeight = 320; // pixels
constexpr int kLiveUpdateDelayMs = 150;  // after the last keystroke in the main window
constexpr int kRateDigits = 2;           // cfs
constexpr int kStageDigits = 2;          // ft
constexpr int kVolumeDigits = 4;         // acre-feet
constexpr int kPercentDigits = 1;        // %
constexpr int kSignificantDigits = 15;
const QColor kPassColour(0, 110, 0);
const QColor kFailColour(170, 0, 0);

const std::array<const char*, 7> kEventHeadings{"Event",
                                                "Pre-dev. rate (cfs)",
                                                "Peak outflow (cfs)",
                                                "Outflow / pre-dev.",
                                                "Peak stage (ft)",
                                                "Max. storage (ac-ft)",
                                                "Result"};
const std::array<const char*, 7> kRecoveryHeadings{
    "Event",        "Peak storage (ac-ft)", "Base storage (ac-ft)", "Half back (h)",
    "All back (h)", "Recovery criterion",   "Freeboard criterion"};
const std::array<const char*, 8> kBalanceHeadings{"Event",
                                                  "Inflow (ac-ft)",
                                                  "Outlet (ac-ft)",
                                                  "Infiltration (ac-ft)",
                                                  "Final storage (ac-ft)",
                                                  "Cont. error (ac-ft)",
                                                  "Error (% of inflow)",
                                                  "Storage held at 0"};

QString eventName(int returnPeriod) {
    return QString::number(kReturnPeriodYears[static_cast<std::size_t>(returnPeriod)]) +
           QStringLiteral(" year");
}

template <std::size_t Columns>
QTableWidget* table(const std::array<const char*, Columns>& headings, QWidget* parent) {
    auto* widget = new QTableWidget(kReturnPeriodCount, static_cast<int>(headings.size()), parent);
    QStringList labels;
    for (const char* heading : headings)
        labels << QString::fromLatin1(heading);
    widget->setHorizontalHeaderLabels(labels);
    widget->verticalHeader()->hide();
    widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    widget->setSelectionMode(QAbstractItemView::NoSelection);
    widget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    widget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widget->setFocusPolicy(Qt::NoFocus);
    widget->verticalHeader()->setDefaultSectionSize(widget->fontMetrics().height() + 6);
    widget->setFixedHeight(widget->horizontalHeader()->sizeHint().height() +
                           kReturnPeriodCount * widget->verticalHeader()->defaultSectionSize() + 4);
    return widget;
}

void setCell(QTableWidget& widget, int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                       : Qt::AlignRight | Qt::AlignVCenter);
    widget.setItem(row, column, item);
}

} // namespace

TDesignCheckFrm::TDesignCheckFrm(ProjectSession& session, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), dialogs_(dialogs),
      printer_(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("DesignCheckFrm"));
    setWindowTitle(QStringLiteral("Design Check"));
    buildContent();
    liveUpdate_.setSingleShot(true);
    liveUpdate_.setInterval(kLiveUpdateDelayMs);
    connect(&liveUpdate_, &QTimer::timeout, this, [this] { recompute(); });
    connect(&session_, &ProjectSession::inputsChanged, this, [this] {
        if (isVisible())
            liveUpdate_.start();
    });
    noticeUpdate_.setSingleShot(true);
    noticeUpdate_.setInterval(kLiveUpdateDelayMs);
    connect(&noticeUpdate_, &QTimer::timeout, this, &TDesignCheckFrm::showTablesNotice);
    connect(&session_, &ProjectSession::gridsEdited, this, [this] {
        if (isVisible())
            noticeUpdate_.start();
    });
    connect(&session_, &ProjectSession::tablesCaptured, this, [this] {
        if (isVisible())
            recompute();
    });
    auto* capture = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(capture, &QShortcut::activated, this, &TDesignCheckFrm::captureRequested);
    printer_.setPageOrientation(QPageLayout::Landscape);
    // As tall as designed where the screen allows; a smaller screen scrolls the content.
    const QScreen* screen = this->screen();
    const int available = screen != nullptr ? screen->availableGeometry().height() : kWindowHeight;
    resize(kWindowWidth, std::min(kWindowHeight, std::max(available - kScreenMargin, 400)));
}

TDesignCheckFrm::~TDesignCheckFrm() = default;

void TDesignCheckFrm::buildContent() {
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("designVerdict"));
    QFont bold = verdict_->font();
    bold.setBold(true);
    verdict_->setFont(bold);
    verdict_->setWordWrap(true);
    events_ = table(kEventHeadings, this);
    events_->setObjectName(QStringLiteral("designEvents"));
    balance_ = table(kBalanceHeadings, this);
    balance_->setObjectName(QStringLiteral("designBalance"));
    // Eight columns do not share the window's width evenly: each figure's column is as wide as
    // its heading (or "from row 13 (24 hr)"), the event's takes what is left.
    balance_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    balance_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    recovery_ = table(kRecoveryHeadings, this);
    recovery_->setObjectName(QStringLiteral("designRecovery"));
    criteria_ = new QLabel(this);
    criteria_->setObjectName(QStringLiteral("designCriteria"));
    criteria_->setWordWrap(true);
    devicesTitle_ = new QLabel(QStringLiteral("Each outlet device's discharge at each event's "
                                              "peak stage; the one that discharges the most "
                                              "governs"),
                               this);
    devicesTitle_->setObjectName(QStringLiteral("designDevicesTitle"));
    devices_ = table(std::array<const char*, 1>{"Event"}, this);
    devices_->setObjectName(QStringLiteral("designDevices"));
    warnings_ = new QListWidget(this);
    warnings_->setObjectName(QStringLiteral("designWarnings"));
    warnings_->setWordWrap(true);
    warnings_->setMaximumHeight(warnings_->fontMetrics().height() * 8);
    warnings_->setSelectionMode(QAbstractItemView::NoSelection);
    warnings_->setFocusPolicy(Qt::NoFocus);
    chartEvent_ = new QComboBox(this);
    chartEvent_->setObjectName(QStringLiteral("designChartEvent"));
    chartEvent_->addItem(QStringLiteral("All five events"));
    for (int p = 0; p < kReturnPeriodCount; ++p)
        chartEvent_->addItem(eventName(p));
    connect(chartEvent_, &QComboBox::currentIndexChanged, this, [this] {
        showCharts();
        emit recomputed();
    });

    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(verdict_);
    layout->addWidget(
        new QLabel(QStringLiteral("Every event against its own pre-development rate"), content));
    layout->addWidget(events_);
    layout->addWidget(new QLabel(QStringLiteral("Mass balance: inflow - outlet - infiltration - "
                                                "final storage = continuity error"),
                                 content));
    layout->addWidget(balance_);
    layout->addWidget(new QLabel(QStringLiteral("Recovery after the storm, on one-minute steps, "
                                                "to the storage at the outlet's lowest control"),
                                 content));
    layout->addWidget(recovery_);
    layout->addWidget(criteria_);
    layout->addWidget(devicesTitle_);
    layout->addWidget(devices_);
    layout->addWidget(new QLabel(QStringLiteral("Warnings"), content));
    layout->addWidget(warnings_);
    auto* selector = new QHBoxLayout;
    selector->addWidget(new QLabel(QStringLiteral("Charts of:"), content));
    selector->addWidget(chartEvent_);
    selector->addStretch(1);
    layout->addLayout(selector);
    charts_ = new QHBoxLayout;
    for (QChartView** view : {&flowChart_, &stageChart_}) {
        *view = new QChartView(content);
        (*view)->setRenderHint(QPainter::Antialiasing);
        (*view)->setMinimumHeight(kChartMinimumHeight);
        charts_->addWidget(*view, 1);
    }
    flowChart_->setObjectName(QStringLiteral("designFlowChart"));
    stageChart_->setObjectName(QStringLiteral("designStageChart"));
    layout->addLayout(charts_, 1);
    drawdownChart_ = new QChartView(content);
    drawdownChart_->setObjectName(QStringLiteral("designDrawdownChart"));
    drawdownChart_->setRenderHint(QPainter::Antialiasing);
    drawdownChart_->setMinimumHeight(kChartMinimumHeight);
    layout->addWidget(drawdownChart_, 1);
    // A multi-stage outlet's outflow split by device, below the two charts.
    deviceChart_ = new QChartView(content);
    deviceChart_->setObjectName(QStringLiteral("designDeviceChart"));
    deviceChart_->setRenderHint(QPainter::Antialiasing);
    deviceChart_->setMinimumHeight(kChartMinimumHeight);
    layout->addWidget(deviceChart_, 1);

    failure_ = new QLabel(this);
    failure_->setObjectName(QStringLiteral("designFailure"));
    failure_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    failure_->setWordWrap(true);
    failure_->setMargin(10);

    // The tables and charts scroll within a window shorter than they are (a 1280 x 720
    // screen), rather than the window refusing to shrink.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("designScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);

    pages_ = new QStackedWidget(this);
    pages_->addWidget(scroll);
    pages_->addWidget(failure_);

    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("designNotice"));
    notice_->hide();

    PrntBtn = new QPushButton(QStringLiteral("Print"), this);
    PrntBtn->setObjectName(QStringLiteral("designPrint"));
    connect(PrntBtn, &QPushButton::clicked, this, [this] {
        try {
            PrntBtnClick();
        } catch (const std::exception& e) {
            showErrorMessage(dialogs_, this, QString::fromStdString(e.what()));
        }
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(notice_, 1);
    buttons->addStretch(0);
    buttons->addWidget(PrntBtn);
    auto* window = new QVBoxLayout(this);
    window->addWidget(pages_, 1);
    window->addLayout(buttons);
}

void TDesignCheckFrm::showCheck() {
    // The charts open on the design event; all five overlaid are one choice away.
    if (!isVisible()) {
        const QSignalBlocker quiet(chartEvent_);
        chartEvent_->setCurrentIndex(
            std::clamp(session_.controls().grpRainEvnt, 0, kReturnPeriodCount - 1) + 1);
    }
    recompute();
    show();
    raise();
    activateWindow();
}

bool TDesignCheckFrm::recompute() {
    showTablesNotice();
    try {
        check_ = session_.latestCheck();
    } catch (const RunError& error) {
        check_.reset();
        showFailure(session_.failureMessage(error));
        emit recomputed();
        return false;
    }
    showCheckOf(*check_);
    emit recomputed();
    return true;
}

void TDesignCheckFrm::showTablesNotice() {
    const QString text = session_.tablesNotice();
    notice_->setText(text);
    notice_->setToolTip(text);
    notice_->setVisible(!text.isEmpty());
}

QString TDesignCheckFrm::noticeText() const {
    return notice_->isVisible() ? notice_->text() : QString();
}

void TDesignCheckFrm::showFailure(const QString& text) {
    failure_->setText(text);
    pages_->setCurrentWidget(failure_);
    PrntBtn->setEnabled(false);
}

void TDesignCheckFrm::showCheckOf(const DesignCheck& check) {
    const bool everyRate =
        std::all_of(check.events.begin(), check.events.end(),
                    [](const EventCheck& e) { return e.preDevRate.has_value(); });
    const bool pass = check.meetsPreDevelopment();
    verdict_->setText(!everyRate ? QStringLiteral("No pre-development rate: choose the intensity "
                                                  "method and give its intensities or Tc")
                      : pass     ? QStringLiteral("PASS: every event keeps its peak outflow at or "
                                                      "below its pre-development rate")
                                 : QStringLiteral("FAIL: at least one event's peak outflow exceeds "
                                                      "its pre-development rate"));
    QPalette palette = verdict_->palette();
    palette.setColor(QPalette::WindowText, pass ? kPassColour : kFailColour);
    verdict_->setPalette(palette);
    fillEvents(check);
    fillBalance(check);
    fillWarnings(check);
    fillRecovery(check);
    fillDevices(check);
    showCharts();
    pages_->setCurrentIndex(0);
    PrntBtn->setEnabled(true);
}

QString TDesignCheckFrm::fixedText(double value, int digits) const {
    return QString::fromStdString(
        FloatToStrF(value, ffFixed, kSignificantDigits, digits, session_.settings()));
}

void TDesignCheckFrm::fillEvents(const DesignCheck& check) {
    auto fixed = [this](double value, int digits) {
        return fixedText(value, digits);
    };
    for (const EventCheck& event : check.events) {
        const int row = event.returnPeriod;
        setCell(*events_, row, 0, eventName(row));
        setCell(*events_, row, 1,
                event.preDevRate ? fixed(*event.preDevRate, kRateDigits) : QStringLiteral("none"));
        setCell(*events_, row, 2, fixed(event.peakOutflow, kRateDigits));
        setCell(*events_, row, 3,
                event.outflowRatio
                    ? fixed(*event.outflowRatio * 100.0, kPercentDigits) + QStringLiteral(" %")
                    : QStringLiteral("-"));
        setCell(*events_, row, 4, fixed(event.peakStage, kStageDigits));
        setCell(*events_, row, 5, fixed(event.maxStorage, kVolumeDigits));
        const bool meets = event.meetsPreDev.value_or(false);
        const QString result = !event.meetsPreDev ? QStringLiteral("no rate")
                               : meets            ? QStringLiteral("\u2714 PASS")
                                                  : QStringLiteral("\u2718 FAIL");
        setCell(*events_, row, 6, result);
        events_->item(row, 6)->setForeground(meets ? kPassColour : kFailColour);
    }
}

void TDesignCheckFrm::fillBalance(const DesignCheck& check) {
    auto fixed = [this](double value, int digits) {
        return fixedText(value, digits);
    };
    for (const MassBalance& balance : check.balances) {
        const int row = balance.returnPeriod;
        setCell(*balance_, row, 0, eventName(row));
        setCell(*balance_, row, 1, fixed(balance.inflow, kVolumeDigits));
        setCell(*balance_, row, 2, fixed(balance.outletVolume, kVolumeDigits));
        setCell(*balance_, row, 3, fixed(balance.infiltration, kVolumeDigits));
        setCell(*balance_, row, 4, fixed(balance.finalStorage, kVolumeDigits));
        setCell(*balance_, row, 5, fixed(balance.continuityError, kVolumeDigits));
        setCell(*balance_, row, 6,
                balance.continuityErrorPercent
                    ? fixed(*balance.continuityErrorPercent, kRateDigits) + QStringLiteral(" %")
                    : QStringLiteral("-"));
        setCell(*balance_, row, 7, heldAtZeroFrom(check, balance));
    }
}

// Where the routing first held the storage at 0, the water it removed beyond the storage
// counting as the continuity error: "from row 13 (24 hr)", or "-".
QString TDesignCheckFrm::heldAtZeroFrom(const DesignCheck& check,
                                        const MassBalance& balance) const {
    if (!balance.firstClampedRow)
        return QStringLiteral("-");
    const auto step = static_cast<std::size_t>(*balance.firstClampedRow);
    const RoutingRow& row = check.routed.routing.event(balance.returnPeriod)[step];
    return QStringLiteral("from row ") + QString::number(step + 1) + QStringLiteral(" (") +
           QString::fromStdString(FloatToStr(row.duration, session_.settings())) +
           QStringLiteral(" hr)");
}

// Each event's recovery, and the criteria the project sets (Tools > Design Criteria...).
void TDesignCheckFrm::fillRecovery(const DesignCheck& check) {
    const auto hours = [this](const std::optional<double>& value) {
        return value ? fixedText(*value, 1) : QStringLiteral("> 30 days");
    };
    const auto met = [](const std::optional<bool>& value) {
        return value ? (*value ? QStringLiteral("\u2714 met") : QStringLiteral("\u2718 NOT MET"))
                     : QStringLiteral("-");
    };
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        const auto event = static_cast<std::size_t>(p);
        setCell(*recovery_, p, 0, eventName(p));
        for (int column = 1; column < static_cast<int>(kRecoveryHeadings.size()); ++column)
            setCell(*recovery_, p, column, QStringLiteral("-"));
        if (check.recovery) {
            const EventRecovery& r = (*check.recovery)[event];
            setCell(*recovery_, p, 1, fixedText(r.peakStorage, kVolumeDigits));
            setCell(*recovery_, p, 2, fixedText(r.baseStorage, kVolumeDigits));
            setCell(*recovery_, p, 3, hours(r.halfHours));
            setCell(*recovery_, p, 4, hours(r.fullHours));
        }
        if (check.criteria) {
            setCell(*recovery_, p, 5, met((*check.criteria)[event].recoveryMet));
            setCell(*recovery_, p, 6, met((*check.criteria)[event].freeboardMet));
        }
    }
    if (!check.recovery)
        criteria_->setText(QStringLiteral("The recovery could not be routed: ") +
                           QString::fromStdString(check.recoveryFailure));
    else if (!check.criteria)
        criteria_->setText(QStringLiteral("No criteria are set: Tools > Design Criteria... sets "
                                          "a recovery time and a freeboard to check."));
    else
        criteria_->setText(check.meetsCriteria()
                               ? QStringLiteral("CRITERIA MET in every event")
                               : QStringLiteral("CRITERIA NOT MET in at least one event"));
}

void TDesignCheckFrm::fillWarnings(const DesignCheck& check) {
    warnings_->clear();
    for (const DesignWarning& warning : check.warnings)
        warnings_->addItem(QString::fromStdString(warning.message));
    if (check.warnings.empty())
        warnings_->addItem(QStringLiteral("none"));
}

// The table exists for a multi-stage outlet alone: a row per event, a column per device, and
// the device that governs.
void TDesignCheckFrm::fillDevices(const DesignCheck& check) {
    const Outlet outlet = outletOf(check.routed);
    const bool multiStage = isMultiStage(outlet);
    devicesTitle_->setVisible(multiStage);
    devices_->setVisible(multiStage);
    deviceChart_->setVisible(multiStage);
    if (!multiStage)
        return;
    const auto count = static_cast<int>(outlet.devices().size());
    QStringList headings{QStringLiteral("Event")};
    for (int d = 0; d < count; ++d)
        headings << QString::fromStdString(
                        deviceLabel(outlet.devices()[static_cast<std::size_t>(d)], d + 1)) +
                        QStringLiteral(" (cfs)");
    headings << QStringLiteral("Governs");
    devices_->setColumnCount(static_cast<int>(headings.size()));
    devices_->setHorizontalHeaderLabels(headings);
    for (const DeviceFlowsAtPeak& at : deviceFlowsAtPeaks(check.routed, check.events)) {
        const int row = at.returnPeriod;
        setCell(*devices_, row, 0, eventName(row));
        for (int d = 0; d < count; ++d) {
            setCell(*devices_, row, d + 1,
                    fixedText(at.flows[static_cast<std::size_t>(d)], kRateDigits));
            if (at.governing == static_cast<std::size_t>(d)) {
                QFont bold = devices_->font();
                bold.setBold(true);
                devices_->item(row, d + 1)->setFont(bold);
            }
        }
        setCell(*devices_, row, count + 1,
                at.governing
                    ? QString::fromStdString(deviceLabel(outlet.devices()[*at.governing],
                                                         static_cast<int>(*at.governing) + 1))
                    : QStringLiteral("none"));
    }
}

ChartEvents TDesignCheckFrm::chartEvents() const {
    const int selected = chartEvent_->currentIndex();
    return selected <= 0 ? ChartEvents::all() : ChartEvents::one(selected - 1);
}

// The views stay; their charts are replaced, the old ones deleted at once.
void TDesignCheckFrm::showCharts() {
    if (!check_)
        return;
    const ChartEvents events = chartEvents();
    const char separator = session_.settings().decimalSeparator;
    const auto replace = [separator](QChartView* view, std::unique_ptr<QChart> chart) {
        useDecimalSeparator(*chart, separator);
        QChart* old = view->chart();
        view->setChart(chart.release());
        delete old;
    };
    replace(flowChart_, createFlowChart(*check_, events));
    replace(stageChart_, createStageChart(*check_, events));
    replace(drawdownChart_, createDrawdownChart(*check_, events));
    // The outflow by device of the event shown, or of the design event beside all five.
    if (!deviceChart_->isHidden())
        replace(deviceChart_,
                createDeviceFlowChart(*check_,
                                      events.event.value_or(check_->routed.inputs.designEvent)));
}

// The design sheet and the design event's hydrographs, computed once more from the inputs of
// this moment, on landscape sheets.
void TDesignCheckFrm::PrntBtnClick() {
    if (!session_.captureOrTell(dialogs_, this))
        return;
    printer_.setPageOrientation(QPageLayout::Landscape);
    if (!dialogs_.setUpPrinter(this, printer_))
        return;
    if (!recompute())
        return;
    DesignSheet sheet = designSheetFor(reviewDesign(check_->routed, session_.settings()));
    sheet.hydrographs = true;
    printDesignSheets(printer_, check_->routed, sheet, session_.settings());
}

} // namespace velmora
