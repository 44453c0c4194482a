// The parts every chart of the program is built from, so each chart looks like the others:
// fonts, pens, an empty chart with its legend, value axes with round ticks, and lines. Private
// to the charts library.
#pragma once

#include "charts/chartseries.h"
#include "charts/hydrographs.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPen>
#include <QString>

#include <memory>
#include <vector>

class QChart;
class QPainter;
class QRectF;
class QValueAxis;

namespace velmora::chartparts {

// A pen of `width` layout units, solid or of `dashes` (in pen widths).
QPen linePen(const QColor& colour, double width, const QList<qreal>& dashes);

// The charts' font at `pixels` layout units.
QFont pixelFont(int pixels, bool bold);

// "25-year".
QString eventName(int returnPeriod);

// A white chart with its title; the legend below the plot for one event, beside it for five.
std::unique_ptr<QChart> emptyChart(const QString& objectName, const QString& title,
                                   ChartEvents events);

// A round step that cuts `span` into at most eight intervals.
double decimalStep(double span);

// An axis from the tick at or below `low` to the tick at or above `high`, ticks `step` apart.
QValueAxis* valueAxis(const QString& objectName, const QString& title, double low, double high,
                      double step);

// Hours from 0 to the storm's end, ticks at steps that read as hours.
QValueAxis* timeAxis(double endHours);

// The storm's end in hours: its last step's end, the same for every event.
double stormEnd(const ResultsRun& run);

// Adds a line of `points` (hours as x) to the chart on its two axes.
void addLine(QChart& chart, const std::vector<ChartPoint>& points, const QString& name,
             const QString& objectName, const QPen& pen, QValueAxis* x, QValueAxis* y);

// Paints the charts side by side, of equal widths, into `area`, laid out in chart units so
// their text keeps its size on screen and on paper.
void paintSideBySide(QPainter& painter, const QRectF& area,
                     std::vector<std::unique_ptr<QChart>> charts);

} // namespace velmora::chartparts
