#include "app/prtprvwfrm.h"

#include "app/projectsession.h"
#include "platform/canvas/qpaintercanvas.h"
#include "platform/dialogs/dialogs.h"
#include "report/renderers.h"
#include "report/reportpage.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QShortcut>

#include <exception>

namespace velmora {

namespace {

constexpr double kSheetMarginMillimetres = 12.7; // as velmora-cli's PDF: half an inch a side
constexpr int kFailureTextLeft = 10;             // pixels
constexpr int kFailureTextTop = 10;              // pixels
constexpr int kNoticeMargin = 6;                 // pixels left of the notice and of the button

} // namespace

// The page: 700 pixels wide and as tall as the report of the last run.
class ReportPageView final : public QWidget {
  public:
    ReportPageView(TPrtPrvwFrm& window, QWidget* parent) : QWidget(parent), window_(window) {
        setObjectName(QStringLiteral("reportPage"));
        setFixedSize(kReportPageWidth, kReportPageMinHeight);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        window_.paintPage(painter, event->rect());
    }

  private:
    TPrtPrvwFrm& window_;
};

TPrtPrvwFrm::TPrtPrvwFrm(ProjectSession& session, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), dialogs_(dialogs),
      printer_(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("PrtPrvwFrm"));
    setWindowTitle(QStringLiteral("Preview Print Out"));

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pageScrollArea"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(false);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    page_ = new ReportPageView(*this, scroll_);
    scroll_->setWidget(page_);

    PrntBtn = new QPushButton(QStringLiteral("Print"), this);
    PrntBtn->setObjectName(QStringLiteral("PrntBtn"));
    PrntBtn->resize(kPrintButtonWidth, kPrintButtonHeight);
    connect(PrntBtn, &QPushButton::clicked, this, [this] {
        try {
            PrntBtnClick();
        } catch (const std::exception& e) {
            showErrorMessage(dialogs_, this, QString::fromStdString(e.what()));
        }
    });

    // The notice stands in the strip beside the Print button, outside the page, so it never
    // reaches paper.
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("resultsNotice"));
    notice_->hide();

    liveUpdate_.setSingleShot(true);
    liveUpdate_.setInterval(kLiveUpdateDelayMs);
    connect(&liveUpdate_, &QTimer::timeout, this, [this] { repaintPage(PaintCause::Typing); });
    connect(&session_, &ProjectSession::inputsChanged, this, &TPrtPrvwFrm::scheduleLiveUpdate);
    noticeUpdate_.setSingleShot(true);
    noticeUpdate_.setInterval(kLiveUpdateDelayMs);
    connect(&noticeUpdate_, &QTimer::timeout, this, &TPrtPrvwFrm::showTablesNotice);
    connect(&session_, &ProjectSession::gridsEdited, this, [this] {
        if (isVisible())
            noticeUpdate_.start();
    });
    // Open captures the opened grids while this window is shown; the page follows at once,
    // a failure shown in the window as while typing.
    connect(&session_, &ProjectSession::tablesCaptured, this, [this] {
        if (!isVisible())
            return;
        showTablesNotice();
        repaintPage(PaintCause::Typing);
    });
    auto* results = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(results, &QShortcut::activated, this, &TPrtPrvwFrm::resultsRequested);

    const PaperSize paper = paperSizeForLocaleName(numericLocaleNameFromEnvironment());
    printer_.setPageLayout(
        QPageLayout(QPageSize(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4),
                    QPageLayout::Landscape,
                    QMarginsF(kSheetMarginMillimetres, kSheetMarginMillimetres,
                              kSheetMarginMillimetres, kSheetMarginMillimetres),
                    QPageLayout::Millimeter));
    printer_.setDocName(QStringLiteral("Velmora report"));
    printer_.setCreator(QStringLiteral("Velmora"));

    resize(kResultsClientWidth, kResultsClientHeight);
    move(kResultsWindowLeft, kResultsWindowTop);
    setWindowState(Qt::WindowNoState);
    setEnabled(true);
}

void TPrtPrvwFrm::showResults() {
    // A new Results command asks for the results afresh, so a failure is told again.
    failureReported_ = false;
    setEnabled(true);
    show();
    raise();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    showTablesNotice();
    repaintPage(PaintCause::Other);
}

void TPrtPrvwFrm::showTablesNotice() {
    const QString text = session_.tablesNotice();
    notice_->setText(text);
    notice_->setToolTip(text);
    notice_->setVisible(!text.isEmpty());
}

QString TPrtPrvwFrm::noticeText() const {
    return notice_->isVisible() ? notice_->text() : QString();
}

void TPrtPrvwFrm::repaintPage(PaintCause cause) {
    paintCause_ = cause;
    page_->update();
}

void TPrtPrvwFrm::scheduleLiveUpdate() {
    if (isVisible())
        liveUpdate_.start();
}

std::shared_ptr<const ResultsRun> TPrtPrvwFrm::performRun() {
    try {
        std::shared_ptr<const ResultsRun> run = session_.latestRun();
        failureReported_ = false;
        failure_.reset();
        return run;
    } catch (const RunError& error) {
        reportFailure(error);
        return nullptr;
    }
}

// A failure is told once for each episode: the box's own repaints, and later repaints while
// the inputs stay wrong, show it inside the window only.
void TPrtPrvwFrm::reportFailure(const RunError& error) {
    failure_ = error;
    if (failureReported_)
        return;
    failureReported_ = true;
    if (paintCause_ == PaintCause::Typing)
        return;
    // Never from inside a paint: the box's modal loop would paint this window again.
    QMetaObject::invokeMethod(this, &TPrtPrvwFrm::showCheckDataBox, Qt::QueuedConnection);
}

// The box says what the window says; once it closes, the field it names has the focus.
void TPrtPrvwFrm::showCheckDataBox() {
    if (!failure_)
        return;
    const RunError failure = *failure_;
    dialogs_.showMessage(nullptr, QStringLiteral("Error"), session_.failureMessage(failure),
                         MessageIcon::None);
    session_.focusFailure(failure);
}

bool TPrtPrvwFrm::FormPaint(Canvas& canvas) {
    const std::shared_ptr<const ResultsRun> run = performRun();
    if (!run)
        return false;
    DrawReportPage(canvas, *run, session_.stageGridRowCount(), session_.settings());
    return true;
}

void TPrtPrvwFrm::paintPage(QPainter& painter, const QRect& exposed) {
    painter.fillRect(exposed, palette().window());
    const std::shared_ptr<const ResultsRun> run = performRun();
    paintCause_ = PaintCause::Other;
    if (!run) {
        painter.setPen(palette().windowText().color());
        painter.drawText(QRect(kFailureTextLeft, kFailureTextTop,
                               kReportPageWidth - 2 * kFailureTextLeft, kReportPageMinHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, failureText());
        return;
    }
    const int height = reportPageHeight(*run, session_.stageGridRowCount());
    if (height != page_->height()) {
        // The page grows with a long table; resize outside the paint, which then comes again.
        QMetaObject::invokeMethod(
            this, [this, height] { page_->setFixedSize(kReportPageWidth, height); },
            Qt::QueuedConnection);
    }
    // Only the exposed part of a long page is drawn: a repaint costs what it shows.
    QPainterCanvas canvas(painter);
    DrawReportPage(canvas, *run, session_.stageGridRowCount(), session_.settings(),
                   PageBand{exposed.top(), exposed.bottom() + 1});
}

QString TPrtPrvwFrm::failureText() const {
    return failure_ ? session_.failureMessage(*failure_) : QString();
}

std::string TPrtPrvwFrm::failureDetail() const {
    return failure_ ? failure_->detail() : std::string();
}

// The page printed is the page of the main window as it stands: the grids are captured first,
// so an edited table is printed as edited, never the tables of an earlier capture.
void TPrtPrvwFrm::PrntBtnClick() {
    if (!session_.captureOrTell(dialogs_, this))
        return;
    printer_.setPageOrientation(QPageLayout::Landscape);
    if (!dialogs_.setUpPrinter(this, printer_))
        return;
    PrntBtn->hide();
    const auto showButtonAgain = qScopeGuard([this] { PrntBtn->show(); });
    // Printing computes the report once more, from the inputs of this moment.
    const std::shared_ptr<const ResultsRun> run = performRun();
    if (!run)
        return;
    printReportSheets(printer_, *run, session_.stageGridRowCount(), session_.settings());
}

// Closing hides the window and gives the main window back to the user as it was designed to
// be seen.
void TPrtPrvwFrm::closeEvent(QCloseEvent* event) {
    liveUpdate_.stop();
    noticeUpdate_.stop();
    hide();
    emit closed();
    event->accept();
}

// The page fills the window above a strip for the Print button at its right.
void TPrtPrvwFrm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePrintButton();
}

void TPrtPrvwFrm::placePrintButton() {
    scroll_->setGeometry(0, 0, width(), height() - kPrintButtonHeight);
    PrntBtn->move(width() - kPrintButtonWidth, height() - kPrintButtonHeight);
    notice_->setGeometry(kNoticeMargin, height() - kPrintButtonHeight,
                         width() - kPrintButtonWidth - 2 * kNoticeMargin, kPrintButtonHeight);
}

} // namespace velmora
