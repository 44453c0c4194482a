#include "report/storagechart.h"

#include "engine/storage.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace velmora {

namespace {

constexpr int kCurveIntervals = 120;             // samples of the stage between the chart's ends
constexpr double kHeadroom = 0.08;               // share of the stages drawn above the highest mark
constexpr double kPrismDepth = 5.0;              // ft of a prism shown above its pool, with no mark
constexpr int kMostTicks = 6;                    // along an axis
constexpr int kDigitPixels = 6;                  // a digit's width in the report's font, rounded up
constexpr int kLeftLabels = 44;                  // pixels for the stage axis's labels
constexpr int kBottomLabels = 30;                // pixels for the storage axis's labels and title
constexpr int kTopLabels = 30;                   // pixels for the area axis's labels and title
constexpr int kRightMargin = 8;                  // pixels
constexpr int kTick = 4;                         // pixels
constexpr int kMarkerEvery = 12;                 // pixels between the area curve's markers
constexpr int kMarkerHalf = 2;                   // pixels: markers are 5 x 5 squares
constexpr int kDash = 5;                         // pixels of a dashed line's strokes
constexpr int kGap = 4;                          // pixels between them
constexpr int kLabelAbove = kTextCellHeight + 3; // pixels: a mark's label stands over its line

// One axis: its first and last values and the step between its ticks.
struct Axis {
    double low = 0;
    double high = 1;
    double step = 1;
};

double niceStep(double span, int most) {
    if (!(span > 0.0))
        return 1.0;
    const double raw = span / most;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * magnitude >= raw)
            return m * magnitude;
    return 10.0 * magnitude;
}

Axis axisOf(double low, double high) {
    if (!(high > low))
        high = low + 1.0;
    const double step = niceStep(high - low, kMostTicks);
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

// Maps a value of the axis onto pixels from `from` to `to`.
int place(const Axis& axis, double value, int from, int to) {
    const double share = (value - axis.low) / (axis.high - axis.low);
    return from + static_cast<int>(std::lround(share * (to - from)));
}

std::string tickText(double value, double step, const FormatSettings& settings) {
    return FloatToStr(std::round(value / step) * step, settings);
}

int textWidth(const std::string& text) {
    return static_cast<int>(text.size()) * kDigitPixels;
}

void line(Canvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

void dashedLine(Canvas& canvas, int x1, int x2, int y) {
    for (int x = x1; x < x2; x += kDash + kGap)
        line(canvas, x, y, std::min(x + kDash, x2), y);
}

void square(Canvas& canvas, int x, int y) {
    canvas.Rectangle(x - kMarkerHalf, y - kMarkerHalf, x + kMarkerHalf + 1, y + kMarkerHalf + 1);
}

// The plot area inside the box and its three axes.
struct Plot {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    Axis stage;
    Axis storage;
    Axis area;

    int y(double stage) const { return place(this->stage, stage, bottom, top); }
    int xStorage(double value) const { return place(storage, value, left, right); }
    int xArea(double value) const { return place(area, value, left, right); }
};

Plot plotOf(const StorageCurve& curve, const ChartBox& box) {
    Plot plot;
    plot.left = box.left + kLeftLabels;
    plot.top = box.top + kTopLabels;
    plot.right = box.right - kRightMargin;
    plot.bottom = box.bottom - kBottomLabels;
    double storageHigh = 0.0;
    double areaHigh = 0.0;
    for (const StorageCurvePoint& p : curve.points) {
        storageHigh = std::max(storageHigh, p.storage);
        areaHigh = std::max(areaHigh, p.area);
    }
    plot.stage = axisOf(curve.points.front().stage, curve.points.back().stage);
    plot.storage = axisOf(0.0, storageHigh);
    plot.area = axisOf(0.0, areaHigh);
    return plot;
}

void drawAxes(Canvas& canvas, const Plot& plot, const FormatSettings& settings) {
    canvas.Rectangle(plot.left, plot.top, plot.right + 1, plot.bottom + 1);
    for (double v = plot.stage.low; v <= plot.stage.high + plot.stage.step / 2;
         v += plot.stage.step) {
        const int y = plot.y(v);
        line(canvas, plot.left - kTick, y, plot.left, y);
        const std::string text = tickText(v, plot.stage.step, settings);
        canvas.TextOut(plot.left - kTick - 2 - textWidth(text), y - kTextCellHeight / 2, text);
    }
    for (double v = plot.storage.low; v <= plot.storage.high + plot.storage.step / 2;
         v += plot.storage.step) {
        const int x = plot.xStorage(v);
        line(canvas, x, plot.bottom, x, plot.bottom + kTick);
        const std::string text = tickText(v, plot.storage.step, settings);
        canvas.TextOut(x - textWidth(text) / 2, plot.bottom + kTick + 1, text);
    }
    for (double v = plot.area.low; v <= plot.area.high + plot.area.step / 2; v += plot.area.step) {
        const int x = plot.xArea(v);
        line(canvas, x, plot.top - kTick, x, plot.top);
        const std::string text = tickText(v, plot.area.step, settings);
        canvas.TextOut(x - textWidth(text) / 2, plot.top - kTick - kTextCellHeight, text);
    }
    canvas.TextOut(plot.left - kLeftLabels, plot.top - kTopLabels, "Stage (ft)");
    canvas.TextOut(plot.left + kLeftLabels, plot.top - kTopLabels,
                   "-o-  water-surface area (ac), above");
    canvas.TextOut(plot.left + kLeftLabels, plot.bottom + kTick + kTextCellHeight + 2,
                   "---  storage above the permanent pool (ac-ft), below");
}

void drawCurves(Canvas& canvas, const StorageCurve& curve, const Plot& plot) {
    bool started = false;
    for (const StorageCurvePoint& p : curve.points) {
        if (p.stage < curve.permPoolElev)
            continue; // the storage counts from the pool up
        const int x = plot.xStorage(std::max(p.storage, 0.0));
        const int y = plot.y(p.stage);
        if (started) {
            canvas.LineTo(x, y);
        } else {
            canvas.MoveTo(x, y);
            started = true;
        }
    }
    canvas.MoveTo(plot.xArea(curve.points.front().area), plot.y(curve.points.front().stage));
    for (const StorageCurvePoint& p : curve.points)
        canvas.LineTo(plot.xArea(p.area), plot.y(p.stage));
    int lastMarker = plot.bottom + kMarkerEvery;
    for (const StorageCurvePoint& p : curve.points) {
        const int y = plot.y(p.stage);
        if (lastMarker - y < kMarkerEvery)
            continue;
        square(canvas, plot.xArea(p.area), y);
        lastMarker = y;
    }
}

struct Level {
    double stage = 0;
    std::string label;
};

// The curve's storage and area at a stage, by straight lines between its points.
StorageCurvePoint pointAt(const StorageCurve& curve, double stage) {
    const auto& points = curve.points;
    const auto above =
        std::lower_bound(points.begin(), points.end(), stage,
                         [](const StorageCurvePoint& p, double s) { return p.stage < s; });
    if (above == points.begin())
        return points.front();
    if (above == points.end())
        return points.back();
    const StorageCurvePoint& a = *(above - 1);
    const StorageCurvePoint& b = *above;
    const double t = (stage - a.stage) / (b.stage - a.stage);
    return {stage, a.storage + t * (b.storage - a.storage), a.area + t * (b.area - a.area)};
}

// Where a level's label starts: in the middle of the widest stretch of its line that neither
// curve crosses, so that it hides neither.
int labelLeft(const StorageCurve& curve, const Plot& plot, double stage, int width) {
    const StorageCurvePoint p = pointAt(curve, stage);
    std::vector<int> edges{plot.left, plot.right, plot.xArea(p.area)};
    if (stage >= curve.permPoolElev)
        edges.push_back(plot.xStorage(std::max(p.storage, 0.0)));
    std::sort(edges.begin(), edges.end());
    std::size_t widest = 0;
    for (std::size_t i = 1; i + 1 < edges.size(); ++i)
        if (edges[i + 1] - edges[i] > edges[widest + 1] - edges[widest])
            widest = i;
    const int left = edges[widest] + (edges[widest + 1] - edges[widest] - width) / 2;
    return std::clamp(left, plot.left + 2, plot.right - 2 - width);
}

// Levels across the plot, each labelled at its right end: above its line, or below it where the
// label above would run into the one over it.
void drawLevels(Canvas& canvas, const StorageCurve& curve, const Plot& plot,
                std::vector<Level> levels, const FormatSettings& settings) {
    std::sort(levels.begin(), levels.end(),
              [](const Level& a, const Level& b) { return a.stage > b.stage; });
    int freeFrom = plot.top; // the first pixel row under the labels drawn so far
    for (const Level& level : levels) {
        if (!(level.stage >= plot.stage.low && level.stage <= plot.stage.high))
            continue;
        const int y = plot.y(level.stage);
        dashedLine(canvas, plot.left + 1, plot.right, y);
        const std::string text =
            level.label + " " + FloatToStrF(level.stage, ffFixed, 15, 2, settings) + " ft";
        const int labelTop = y - kLabelAbove >= freeFrom ? y - kLabelAbove : y + 3;
        canvas.TextOut(labelLeft(curve, plot, level.stage, textWidth(text)), labelTop, text);
        freeFrom = labelTop + kTextCellHeight;
    }
}

} // namespace

StorageCurve storageCurve(const StorageDefinition& definition, double permPoolElev, double pondArea,
                          std::optional<double> highest) {
    DesignInputs inputs;
    inputs.permPoolElev = permPoolElev;
    inputs.pondArea = pondArea;
    inputs.storage = definition;
    const Storage storage = storageFor(inputs);

    StorageCurve curve;
    curve.permPoolElev = permPoolElev;
    curve.tableTop = storage.top();
    double bottom = permPoolElev;
    if (usesStorageTable(definition.type) && !definition.rows.empty())
        bottom = definition.rows.front().elevation;
    else if (definition.type == StorageType::Basin)
        bottom = std::min(definition.bottomElev, permPoolElev);
    double top = std::max(permPoolElev, curve.tableTop.value_or(permPoolElev));
    if (highest)
        top = std::max(top, *highest);
    if (!curve.tableTop && !highest && top == permPoolElev)
        top += definition.type == StorageType::Basin ? std::max(permPoolElev - bottom, kPrismDepth)
                                                     : kPrismDepth;
    top += kHeadroom * (top - bottom);

    std::vector<double> stages;
    for (int i = 0; i <= kCurveIntervals; ++i)
        stages.push_back(bottom + (top - bottom) * i / kCurveIntervals);
    stages.push_back(permPoolElev);
    if (usesStorageTable(definition.type))
        for (const StorageRow& row : definition.rows)
            stages.push_back(row.elevation);
    std::sort(stages.begin(), stages.end());
    stages.erase(std::unique(stages.begin(), stages.end()), stages.end());
    for (const double stage : stages)
        curve.points.push_back({stage, storage.volumeAt(stage), storage.areaAt(stage)});
    return curve;
}

void drawStorageChart(Canvas& canvas, const StorageCurve& curve, const ChartBox& box,
                      const FormatSettings& settings) {
    if (curve.points.empty())
        return;
    const Plot plot = plotOf(curve, box);
    drawAxes(canvas, plot, settings);
    std::vector<Level> levels{{curve.permPoolElev, "Permanent pool"}};
    if (curve.tableTop)
        levels.push_back({*curve.tableTop, "Table top"});
    if (curve.peakStage)
        levels.push_back({*curve.peakStage, curve.peakLabel});
    drawLevels(canvas, curve, plot, std::move(levels), settings);
    drawCurves(canvas, curve, plot);
}

} // namespace velmora
