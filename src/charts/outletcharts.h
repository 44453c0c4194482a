// The outlet as Qt Charts: its rating curve (stage against discharge, each device of a
// multi-stage outlet and the total) and an event's outflow split by device.
#pragma once

#include "charts/hydrographs.h"
#include "charts/ratingseries.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QChart;
class QPainter;
class QRectF;

namespace velmora {

// A level the rating chart marks across the discharge axis: the permanent pool, the tailwater,
// an event's peak stage.
struct RatingLevel {
    std::string name;       // the legend's words: "Permanent pool"
    std::string objectName; // "permanentPool", "tailwater", "peak25"
    double stage = 0;       // ft
};

// Stage (ft, up) against discharge (cfs, across) over `range`: the total, and each device when
// the outlet has more than one, with a horizontal line at each level. The chart's objectName
// is "ratingChart", its axes "dischargeAxis" and "ratingStageAxis", its lines "ratingTotal",
// "ratingDevice1", ... and the levels' own names. `numbers` numbers the devices in the legend
// (the devices window's rows); from 1 in their order when empty.
std::unique_ptr<QChart> createRatingChart(const Outlet& outlet, StageRange range,
                                          const std::vector<RatingLevel>& levels,
                                          const std::vector<int>& numbers = {});

// The rating chart of a design check's outlet up past the highest peak of the events shown,
// with the permanent pool, the tailwater and each shown event's peak stage marked.
std::unique_ptr<QChart> createRatingChart(const DesignCheck& check, ChartEvents events);

// The outlet's rate of one event at Stage-2 (cfs) against hours, the total and each device of
// a multi-stage outlet: "deviceFlowChart", lines "outletTotal", "deviceRate1", ...
std::unique_ptr<QChart> createDeviceFlowChart(const DesignCheck& check, int returnPeriod);

// The rating chart of the check in `area` of the painter's device, as paintHydrographs draws
// its charts.
void paintRatingChart(QPainter& painter, const QRectF& area, const DesignCheck& check,
                      ChartEvents events, char decimalSeparator = '.');

} // namespace velmora
