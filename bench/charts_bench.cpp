// The hydrographs of a day-long storm in one-minute rows (1,440 a event): one chart rendered
// to PNG in the process, the plot of both charts written as a PNG file, and `velmora-cli plot`
// as a whole process.
#include "daystorm.h"
#include "process.h"

#include "charts/hydrographs.h"
#include "design/designcheck.h"
#include "projectcontrols/projectcontrols.h"
#include "projectfile/projectfile.h"
#include "report/plotfiles.h"

#include <QBuffer>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace velmora;
using bench::DayStormFile;

constexpr int kChartWidth = 700;  // pixels: one chart, as in the plot's PNG
constexpr int kChartHeight = 674; // pixels

DesignCheck dayStormCheck(const fs::path& path) {
    const FormatSettings settings;
    OpenedProject opened = openIntoControls(readProjectFile(path, settings));
    const CapturedTables captured = captureOpenedProject(opened, settings);
    return checkDesign(performResultsRun(opened.controls, captured, settings), std::nullopt,
                       settings);
}

void BM_FlowChartToPngInProcess(benchmark::State& state) {
    ensureWidgetApplication();
    const DayStormFile file;
    const DesignCheck check = dayStormCheck(file.path());
    for (auto _ : state) {
        QGraphicsScene scene(0, 0, kChartWidth, kChartHeight);
        QChart* chart = createFlowChart(check, ChartEvents::one(rp25Year)).release();
        scene.addItem(chart);
        chart->setGeometry(QRectF(0, 0, kChartWidth, kChartHeight));
        chart->layout()->activate();
        QImage image(kChartWidth, kChartHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter);
        painter.end();
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        QImageWriter(&png, "png").write(image);
        benchmark::DoNotOptimize(png.data().size());
    }
}

void BM_PlotPngInProcess(benchmark::State& state) {
    ensureWidgetApplication();
    const DayStormFile file;
    const DesignCheck check = dayStormCheck(file.path());
    const fs::path out = fs::path(file.path()).replace_extension(".png");
    for (auto _ : state)
        writePlotPng(out, check, ChartEvents::one(rp25Year), FormatSettings{});
    fs::remove(out);
}

void BM_PlotCommandWholeProcess(benchmark::State& state) {
    const DayStormFile file;
    const fs::path out = fs::path(file.path()).replace_extension(".png");
    const bool all = state.range(0) != 0;
    for (auto _ : state) {
        if (bench::runProgram({VELMORA_CLI_PATH, "plot", file.path().string(), "--event",
                               all ? "all" : "25", "-o", out.string()}) != 0)
            state.SkipWithError("velmora-cli plot did not exit with 0");
    }
    fs::remove(out);
}

} // namespace

BENCHMARK(BM_FlowChartToPngInProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotPngInProcess)->Unit(benchmark::kMillisecond);
// 0: the 25-year event; 1: all five events.
BENCHMARK(BM_PlotCommandWholeProcess)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
