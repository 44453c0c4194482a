#include "app/outletdevicesdlg.h"

#include "app/gridkeyfilter.h"
#include "app/projectsession.h"
#include "app/stringgridwidget.h"
#include "charts/outletcharts.h"
#include "engine/outlet.h"
#include "engine/outletdevicetext.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace velmora {

namespace {

constexpr int kLeastColumnWidth = 70;    // pixels: a field's column, at least
constexpr int kHeadingPadding = 14;      // pixels beside a column's heading
constexpr int kProblemColumnWidth = 260; // pixels, before it stretches to the window's edge
constexpr int kRowHeight = 24;           // pixels
constexpr int kChartHeight = 300;        // pixels
constexpr int kWindowHeight = 680;       // pixels
const QColor kProblemColour(170, 0, 0);

QString qstr(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The list of kinds in a row's first cell: it writes the kind's name, and hands it to the cell
// as soon as one is picked.
class KindDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                          const QModelIndex& /*index*/) const override {
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("deviceKindList"));
        for (const DeviceKindEntry& kind : deviceKinds())
            list->addItem(qstr(kind.name));
        connect(list, &QComboBox::activated, this, [this, list] {
            auto* self = const_cast<KindDelegate*>(this);
            emit self->commitData(list);
        });
        return list;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* list = static_cast<QComboBox*>(editor);
        const std::optional<DeviceKind> kind =
            deviceKindNamed(index.data(Qt::EditRole).toString().toStdString());
        list->setCurrentIndex(kind ? static_cast<int>(*kind) : -1);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* list = static_cast<QComboBox*>(editor);
        if (list->currentIndex() >= 0)
            model->setData(index, list->currentText(), Qt::EditRole);
    }
};

// A kind's name as the list shows it, from the file's word; any other text as it is.
QString kindText(const std::string& kind) {
    const std::optional<DeviceKind> known = deviceKindNamed(kind);
    return known ? qstr(deviceKindEntry(*known).name) : QString::fromStdString(kind);
}

} // namespace

TOutletDevicesDlg::TOutletDevicesDlg(ProjectSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("OutletDevicesDlg"));
    setWindowTitle(QStringLiteral("Outlet Devices"));
    buildContent();
    connect(&session_, &ProjectSession::inputsChanged, this, [this] {
        if (isVisible())
            showRatingCurve();
    });
    int width = 0;
    for (int column = 0; column < grid_->columnCount(); ++column)
        width += grid_->columnWidth(column);
    resize(width + grid_->verticalHeader()->sizeHint().width() + 2 * layout()->spacing() + 40,
           kWindowHeight);
}

void TOutletDevicesDlg::buildContent() {
    auto* tailwaterLabel = new QLabel(QStringLiteral("&Tailwater elevation (ft):"), this);
    tailwater_ = new QLineEdit(this);
    tailwater_->setObjectName(
        QString::fromUtf8(kTailwaterControl.data(), static_cast<int>(kTailwaterControl.size())));
    tailwater_->setMaximumWidth(90);
    tailwater_->setToolTip(QStringLiteral("The constant water level the outlet discharges into; "
                                          "empty when it discharges freely"));
    tailwaterLabel->setBuddy(tailwater_);
    tailwaterProblem_ = new QLabel(this);
    tailwaterProblem_->setObjectName(QStringLiteral("tailwaterProblem"));
    QPalette problemPalette = tailwaterProblem_->palette();
    problemPalette.setColor(QPalette::WindowText, kProblemColour);
    tailwaterProblem_->setPalette(problemPalette);
    auto* tailwaterRow = new QHBoxLayout;
    tailwaterRow->addWidget(tailwaterLabel);
    tailwaterRow->addWidget(tailwater_);
    tailwaterRow->addWidget(
        new QLabel(QStringLiteral("(empty: the outlet discharges freely)"), this));
    tailwaterRow->addWidget(tailwaterProblem_, 1);

    // Each column as wide as its heading, the kind's as its longest name.
    const QFontMetrics metrics = fontMetrics();
    int kindWidth = metrics.horizontalAdvance(QStringLiteral("Kind"));
    for (const DeviceKindEntry& kind : deviceKinds())
        kindWidth = std::max(kindWidth, metrics.horizontalAdvance(qstr(kind.name)));
    std::vector<int> widths{kindWidth + 2 * kHeadingPadding};
    for (const std::string_view heading : kDeviceFieldHeadings)
        widths.push_back(std::max(kLeastColumnWidth,
                                  metrics.horizontalAdvance(qstr(heading)) + kHeadingPadding));
    widths.push_back(kProblemColumnWidth);
    grid_ = new StringGridWidget(
        StringGridLook{kProblemColumn + 1, 1, widths, kRowHeight, false, false}, this);
    grid_->setObjectName(QString::fromUtf8(kOutletDevicesControl.data(),
                                           static_cast<int>(kOutletDevicesControl.size())));
    grid_->verticalHeader()->show(); // the devices' numbers, as messages name them
    grid_->setItemDelegateForColumn(kKindColumn, new KindDelegate(grid_));
    grid_->setCellText(kKindColumn, 0, QStringLiteral("Kind"));
    for (int f = 0; f < kDeviceFieldCount; ++f)
        grid_->setCellText(kFirstFieldColumn + f, 0,
                           qstr(kDeviceFieldHeadings[static_cast<std::size_t>(f)]));
    grid_->setCellText(kProblemColumn, 0, QStringLiteral("Problem"));
    grid_->horizontalHeader()->setStretchLastSection(true);
    connect(grid_, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { noteCellChanged(item->column(), item->row() + 1); });
    connect(grid_->model(), &QAbstractItemModel::rowsInserted, this, [this] {
        if (!filling_)
            edited();
    });
    const QChar separator = QLatin1Char(session_.settings().decimalSeparator);
    grid_->setKeyHandler([this, separator](QKeyEvent& event) {
        const GridKey verdict =
            filterGridKey(event.key(), event.modifiers(), event.text(), separator);
        if (verdict == GridKey::LineFeed) {
            addDevice();
            return true;
        }
        // The kind's cell takes letters; the fields take numbers only.
        return grid_->currentColumn() != kKindColumn && verdict == GridKey::Ignore;
    });
    connect(tailwater_, &QLineEdit::textChanged, this, [this] {
        if (!filling_)
            edited();
    });

    add_ = new QPushButton(QStringLiteral("&Add"), this);
    add_->setObjectName(QStringLiteral("outletDevicesAdd"));
    delete_ = new QPushButton(QStringLiteral("&Delete"), this);
    delete_->setObjectName(QStringLiteral("outletDevicesDelete"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    connect(add_, &QPushButton::clicked, this, &TOutletDevicesDlg::addDevice);
    connect(delete_, &QPushButton::clicked, this, &TOutletDevicesDlg::deleteDevice);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* addRow = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_J), this);
    connect(addRow, &QShortcut::activated, this, &TOutletDevicesDlg::addDevice);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(delete_);
    buttons->addWidget(new QLabel(QStringLiteral("Ctrl+J adds a row; a block copied from a "
                                                 "spreadsheet pastes into the cells"),
                                  this));
    buttons->addStretch(1);
    buttons->addWidget(close);

    ratingView_ = new QChartView(this);
    ratingView_->setObjectName(QStringLiteral("outletRatingChart"));
    ratingView_->setRenderHint(QPainter::Antialiasing);
    ratingView_->setMinimumHeight(kChartHeight);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tailwaterRow);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    layout->addWidget(ratingView_, 2);
    showRatingCurve();
}

OutletDeviceText TOutletDevicesDlg::rowText(int row) const {
    OutletDeviceText device;
    const std::string kind = grid_->cell(kKindColumn, row);
    const std::optional<DeviceKind> known = deviceKindNamed(kind);
    device.kind = known ? std::string(deviceKindEntry(*known).word) : kind;
    for (int f = 0; f < kDeviceFieldCount; ++f)
        device.cells[static_cast<std::size_t>(f)] = grid_->cell(kFirstFieldColumn + f, row);
    return device;
}

OutletDevicesText TOutletDevicesDlg::devices() const {
    OutletDevicesText text;
    text.tailwater = tailwater_->text().toStdString();
    for (int row = 1; row < grid_->rowCount(); ++row)
        text.devices.push_back(rowText(row));
    return text;
}

void TOutletDevicesDlg::writeRow(int row, const OutletDeviceText& device) {
    grid_->setCellText(kKindColumn, row, kindText(device.kind));
    for (int f = 0; f < kDeviceFieldCount; ++f)
        grid_->setCellText(kFirstFieldColumn + f, row,
                           QString::fromStdString(device.cells[static_cast<std::size_t>(f)]));
    greyUnusedCells(row);
}

void TOutletDevicesDlg::setDevices(const OutletDevicesText& devices) {
    {
        filling_ = true;
        const auto listenAgain = qScopeGuard([this] { filling_ = false; });
        tailwater_->setText(QString::fromStdString(devices.tailwater));
        grid_->setRowCount(1);
        int row = 0;
        for (const OutletDeviceText& device : devices.devices)
            writeRow(++row, device);
    }
    showProblems();
    showRatingCurve();
}

// A kind uses some of the columns: the others are greyed and take no typing. The problem
// column is the window's own.
void TOutletDevicesDlg::greyUnusedCells(int row) {
    const std::optional<DeviceKind> kind = deviceKindNamed(grid_->cell(kKindColumn, row));
    const QBrush unused = grid_->palette().brush(QPalette::Disabled, QPalette::Window);
    for (int f = 0; f < kDeviceFieldCount; ++f) {
        const int column = kFirstFieldColumn + f;
        if (grid_->item(row - 1, column) == nullptr)
            grid_->setCellText(column, row, QString());
        QTableWidgetItem* item = grid_->item(row - 1, column);
        const bool used = !kind || fieldOfKind(*kind, static_cast<DeviceField>(f)) != nullptr;
        item->setFlags(used ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                            : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setBackground(used ? QBrush() : unused);
        item->setToolTip(used ? QString()
                              : QStringLiteral("A ") + qstr(deviceKindEntry(*kind).inSentence) +
                                    QStringLiteral(" does not use this field"));
    }
    if (grid_->item(row - 1, kProblemColumn) == nullptr)
        grid_->setCellText(kProblemColumn, row, QString());
    QTableWidgetItem* problem = grid_->item(row - 1, kProblemColumn);
    problem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    problem->setForeground(kProblemColour);
}

void TOutletDevicesDlg::noteCellChanged(int column, int row) {
    if (filling_ || column == kProblemColumn)
        return;
    if (column == kKindColumn) {
        const std::optional<DeviceKind> kind = deviceKindNamed(grid_->cell(kKindColumn, row));
        filling_ = true;
        const auto listenAgain = qScopeGuard([this] { filling_ = false; });
        if (kind)
            writeRow(row, withKind(rowText(row), *kind, session_.settings()));
        else
            greyUnusedCells(row);
    } else if (grid_->item(row - 1, kProblemColumn) == nullptr) {
        // A row the paste made: its cells take the looks of its kind.
        filling_ = true;
        const auto listenAgain = qScopeGuard([this] { filling_ = false; });
        greyUnusedCells(row);
    }
    edited();
}

void TOutletDevicesDlg::edited() {
    showProblems();
    showRatingCurve();
    emit devicesEdited();
}

void TOutletDevicesDlg::addDevice() {
    const int rows = grid_->rowCount();
    const std::optional<DeviceKind> last =
        rows > 1 ? deviceKindNamed(grid_->cell(kKindColumn, rows - 1)) : std::nullopt;
    {
        filling_ = true;
        const auto listenAgain = qScopeGuard([this] { filling_ = false; });
        writeRow(rows,
                 newDeviceRow(last.value_or(DeviceKind::CircularOrifice), session_.settings()));
    }
    grid_->setCurrentCell(rows - 1, kFirstFieldColumn);
    edited();
}

void TOutletDevicesDlg::deleteDevice() {
    if (grid_->rowCount() <= 1)
        return;
    const int current = grid_->currentRow();
    grid_->removeRow(current >= 0 ? current : grid_->rowCount() - 2);
    edited();
}

void TOutletDevicesDlg::setKind(int row, DeviceKind kind) {
    grid_->setCellText(kKindColumn, row, qstr(deviceKindEntry(kind).name));
}

QString TOutletDevicesDlg::problemOf(int row) const {
    return grid_->cellText(kProblemColumn, row);
}

QString TOutletDevicesDlg::tailwaterProblem() const {
    return tailwaterProblem_->text();
}

// Each row read as a run reads it: its first problem beside it.
void TOutletDevicesDlg::showProblems() {
    filling_ = true;
    const auto listenAgain = qScopeGuard([this] { filling_ = false; });
    const FormatSettings& settings = session_.settings();
    for (int row = 1; row < grid_->rowCount(); ++row) {
        QString problem;
        const OutletDeviceText device = rowText(row);
        if (!isBlankDeviceRow(device)) {
            try {
                readOutletDevice(device, row, settings);
            } catch (const OutletDeviceError& error) {
                problem = QString::fromStdString(error.reason());
            }
        }
        if (grid_->cellText(kProblemColumn, row) != problem)
            grid_->setCellText(kProblemColumn, row, problem);
        if (QTableWidgetItem* item = grid_->item(row - 1, kProblemColumn)) {
            item->setForeground(kProblemColour);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setToolTip(problem);
        }
    }
    QString tailwater;
    try {
        readTailwater(tailwater_->text().toStdString(), settings);
    } catch (const OutletDeviceError& error) {
        tailwater = QString::fromStdString(error.reason());
    }
    tailwaterProblem_->setText(tailwater);
}

// The rows that read, with the tailwater that reads, against the permanent pool of the main
// window.
void TOutletDevicesDlg::showRatingCurve() {
    const FormatSettings& settings = session_.settings();
    std::optional<double> tailwater;
    try {
        tailwater = readTailwater(tailwater_->text().toStdString(), settings);
    } catch (const OutletDeviceError&) {
    }
    std::vector<OutletDevice> devices;
    std::vector<int> numbers; // the rows of the devices that read
    for (int row = 1; row < grid_->rowCount(); ++row) {
        try {
            const MultiStageDevice device =
                withTailwater(readOutletDevice(rowText(row), row, settings), tailwater);
            devices.push_back(
                std::visit([](const auto& kind) { return OutletDevice(kind); }, device));
            numbers.push_back(row);
        } catch (const OutletDeviceError&) {
        }
    }
    const Outlet outlet(std::move(devices));
    std::optional<double> pool;
    try {
        pool = StrToFloat(session_.controls().EditpermpoolElev, settings);
    } catch (const ConversionError&) {
    }
    std::vector<RatingLevel> levels;
    if (pool)
        levels.push_back({"Permanent pool", "permanentPool", *pool});
    if (tailwater)
        levels.push_back({"Tailwater", "tailwater", *tailwater});
    const std::optional<OutletControl> lowest = lowestControl(outlet);
    const double reference = pool.value_or(lowest ? lowest->elevation : tailwater.value_or(0.0));
    std::unique_ptr<QChart> chart =
        createRatingChart(outlet, ratingRange(outlet, reference), levels, numbers);
    useDecimalSeparator(*chart, settings.decimalSeparator);
    QChart* old = ratingView_->chart();
    ratingView_->setChart(chart.release());
    delete old;
}

void TOutletDevicesDlg::focusCell(int row, int field) {
    show();
    raise();
    activateWindow();
    grid_->setFocus(Qt::OtherFocusReason);
    grid_->setCurrentCell(row - 1, field < 0 ? kKindColumn : kFirstFieldColumn + field);
}

void TOutletDevicesDlg::focusTailwater() {
    show();
    raise();
    activateWindow();
    tailwater_->setFocus(Qt::OtherFocusReason);
    tailwater_->selectAll();
}

} // namespace velmora
