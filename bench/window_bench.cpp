// The desktop program's windows, offscreen, as a user meets them: the results window's paint
// after a keystroke (the results run and the drawing of the visible page) for the example's 13
// rows and a day of one-minute rows, and the Design Check window's update after a keystroke.
#include "app/application.h"
#include "app/designcheckfrm.h"
#include "app/prtprvwfrm.h"
#include "app/velmoramainfrm.h"
#include "charts/hydrographs.h"
#include "platform/dialogs/dialogs.h"
#include "platform/help/helpsystem.h"
#include "projectfile/projectfile.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace velmora;

constexpr int kDayMinutes = 1440;          // rows of the long storm, one a minute
constexpr double kHoursPerDay = 24.0;      // h
constexpr double kRainfallSpreadHours = 2; // h: the cumulative curve's half-depth time

// A benchmark answers no dialog: a box would stop it, so none may open.
class NoDialogs final : public Dialogs {
  public:
    void showMessage(QWidget*, const QString&, const QString&, MessageIcon) override {}
    bool setUpPrinter(QWidget*, QPrinter&) override { return false; }
    std::optional<QString> chooseFileToOpen(QWidget*, const FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<QString> chooseFileToSave(QWidget*, const FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<int> chooseFromList(QWidget*, const QString&, const QString&,
                                      const QStringList&, int) override {
        return std::nullopt;
    }
};

// The example's retail site and weir with a smooth day-long storm of one-minute rows.
ProjectValues dayStormProject() {
    ProjectValues values;
    values.description = "Benchmark pond, one-minute storm";
    values.date = Date{std::chrono::year{2026}, std::chrono::December, std::chrono::day{12}};
    values.projectNumber = "B-1440";
    values.intensityMethod = 0;
    values.userIntensities = {4.1, 4.6, 5.4, 6.0, 6.6};
    for (int k = 0; k < kDayMinutes; ++k) {
        const double t = kHoursPerDay * (k + 1) / kDayMinutes;
        const double share = t / (t + kRainfallSpreadHours);
        values.rainfallRows.push_back({t, 4 * share, 5 * share, 6 * share, 7 * share, 8 * share});
    }
    values.siteValues = {12.5, 12.5, 0.25, 0.65, 45, 1.2, 24, 0.1};
    values.dischargeMethod = 0;
    values.outletValues = {24.5, 3.33, 2, 18}; // crest ft, coefficient, end contractions, in
    return values;
}

// The two windows with a project opened and its tables captured.
class OpenedWindows {
  public:
    explicit OpenedWindows(bool dayStorm) {
        ensureWidgetApplication();
        windows_ = createWindows(dialogs_, help_, FormatSettings{});
        std::string path = VELMORA_EXAMPLES_DIR "/detention-pond.vlm";
        if (dayStorm) {
            scratch_ = fs::temp_directory_path() /
                       ("velmora-bench-window-" + std::to_string(getpid()) + ".vlm");
            writeProjectFile(scratch_, dayStormProject(), FormatSettings{});
            path = scratch_.string();
        }
        main().show();
        main().openFile(QString::fromStdString(path));
        main().Preview1Click();
        QApplication::processEvents();
    }
    ~OpenedWindows() {
        if (!scratch_.empty())
            fs::remove(scratch_);
    }

    TVelmoraMainFrm& main() { return *windows_.VelmoraMainFrm; }
    TPrtPrvwFrm& results() { return *windows_.PrtPrvwFrm; }

    // A keystroke in the pond area: the same number in another text, so the inputs have
    // changed and the next paint runs the engine again.
    void keystroke(int i) {
        main()
            .findChild<QLineEdit*>(QStringLiteral("EditPSA"))
            ->setText(i % 2 == 0 ? QStringLiteral("1.2") : QStringLiteral("1.20"));
    }

  private:
    NoDialogs dialogs_;
    HelpSystem help_{QStringList{}};
    VelmoraWindows windows_;
    fs::path scratch_;
};

void BM_ResultsWindowPaintAfterKeystroke(benchmark::State& state) {
    OpenedWindows opened(state.range(0) == kDayMinutes);
    int i = 0;
    for (auto _ : state) {
        opened.keystroke(i++);
        benchmark::DoNotOptimize(opened.results().grab());
    }
}

void BM_DesignCheckUpdateAfterKeystroke(benchmark::State& state) {
    OpenedWindows opened(state.range(0) == kDayMinutes);
    opened.main().DesignCheck1Click();
    TDesignCheckFrm& window = *opened.main().designCheckWindow();
    int i = 0;
    for (auto _ : state) {
        opened.keystroke(i++);
        if (!window.recompute())
            state.SkipWithError("the design check failed");
        benchmark::DoNotOptimize(window.grab());
    }
}

} // namespace

// 13: the example's rows; 1440: a day of one-minute rows.
BENCHMARK(BM_ResultsWindowPaintAfterKeystroke)
    ->Arg(13)
    ->Arg(kDayMinutes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignCheckUpdateAfterKeystroke)
    ->Arg(13)
    ->Arg(kDayMinutes)
    ->Unit(benchmark::kMillisecond);
