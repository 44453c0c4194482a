// The desktop program's windows, offscreen, as a user meets them: the results window's paint
// after a keystroke (the results run and the drawing of the visible page) for the example's 13
// rows and a day of one-minute rows, and the Design Check window's update after a keystroke.
#include "daystorm.h"

#include "app/application.h"
#include "app/designcheckfrm.h"
#include "app/prtprvwfrm.h"
#include "app/velmoramainfrm.h"
#include "charts/hydrographs.h"
#include "platform/dialogs/dialogs.h"
#include "platform/help/helpsystem.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

using namespace velmora;
using bench::kDayMinutes;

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
    std::optional<int> chooseFromList(QWidget*, const QString&, const QString&, const QStringList&,
                                      int) override {
        return std::nullopt;
    }
};

// The two windows with a project opened and its tables captured.
class OpenedWindows {
  public:
    explicit OpenedWindows(bool dayStorm) {
        ensureWidgetApplication();
        windows_ = createWindows(dialogs_, help_, FormatSettings{});
        std::string path = VELMORA_EXAMPLES_DIR "/detention-pond.vlm";
        if (dayStorm) {
            day_.emplace();
            path = day_->path().string();
        }
        main().show();
        main().openFile(QString::fromStdString(path));
        main().Preview1Click();
        QApplication::processEvents();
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
    std::optional<bench::DayStormFile> day_; // the day of one-minute rows, while it is open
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
