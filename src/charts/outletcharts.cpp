#include "charts/outletcharts.h"

#include "charts/chartparts.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLegendMarker>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>

namespace velmora {

namespace {

using namespace chartparts;

constexpr double kLayoutDotsPerInch = 96.0; // chart layout units per inch of the drawing
constexpr double kTotalPenWidth = 2.5;      // layout units
constexpr double kDevicePenWidth = 1.5;
constexpr double kLevelPenWidth = 1.2;
constexpr double kFlatRateTop = 1.0; // cfs shown when the outlet discharges nothing
constexpr int kRatingPoints = 400;   // stages of the curve, besides each device's breaks

const QColor kTotalColour(Qt::black);
const QColor kPoolColour(0x70, 0x70, 0x70);      // grey, as on the stage chart
const QColor kTailwaterColour(0x00, 0x80, 0x80); // teal
const QColor kPeakColour(0xcc, 0x00, 0x00);      // red
// The devices, one colour each, distinct in grey levels too.
const std::array<QColor, 6> kDeviceColours{QColor(0x1f, 0x5f, 0xbf), QColor(0xe0, 0x7b, 0x00),
                                           QColor(0x2c, 0x8c, 0x2c), QColor(0x8c, 0x51, 0x0a),
                                           QColor(0x80, 0x40, 0xa0), QColor(0xb0, 0x30, 0x60)};
const QList<qreal> kDeviceDashes{5, 2};
const QList<qreal> kLevelDashes{2, 2};

QColor deviceColour(std::size_t device) {
    return kDeviceColours[device % kDeviceColours.size()];
}

QString qstr(const std::string& text) {
    return QString::fromStdString(text);
}

// The stages and one discharge series as chart points: x the discharge, y the stage.
std::vector<ChartPoint> rating(const std::vector<double>& stages,
                               const std::vector<double>& flows) {
    std::vector<ChartPoint> points;
    points.reserve(stages.size());
    for (std::size_t i = 0; i < stages.size(); ++i)
        points.push_back({flows[i], stages[i]});
    return points;
}

double highestPeak(const DesignCheck& check, ChartEvents events) {
    double highest = check.routed.inputs.permPoolElev;
    for (const EventCheck& event : check.events)
        if (!events.event || *events.event == event.returnPeriod)
            highest = std::max(highest, event.peakStage);
    return highest;
}

} // namespace

std::unique_ptr<QChart> createRatingChart(const Outlet& outlet, StageRange range,
                                          const std::vector<RatingLevel>& levels,
                                          const std::vector<int>& numbers) {
    const RatingCurve curve = ratingCurve(outlet, range, kRatingPoints);
    double top = 0.0;
    for (double flow : curve.total)
        top = std::max(top, flow);
    if (!(top > 0.0) || !std::isfinite(top))
        top = kFlatRateTop;

    std::unique_ptr<QChart> chart =
        emptyChart(QStringLiteral("ratingChart"), QStringLiteral("Outlet rating curve"),
                   ChartEvents::one(rp5Year));
    QValueAxis* discharge = valueAxis(QStringLiteral("dischargeAxis"),
                                      QStringLiteral("Discharge (cfs)"), 0, top, decimalStep(top));
    QValueAxis* stage = valueAxis(QStringLiteral("ratingStageAxis"), QStringLiteral("Stage (ft)"),
                                  range.low, range.high, decimalStep(range.high - range.low));
    chart->addAxis(discharge, Qt::AlignBottom);
    chart->addAxis(stage, Qt::AlignLeft);

    const auto devices = outlet.devices();
    if (devices.size() > 1) {
        for (std::size_t d = 0; d < devices.size(); ++d)
            addLine(*chart, rating(curve.stages, curve.deviceFlows[d]),
                    qstr(deviceLabel(devices[d],
                                     d < numbers.size() ? numbers[d] : static_cast<int>(d) + 1)),
                    QStringLiteral("ratingDevice%1").arg(d + 1),
                    linePen(deviceColour(d), kDevicePenWidth, kDeviceDashes), discharge, stage);
    }
    addLine(*chart, rating(curve.stages, curve.total), QStringLiteral("Total"),
            QStringLiteral("ratingTotal"), linePen(kTotalColour, kTotalPenWidth, {}), discharge,
            stage);
    bool peakInLegend = false;
    for (const RatingLevel& level : levels) {
        const bool peak = level.objectName != "permanentPool" && level.objectName != "tailwater";
        const QColor colour = level.objectName == "permanentPool" ? kPoolColour
                              : level.objectName == "tailwater"   ? kTailwaterColour
                                                                  : kPeakColour;
        addLine(*chart, {{0.0, level.stage}, {discharge->max(), level.stage}}, qstr(level.name),
                qstr(level.objectName),
                linePen(colour, kLevelPenWidth,
                        level.objectName == "permanentPool" ? QList<qreal>{} : kLevelDashes),
                discharge, stage);
        // The peaks share one look: the legend names the first for all of them.
        if (peak && peakInLegend)
            for (QLegendMarker* marker : chart->legend()->markers(chart->series().constLast()))
                marker->setVisible(false);
        peakInLegend = peakInLegend || peak;
    }
    return chart;
}

std::unique_ptr<QChart> createRatingChart(const DesignCheck& check, ChartEvents events) {
    const Outlet outlet = outletOf(check.routed);
    const double pool = check.routed.inputs.permPoolElev;
    std::vector<RatingLevel> levels{{"Permanent pool", "permanentPool", pool}};
    if (const std::optional<double> tailwater = tailwaterOf(outlet))
        levels.push_back({"Tailwater", "tailwater", *tailwater});
    for (const EventCheck& event : check.events) {
        if (events.event && *events.event != event.returnPeriod)
            continue;
        const int years = kReturnPeriodYears[static_cast<std::size_t>(event.returnPeriod)];
        levels.push_back({events.event ? "Peak, " + std::to_string(years) + "-year"
                                       : std::string("Peaks of the events"),
                          "peak" + std::to_string(years), event.peakStage});
    }
    return createRatingChart(outlet, ratingRange(outlet, pool, highestPeak(check, events)), levels);
}

std::unique_ptr<QChart> createDeviceFlowChart(const DesignCheck& check, int returnPeriod) {
    const ResultsRun& run = check.routed;
    const std::vector<ChartPoint> total = outletRateSeries(run, returnPeriod);
    const std::vector<std::vector<ChartPoint>> devices = deviceRateSeries(run, returnPeriod);
    double top = 0.0;
    for (const ChartPoint& point : total)
        top = std::max(top, point.value);
    if (!(top > 0.0) || !std::isfinite(top))
        top = kFlatRateTop;

    std::unique_ptr<QChart> chart = emptyChart(
        QStringLiteral("deviceFlowChart"),
        QStringLiteral("Outflow by device, ") + eventName(returnPeriod) + QStringLiteral(" event"),
        ChartEvents::one(returnPeriod));
    QValueAxis* time = timeAxis(stormEnd(run));
    QValueAxis* rate = valueAxis(QStringLiteral("rateAxis"), QStringLiteral("Rate (cfs)"), 0, top,
                                 decimalStep(top));
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(rate, Qt::AlignLeft);
    // The total beneath, so each device's line shows where it makes up the whole.
    addLine(*chart, total, QStringLiteral("Outlet, total"), QStringLiteral("outletTotal"),
            linePen(kTotalColour, kTotalPenWidth, {}), time, rate);
    const Outlet outlet = outletOf(run);
    for (std::size_t d = 0; d < devices.size(); ++d)
        addLine(*chart, devices[d], qstr(deviceLabel(outlet.devices()[d], static_cast<int>(d) + 1)),
                QStringLiteral("deviceRate%1").arg(d + 1),
                linePen(deviceColour(d), kDevicePenWidth, {}), time, rate);
    return chart;
}

void paintRatingChart(QPainter& painter, const QRectF& area, const DesignCheck& check,
                      ChartEvents events, char decimalSeparator) {
    std::vector<std::unique_ptr<QChart>> charts;
    charts.push_back(createRatingChart(check, events));
    useDecimalSeparator(*charts.front(), decimalSeparator);
    paintSideBySide(painter, area, std::move(charts));
}

} // namespace velmora
