#include "design/warnings.h"

#include "engine/basincalcs.h"
#include "engine/storage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velmora {

namespace {

constexpr double kMinutesPerHour = 60.0; // min per h

struct Numbers {
    const FormatSettings& settings;

    std::string general(double value) const { return FloatToStr(value, settings); }
    std::string fixed(double value, int digits) const {
        return FloatToStrF(value, ffFixed, 15, digits, settings);
    }
};

std::string eventName(int returnPeriod) {
    return std::to_string(kReturnPeriodYears[static_cast<std::size_t>(returnPeriod)]) + "-year";
}

std::string rowName(int row) {
    return "rainfall row " + std::to_string(row + 1);
}

// A routed step as the user finds it in the output: "row 13 (24 hr)", or for sub-steps
// "sub-step 1381 of row 13 (23.017 hr)".
std::string stepName(const RoutedSteps& steps, int step, const Numbers& n) {
    const RoutingRow& row = steps.run.routing.event(rp5Year)[static_cast<std::size_t>(step)];
    if (!steps.subSteps)
        return "row " + std::to_string(step + 1) + " (" + n.general(row.duration) + " hr)";
    const int source = steps.sourceRows[static_cast<std::size_t>(step)];
    return "sub-step " + std::to_string(step + 1) + " of row " + std::to_string(source + 1) + " (" +
           n.fixed(row.duration, 3) + " hr)";
}

std::optional<int> sourceRowOf(const RoutedSteps& steps, int step) {
    const auto index = static_cast<std::size_t>(step);
    if (index < steps.sourceRows.size())
        return steps.sourceRows[index];
    return step;
}

void addDurationOrder(std::span<const RoutingRow> rows, const Numbers& n,
                      std::vector<DesignWarning>& warnings) {
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (rows[k].deltaT > 0.0)
            continue;
        const int row = static_cast<int>(k);
        const std::string previous =
            k == 0 ? "the storm's start at 0 hr"
                   : "row " + std::to_string(k) + "'s " + n.general(rows[k - 1].duration) + " hr";
        const std::string what = rows[k].deltaT == 0.0 ? " repeats " : " comes before ";
        warnings.push_back({WarningCode::DurationOrder,
                            rowName(row) + ": duration " + n.general(rows[k].duration) + " hr" +
                                what + previous + ", a step of " +
                                n.fixed(rows[k].deltaT * kMinutesPerHour, 1) + " min",
                            row, false});
    }
}

void addDepthDecrease(const RoutingTable& table, const Numbers& n,
                      std::vector<DesignWarning>& warnings) {
    for (int k = 0; k < table.rowCount; ++k) {
        std::string falls;
        for (int p = 0; p < kReturnPeriodCount; ++p) {
            const double deltaR = table.event(p)[static_cast<std::size_t>(k)].deltaR;
            if (!(deltaR < 0.0))
                continue;
            falls += (falls.empty() ? "" : ", ") + eventName(p) + " by " +
                     n.fixed(-deltaR * kInchesPerFoot, 3) + " in";
        }
        if (!falls.empty())
            warnings.push_back({WarningCode::DepthDecrease,
                                rowName(k) + ": the cumulative depth falls (" + falls +
                                    "), so the step's rain is negative",
                                k, false});
    }
}

// In a row whose depths do not rise with the return period, the first event with less rain than
// a shorter one, and the shorter event with the most rain.
struct DepthOrderBreak {
    int longer = 0;
    int shorter = 0;
};

std::optional<DepthOrderBreak> depthOrderBreak(const RainfallTable& table, int row) {
    const auto k = static_cast<std::size_t>(row);
    for (int p = 1; p < kReturnPeriodCount; ++p) {
        int wettest = 0;
        for (int q = 1; q < p; ++q) {
            if (table.depths[static_cast<std::size_t>(q)][k] >
                table.depths[static_cast<std::size_t>(wettest)][k])
                wettest = q;
        }
        if (table.depths[static_cast<std::size_t>(p)][k] <
            table.depths[static_cast<std::size_t>(wettest)][k])
            return DepthOrderBreak{p, wettest};
    }
    return std::nullopt;
}

// A rarer storm should bring at least as much rain in the same time; where it brings less, the
// columns are likely swapped or mistyped. One warning names the first such row.
void addDepthOrderAcrossEvents(const RainfallTable& table, const Numbers& n,
                               std::vector<DesignWarning>& warnings) {
    std::optional<int> firstRow;
    DepthOrderBreak first;
    int rows = 0;
    for (int k = 0; k < table.rowCount; ++k) {
        const std::optional<DepthOrderBreak> found = depthOrderBreak(table, k);
        if (!found)
            continue;
        ++rows;
        if (!firstRow) {
            firstRow = k;
            first = *found;
        }
    }
    if (!firstRow)
        return;
    const auto depth = [&](int event) {
        return n.general(
            table.depths[static_cast<std::size_t>(event)][static_cast<std::size_t>(*firstRow)]);
    };
    std::string message = rowName(*firstRow) + ": the " + eventName(first.longer) + " depth (" +
                          depth(first.longer) + " in) is less than the " +
                          eventName(first.shorter) + " depth (" + depth(first.shorter) +
                          " in), so the rarer storm brings less rain";
    if (rows > 1)
        message += "; " + std::to_string(rows) + " rows in all give a rarer storm less rain";
    warnings.push_back({WarningCode::DepthOrderAcrossEvents, message, *firstRow, false});
}

// "outlet device 2 (riser crest at 26 ft)": a device of a multi-stage outlet as a warning
// names it.
std::string deviceName(std::size_t index, const OutletControl& control, const Numbers& n) {
    return "outlet device " + std::to_string(index + 1) + " (" + std::string(control.name) +
           " at " + n.general(control.elevation) + " ft)";
}

// Each device of a multi-stage outlet below the permanent pool flows even when the pond stores
// nothing; each whose control lies above the top of the storage the pond describes can only
// flow where the pond rises beyond what the user gave.
void addDevicePlacing(const ResultsRun& run, const Outlet& outlet, const Numbers& n,
                      std::vector<DesignWarning>& warnings) {
    const double permPoolElev = run.inputs.permPoolElev;
    const std::optional<double> top = storageFor(run.inputs).top();
    for (std::size_t i = 0; i < outlet.devices().size(); ++i) {
        const std::optional<OutletControl> control =
            lowestControl(Outlet(std::vector<OutletDevice>{outlet.devices()[i]}));
        if (!control)
            continue;
        const int device = static_cast<int>(i);
        if (control->elevation < permPoolElev)
            warnings.push_back({.code = WarningCode::DeviceBelowPool,
                                .message = deviceName(i, *control, n) +
                                           " lies below the permanent pool (" +
                                           n.general(permPoolElev) +
                                           " ft): it flows even when the pond stores nothing",
                                .device = device});
        if (top && control->elevation > *top)
            warnings.push_back({.code = WarningCode::DeviceAboveStorage,
                                .message = deviceName(i, *control, n) +
                                           " lies above the top of the pond's storage (" +
                                           n.general(*top) +
                                           " ft): it flows only where the pond rises above what "
                                           "its storage describes",
                                .device = device});
    }
}

void addControlBelowPool(const ResultsRun& run, const Numbers& n,
                         std::vector<DesignWarning>& warnings) {
    const Outlet outlet = outletOf(run);
    if (isMultiStage(outlet))
        return addDevicePlacing(run, outlet, n, warnings);
    const std::optional<OutletControl> control = lowestControl(outlet);
    const double permPoolElev = run.inputs.permPoolElev;
    if (!control || !(control->elevation < permPoolElev))
        return;
    warnings.push_back({WarningCode::ControlBelowPool,
                        "the " + std::string(control->name) + " (" + n.general(control->elevation) +
                            " ft) lies below the permanent pool (" + n.general(permPoolElev) +
                            " ft): the outlet flows even when the pond stores nothing",
                        std::nullopt, true});
}

// The first step holding the event's largest Stage-2, when it is the last step and the pond
// rose above its permanent pool.
bool peaksOnLastStep(std::span<const RoutingRow> rows, double permPoolElev) {
    if (rows.empty())
        return false;
    std::size_t peak = 0;
    for (std::size_t k = 1; k < rows.size(); ++k) {
        if (rows[k].stage2 > rows[peak].stage2)
            peak = k;
    }
    return peak + 1 == rows.size() && rows[peak].stage2 > permPoolElev;
}

// Above the table's highest stage no segment brackets the stage and the outlet discharges
// nothing, so an event that rises there routes its peak with the outlet shut: its outflow is
// understated and its stage overstated, whatever the verdict says.
void addAboveStageTable(const RoutedSteps& steps, std::span<const RoutingRow> rows,
                        std::optional<double> top, const std::string& event, const Numbers& n,
                        std::vector<DesignWarning>& warnings) {
    if (!top)
        return;
    std::optional<int> first;
    double highest = *top;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const double stage = rows[k].stage2;
        if (!(stage > *top))
            continue;
        if (!first)
            first = static_cast<int>(k);
        highest = std::max(highest, stage);
    }
    if (!first)
        return;
    warnings.push_back({WarningCode::AboveStageTable,
                        event + "the stage rises to " + n.fixed(highest, 2) +
                            " ft, above the stage-discharge table's highest stage (" +
                            n.general(*top) + " ft), first " + stepName(steps, *first, n) +
                            ": the table gives no discharge there, so the outflow is "
                            "understated; extend the table",
                        sourceRowOf(steps, *first), false});
}

// Above its table's last row the pond rises with vertical walls, which a real pond's banks
// seldom are: the stage there is the table's guess.
void addAboveStorageTable(std::optional<double> top, std::span<const RoutingRow> rows,
                          int returnPeriod, const Numbers& n,
                          std::vector<DesignWarning>& warnings) {
    if (!top)
        return;
    const bool above = std::any_of(rows.begin(), rows.end(),
                                   [&](const RoutingRow& row) { return row.stage2 > *top; });
    if (above)
        warnings.push_back({.code = WarningCode::AboveStorageTable,
                            .message = "the pond rises above its storage table's top (" +
                                       n.fixed(*top, 2) + " ft) in the " +
                                       eventName(returnPeriod) + " event; extend the table",
                            .atStorageTop = true});
}

// The top of the run's storage table, when it has one.
std::optional<double> storageTop(const ResultsRun& run) {
    if (!usesStorageTable(run.inputs.storage.type))
        return std::nullopt;
    return storageFor(run.inputs).top();
}

} // namespace

const char* warningCodeName(WarningCode code) {
    switch (code) {
    case WarningCode::DurationOrder:
        return "duration-order";
    case WarningCode::DepthDecrease:
        return "depth-decrease";
    case WarningCode::DepthOrderAcrossEvents:
        return "depth-order-across-events";
    case WarningCode::ControlBelowPool:
        return "control-below-pool";
    case WarningCode::PeakOnLastRow:
        return "peak-on-last-row";
    case WarningCode::StorageClamped:
        return "storage-clamped";
    case WarningCode::ContinuityError:
        return "continuity-error";
    case WarningCode::AboveStageTable:
        return "stage-above-table";
    case WarningCode::AboveStorageTable:
        return "stage-above-storage";
    case WarningCode::DeviceBelowPool:
        return "device-below-pool";
    case WarningCode::DeviceAboveStorage:
        return "device-above-storage";
    }
    return "unknown";
}

std::vector<DesignWarning> inputWarnings(const ResultsRun& tableRun,
                                         const FormatSettings& settings) {
    const Numbers n{settings};
    std::vector<DesignWarning> warnings;
    addDurationOrder(tableRun.routing.event(rp5Year), n, warnings);
    addDepthDecrease(tableRun.routing, n, warnings);
    addDepthOrderAcrossEvents(tableRun.rainfall, n, warnings);
    addControlBelowPool(tableRun, n, warnings);
    return warnings;
}

std::vector<DesignWarning> eventWarnings(const RoutedSteps& steps,
                                         std::span<const MassBalance> balances,
                                         const FormatSettings& settings) {
    const Numbers n{settings};
    // Above the highest stage of the outlet's stage-discharge pairs, when it has any.
    const std::optional<double> tableTop = highestRatedStage(outletOf(steps.run));
    const std::optional<double> storageTableTop = storageTop(steps.run);
    std::vector<DesignWarning> warnings;
    for (const MassBalance& balance : balances) {
        const int p = balance.returnPeriod;
        const std::span<const RoutingRow> rows = steps.run.routing.event(p);
        const std::string event = eventName(p) + " event: ";
        if (peaksOnLastStep(rows, steps.run.inputs.permPoolElev)) {
            const int last = static_cast<int>(rows.size()) - 1;
            warnings.push_back({WarningCode::PeakOnLastRow,
                                event + "the peak stage (" + n.fixed(rows.back().stage2, 2) +
                                    " ft) is reached on the last step, " +
                                    stepName(steps, last, n) +
                                    ": the storm may be too short to show the true peak",
                                sourceRowOf(steps, last), false});
        }
        if (balance.firstClampedRow) {
            const int first = *balance.firstClampedRow;
            const std::string count =
                balance.clampedStepCount == 1
                    ? "1 step removes"
                    : std::to_string(balance.clampedStepCount) + " steps remove";
            warnings.push_back({WarningCode::StorageClamped,
                                event + count + " more water than the pond holds, first " +
                                    stepName(steps, first, n) +
                                    "; the storage is held at 0 and the " +
                                    n.fixed(balance.clampedVolume, 4) +
                                    " ac-ft removed beyond it is the continuity error",
                                sourceRowOf(steps, first), false});
        }
        if (balance.continuityErrorPercent &&
            std::fabs(*balance.continuityErrorPercent) > kContinuityWarningPercent)
            warnings.push_back(
                {WarningCode::ContinuityError,
                 event + "the continuity error is " + n.fixed(*balance.continuityErrorPercent, 2) +
                     " % of the inflow (" + n.fixed(balance.continuityError, 4) + " ac-ft)",
                 std::nullopt, false});
        addAboveStageTable(steps, rows, tableTop, event, n, warnings);
        addAboveStorageTable(storageTableTop, rows, p, n, warnings);
    }
    return warnings;
}

} // namespace velmora
