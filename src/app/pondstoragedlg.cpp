#include "app/pondstoragedlg.h"

#include "app/gridkeyfilter.h"
#include "app/projectsession.h"
#include "app/stringgridwidget.h"
#include "engine/calculationerror.h"
#include "platform/canvas/qpaintercanvas.h"
#include "report/storagechart.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

constexpr int kShownTableRows = 10;       // data rows the grid offers at least
constexpr int kColumnWidth = 96;          // pixels, each of the grid's two columns
constexpr int kGridRowHeight = 22;        // pixels
constexpr int kChartMargin = 6;           // pixels around the chart
constexpr int kChartWidth = 470;          // pixels, at the least
constexpr int kChartHeight = 400;         // pixels, at the least
const QColor kProblemCell(255, 214, 214); // a cell whose text is wrong: light red
const QColor kProblemText(176, 0, 0);     // what is wrong, said beside the field: dark red

constexpr int kElevationColumn = 0;
constexpr int kValueColumn = 1;

// The pages of the inputs, by type.
enum Page { PrismPage = 0, TablePage = 1, BasinPage = 2 };

constexpr std::array<const char*, kStorageTypeCount> kTypeItems{
    "Prism: the main window's average surface area", "Elevation-area table (contours)",
    "Elevation-volume table", "Basin: bottom, length, width and side slope"};
constexpr std::array<const char*, kStorageMethodCount> kMethodItems{"Conic (frustum)",
                                                                    "Average end area"};

// The basin's fields: caption, object name, the text of the storage and the problem's field.
struct BasinField {
    const char* caption;
    const char* name;
    std::string PondStorageText::*text;
    StorageField field;
};

constexpr std::array<BasinField, 4> kBasinFields{{
    {"Bottom elevation (ft):", "edtBasinBottom", &PondStorageText::bottomElev,
     StorageField::Bottom},
    {"Bottom length (ft):", "edtBasinLength", &PondStorageText::length, StorageField::Length},
    {"Bottom width (ft):", "edtBasinWidth", &PondStorageText::width, StorageField::Width},
    {"Side slope (horizontal per vertical):", "edtBasinSlope", &PondStorageText::sideSlope,
     StorageField::SideSlope},
}};

Page pageOf(StorageType type) {
    if (usesStorageTable(type))
        return TablePage;
    return type == StorageType::Basin ? BasinPage : PrismPage;
}

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// The chart of the storage, drawn as the storage sheet draws it.
class StorageChartView final : public QWidget {
  public:
    StorageChartView(const FormatSettings& settings, QWidget* parent)
        : QWidget(parent), settings_(settings) {
        setObjectName(QStringLiteral("storageChart"));
        setMinimumSize(kChartWidth, kChartHeight);
        setAutoFillBackground(false);
    }

    void setCurve(std::optional<StorageCurve> curve) {
        curve_ = std::move(curve);
        update();
    }
    bool hasCurve() const { return curve_.has_value(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!curve_)
            return;
        QPainterCanvas canvas(painter);
        canvas.SetPatternBrush(PatternBrush::plainWhite(width(), height()));
        drawStorageChart(
            canvas, *curve_,
            {kChartMargin, kChartMargin, width() - kChartMargin, height() - kChartMargin},
            settings_);
    }

  private:
    const FormatSettings& settings_;
    std::optional<StorageCurve> curve_;
};

TPondStorageDlg::TPondStorageDlg(ProjectSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("PondStorageDlg"));
    setWindowTitle(QStringLiteral("Pond Storage"));
    buildContent();
    connect(&session_, &ProjectSession::inputsChanged, this, [this] { reload(); });
    showStorage(session_.window().pondStorage());
    showProblems();
}

// The grid goes with the window's widgets, which must not tell the main window of its last rows
// on the way out: the main window may be going too.
TPondStorageDlg::~TPondStorageDlg() {
    grid_->disconnect(this);
    grid_->model()->disconnect(this);
    for (QLineEdit* field : basinFields_)
        field->disconnect(this);
    type_->disconnect(this);
    method_->disconnect(this);
}

void TPondStorageDlg::buildContent() {
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("cbxStorageType"));
    for (const char* item : kTypeItems)
        type_->addItem(QString::fromLatin1(item));
    method_ = new QComboBox(this);
    method_->setObjectName(QStringLiteral("cbxStorageMethod"));
    for (const char* item : kMethodItems)
        method_->addItem(QString::fromLatin1(item));
    methodLabel_ = new QLabel(QStringLiteral("&Method between rows:"), this);
    methodLabel_->setBuddy(method_);
    auto* typeLabel = new QLabel(QStringLiteral("S&torage:"), this);
    typeLabel->setBuddy(type_);

    inputs_ = new QStackedWidget(this);
    prismNote_ = new QLabel(
        QStringLiteral("The pond is a prism: the average surface area typed in the main window "
                       "stands on the permanent pool at every stage."),
        inputs_);
    prismNote_->setObjectName(QStringLiteral("lblPrismNote"));
    prismNote_->setWordWrap(true);
    prismNote_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    inputs_->addWidget(prismNote_);

    auto* table = new QWidget(inputs_);
    grid_ = new StringGridWidget(
        StringGridLook{
            2, kShownTableRows + 1, {kColumnWidth, kColumnWidth}, kGridRowHeight, false, true},
        table);
    grid_->setObjectName(QStringLiteral("sgStorage"));
    // As wide as its two columns and a scroll bar, so the hint and the problems stand beside it.
    grid_->setFixedWidth(2 * kColumnWidth + grid_->verticalScrollBar()->sizeHint().width() +
                         2 * grid_->frameWidth());
    grid_->setKeyHandler([this](QKeyEvent& event) { return gridKeyPress(event); });
    auto* hint = new QLabel(QStringLiteral("Type the rows from the lowest elevation up, or paste "
                                           "them from a spreadsheet; Ctrl+J adds a row."),
                            table);
    hint->setWordWrap(true);
    tableProblems_ = new QLabel(table);
    tableProblems_->setObjectName(QStringLiteral("lblStorageProblems"));
    tableProblems_->setWordWrap(true);
    tableProblems_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    QPalette problemPalette = tableProblems_->palette();
    problemPalette.setColor(QPalette::WindowText, kProblemText);
    tableProblems_->setPalette(problemPalette);
    auto* beside = new QVBoxLayout;
    beside->addWidget(hint);
    beside->addWidget(tableProblems_, 1);
    auto* tableLayout = new QHBoxLayout(table);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(grid_);
    tableLayout->addLayout(beside, 1);
    inputs_->addWidget(table);
    connect(grid_, &QTableWidget::itemChanged, this, [this] { applyTyped(); });
    connect(grid_->model(), &QAbstractItemModel::rowsRemoved, this, [this] { applyTyped(); });

    auto* basin = new QWidget(inputs_);
    auto* basinLayout = new QGridLayout(basin);
    basinLayout->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < kBasinFields.size(); ++i) {
        const BasinField& field = kBasinFields[i];
        auto* edit = new QLineEdit(basin);
        edit->setObjectName(QString::fromLatin1(field.name));
        edit->setMaximumWidth(kColumnWidth);
        auto* label = new QLabel(QString::fromLatin1(field.caption), basin);
        label->setBuddy(edit);
        auto* problem = new QLabel(basin);
        problem->setObjectName(
            QString::fromLatin1(field.name).replace(0, 3, QStringLiteral("lbl")) +
            QStringLiteral("Problem"));
        problem->setWordWrap(true);
        problem->setPalette(problemPalette);
        const int row = static_cast<int>(i);
        basinLayout->addWidget(label, row, 0);
        basinLayout->addWidget(edit, row, 1);
        basinLayout->addWidget(problem, row, 2);
        basinFields_[i] = edit;
        basinProblems_[i] = problem;
        connect(edit, &QLineEdit::textChanged, this, [this] { applyTyped(); });
    }
    basinLayout->setColumnStretch(2, 1);
    basinLayout->setRowStretch(static_cast<int>(kBasinFields.size()), 1);
    inputs_->addWidget(basin);

    chart_ = new StorageChartView(session_.settings(), this);
    chartNote_ = new QLabel(this);
    chartNote_->setObjectName(QStringLiteral("lblStorageChartNote"));
    chartNote_->setWordWrap(true);

    auto* choices = new QGridLayout;
    choices->addWidget(typeLabel, 0, 0);
    choices->addWidget(type_, 0, 1);
    choices->addWidget(methodLabel_, 1, 0);
    choices->addWidget(method_, 1, 1);
    choices->setColumnStretch(1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(choices);
    left->addWidget(inputs_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(chart_, 1);
    right->addWidget(chartNote_);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 1);

    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("btnStorageClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(type_, &QComboBox::currentIndexChanged, this, [this] { applyTyped(); });
    connect(method_, &QComboBox::currentIndexChanged, this, [this] { applyTyped(); });
}

PondStorageText TPondStorageDlg::typed() const {
    PondStorageText storage;
    const int type = type_->currentIndex();
    storage.type = type >= 0 ? static_cast<StorageType>(type) : StorageType::Prism;
    storage.method = method_->currentIndex() == static_cast<int>(StorageMethod::AverageEndArea)
                         ? StorageMethod::AverageEndArea
                         : StorageMethod::Conic;
    for (int row = 1; row < grid_->rowCount(); ++row)
        storage.rows.push_back(
            {grid_->cell(kElevationColumn, row), grid_->cell(kValueColumn, row)});
    // Rows left empty at the table's end are no rows.
    while (!storage.rows.empty() && storage.rows.back().elevation.empty() &&
           storage.rows.back().value.empty())
        storage.rows.pop_back();
    for (std::size_t i = 0; i < kBasinFields.size(); ++i)
        storage.*kBasinFields[i].text = basinFields_[i]->text().toStdString();
    return storage;
}

void TPondStorageDlg::reload() {
    const PondStorageText held = session_.window().pondStorage();
    if (held != typed())
        showStorage(held);
    showProblems();
}

void TPondStorageDlg::showStorage(const PondStorageText& storage) {
    showing_ = true;
    {
        const QSignalBlocker quietType(type_);
        const QSignalBlocker quietMethod(method_);
        type_->setCurrentIndex(static_cast<int>(storage.type));
        method_->setCurrentIndex(static_cast<int>(storage.method));
    }
    grid_->setRowCount(
        static_cast<int>(std::max(storage.rows.size(), static_cast<std::size_t>(kShownTableRows))) +
        1);
    for (int row = 1; row < grid_->rowCount(); ++row) {
        const auto index = static_cast<std::size_t>(row - 1);
        const bool typed = index < storage.rows.size();
        grid_->setCell(kElevationColumn, row, typed ? storage.rows[index].elevation : "");
        grid_->setCell(kValueColumn, row, typed ? storage.rows[index].value : "");
    }
    for (std::size_t i = 0; i < kBasinFields.size(); ++i) {
        const QSignalBlocker quiet(basinFields_[i]);
        basinFields_[i]->setText(qtext(storage.*kBasinFields[i].text));
    }
    showing_ = false;
    showLayout(storage.type);
}

void TPondStorageDlg::showLayout(StorageType type) {
    inputs_->setCurrentIndex(pageOf(type));
    const bool areas = type == StorageType::ElevationArea;
    method_->setEnabled(areas);
    methodLabel_->setEnabled(areas);
    const QString valueHeading = type == StorageType::ElevationVolume
                                     ? QStringLiteral("Volume (ac-ft)")
                                     : QStringLiteral("Area (ac)");
    if (grid_->cellText(kValueColumn, 0) != valueHeading) {
        grid_->setCellText(kElevationColumn, 0, QStringLiteral("Elevation (ft)"));
        grid_->setCellText(kValueColumn, 0, valueHeading);
    }
}

// Every change goes to the main window at once, which tells the windows that follow it.
void TPondStorageDlg::applyTyped() {
    if (showing_)
        return;
    const PondStorageText storage = typed();
    showLayout(storage.type);
    session_.window().setPondStorage(storage);
    showProblems();
}

std::optional<double> TPondStorageDlg::permanentPool() const {
    try {
        return readNumber(session_.window().editText("EditpermpoolElev"), session_.settings());
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

void TPondStorageDlg::showProblems() {
    const PondStorageText storage = typed();
    const std::optional<double> pool = permanentPool();
    const StorageReading reading = readPondStorage(storage, session_.settings());
    problems_ = reading.problems;
    if (problems_.empty())
        problems_ =
            storageProblems(reading.definition, pool, session_.settings(), reading.rowOfEntry);

    QStringList tableLines;
    for (const StorageProblem& problem : problems_)
        if (problem.field == StorageField::Table || problem.field == StorageField::Elevation ||
            problem.field == StorageField::Value)
            tableLines << qtext(storageProblemText(problem));
    tableProblems_->setText(tableLines.join(QLatin1Char('\n')));
    for (std::size_t i = 0; i < kBasinFields.size(); ++i) {
        QStringList lines;
        for (const StorageProblem& problem : problems_)
            if (problem.field == kBasinFields[i].field)
                lines << qtext(problem.message);
        basinProblems_[i]->setText(lines.join(QLatin1Char('\n')));
    }
    markCells();

    std::optional<StorageCurve> curve;
    QString note;
    if (!pool) {
        note = QStringLiteral("The chart follows once the main window's permanent pool "
                              "elevation is a number.");
    } else if (!problems_.empty()) {
        note = QStringLiteral("The chart follows once the storage has no problems.");
    } else {
        double pondArea = 0.0;
        bool drawable = true;
        if (storage.type == StorageType::Prism) {
            try {
                pondArea = readNumber(session_.window().editText("EditPSA"), session_.settings());
            } catch (const ConversionError&) {
                drawable = false;
            }
            drawable = drawable && pondArea > 0.0;
            if (!drawable)
                note = QStringLiteral("The chart follows once the main window's average surface "
                                      "area is a number above 0.");
        }
        if (drawable) {
            try {
                curve = storageCurve(reading.definition, *pool, pondArea);
            } catch (const CalculationError& error) {
                note = QString::fromStdString(error.what());
            }
        }
    }
    chart_->setCurve(std::move(curve));
    chartNote_->setText(note);
}

// A cell whose text or number is wrong stands out, its problem in its tooltip.
void TPondStorageDlg::markCells() {
    const QSignalBlocker quiet(grid_);
    for (int row = 1; row < grid_->rowCount(); ++row) {
        for (const int column : {kElevationColumn, kValueColumn}) {
            QTableWidgetItem* item = grid_->item(row - 1, column);
            if (item == nullptr)
                continue;
            const StorageField field =
                column == kElevationColumn ? StorageField::Elevation : StorageField::Value;
            const auto problem =
                std::find_if(problems_.begin(), problems_.end(), [&](const StorageProblem& p) {
                    return p.row == row && p.field == field;
                });
            const bool wrong = problem != problems_.end();
            item->setBackground(wrong ? QBrush(kProblemCell) : QBrush());
            item->setToolTip(wrong ? qtext(problem->message) : QString());
        }
    }
}

QString TPondStorageDlg::chartNote() const {
    return chartNote_->text();
}

bool TPondStorageDlg::gridKeyPress(QKeyEvent& event) {
    const GridKey verdict = filterGridKey(event.key(), event.modifiers(), event.text(),
                                          QLatin1Char(session_.settings().decimalSeparator));
    if (verdict == GridKey::LineFeed) {
        grid_->appendRow();
        grid_->setCurrentCell(grid_->rowCount() - 2, kElevationColumn);
        return true;
    }
    return verdict == GridKey::Ignore;
}

void TPondStorageDlg::focusProblem(int row) {
    show();
    raise();
    activateWindow();
    const auto first = row > 0
                           ? std::find_if(problems_.begin(), problems_.end(),
                                          [row](const StorageProblem& p) { return p.row == row; })
                           : problems_.begin();
    if (first == problems_.end()) {
        if (row > 0) {
            grid_->setFocus(Qt::OtherFocusReason);
            grid_->setCurrentCell(row - 1, kElevationColumn);
        }
        return;
    }
    for (std::size_t i = 0; i < kBasinFields.size(); ++i)
        if (kBasinFields[i].field == first->field) {
            basinFields_[i]->setFocus(Qt::OtherFocusReason);
            basinFields_[i]->selectAll();
            return;
        }
    grid_->setFocus(Qt::OtherFocusReason);
    if (first->row > 0)
        grid_->setCurrentCell(
            first->row - 1, first->field == StorageField::Value ? kValueColumn : kElevationColumn);
}

} // namespace velmora
