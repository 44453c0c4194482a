#include "design/recovery.h"

#include "design/refinement.h"
#include "engine/basincalcs.h"
#include "engine/calculationerror.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velmora {

namespace {

constexpr double kMinutesPerHour = 60.0;                                      // min per h
constexpr double kRecoveryStepHours = kRecoveryStepMinutes / kMinutesPerHour; // h
constexpr std::size_t kMaxDrawdownPoints = 4000; // of the recovery, for the charts
constexpr int kHoursDecimals = 1;
constexpr int kSignificantDigits = 15;

// For a stage-discharge table: the last stage with no discharge below the first stage with one,
// in stage order (that stage itself when none lies below it).
std::optional<double> tableControl(const StageDischargeTable& table) {
    std::vector<std::pair<double, double>> pairs;
    for (std::size_t i = 0; i < table.stages.size() && i < table.discharges.size(); ++i)
        pairs.emplace_back(table.stages[i], table.discharges[i]);
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto firstFlowing =
        std::find_if(pairs.begin(), pairs.end(), [](const auto& p) { return p.second > 0.0; });
    if (firstFlowing == pairs.end())
        return std::nullopt;
    std::optional<double> control = firstFlowing->first;
    for (auto p = pairs.begin(); p != firstFlowing; ++p)
        if (p->second == 0.0)
            control = p->first;
    return control;
}

// The storage above the base at which a share of the peak is left: the first time at or after
// the peak that the storage falls to it, linear between the steps around it.
std::optional<double> timeToShare(const std::vector<double>& hours,
                                  const std::vector<double>& storage, std::size_t peak, double base,
                                  double share) {
    const double peakAbove = storage[peak] - base;
    if (!(peakAbove > 0.0))
        return 0.0;
    const double target = share * peakAbove;
    for (std::size_t i = peak; i < storage.size(); ++i) {
        const double above = storage[i] - base;
        if (above > target)
            continue;
        if (i == peak)
            return 0.0;
        const double before = storage[i - 1] - base;
        const double t = before == above ? 1.0 : (before - target) / (before - above);
        return hours[i - 1] + t * (hours[i] - hours[i - 1]) - hours[peak];
    }
    return std::nullopt;
}

// Keeps every n-th point of the recovery so a month of minutes charts quickly; the last stays.
std::vector<DrawdownPoint> thinned(std::vector<DrawdownPoint> points, std::size_t from) {
    const std::size_t recovery = points.size() - from;
    if (recovery <= kMaxDrawdownPoints)
        return points;
    const std::size_t every = (recovery + kMaxDrawdownPoints - 1) / kMaxDrawdownPoints;
    std::vector<DrawdownPoint> kept(points.begin(), points.begin() + static_cast<long>(from));
    for (std::size_t i = from; i < points.size(); i += every)
        kept.push_back(points[i]);
    if (kept.back().hours != points.back().hours)
        kept.push_back(points.back());
    return kept;
}

EventRecovery recoverEvent(std::span<const RoutingRow> storm, int event, const Storage& storage,
                           const Outlet& outlet, double permRate, double baseStorage,
                           double baseStage) {
    EventRecovery recovery;
    recovery.returnPeriod = event;
    recovery.baseStorage = baseStorage;
    recovery.baseStage = baseStage;
    std::vector<double> hours;
    std::vector<double> storages;
    double clock = 0.0;
    for (const RoutingRow& row : storm) {
        clock += row.deltaT;
        hours.push_back(clock);
        storages.push_back(row.cumVol);
        recovery.drawdown.push_back({clock, row.stage2});
    }
    recovery.stormHours = clock;
    const std::size_t peak =
        hours.empty() ? 0
                      : static_cast<std::size_t>(
                            std::max_element(storages.begin(), storages.end()) - storages.begin());
    const std::size_t stormPoints = recovery.drawdown.size();
    if (!storm.empty()) {
        recovery.peakStorage = storages[peak];
        recovery.peakHours = hours[peak];
        // On with no inflow until the pond is back within 1 % of its base, or 30 days pass.
        PondState pond{storm.back().cumVol, storm.back().stage2};
        const double fullyBack =
            baseStorage + kFullRecoveryShare * (recovery.peakStorage - baseStorage);
        const auto steps =
            static_cast<long>(std::llround(kRecoveryLimitHours / kRecoveryStepHours));
        for (long k = 0; k < steps && pond.volume > fullyBack; ++k) {
            const RoutingRow row = routeStep(
                pond, RoutingStep{kRecoveryStepHours, 0.0, false, event, static_cast<int>(k)},
                storage, outlet, permRate);
            // Nothing leaves a pond whose outlet stands dry and whose bottom holds: it stays as
            // it is for the rest of the month, which the drawdown shows as one step.
            if (!(row.outflowVol > 0.0)) {
                clock += kRecoveryLimitHours - k * kRecoveryStepHours;
                hours.push_back(clock);
                storages.push_back(row.cumVol);
                recovery.drawdown.push_back({clock, row.stage2});
                break;
            }
            clock += kRecoveryStepHours;
            hours.push_back(clock);
            storages.push_back(row.cumVol);
            recovery.drawdown.push_back({clock, row.stage2});
        }
        recovery.halfHours = timeToShare(hours, storages, peak, baseStorage, kHalfRecoveryShare);
        recovery.fullHours = timeToShare(hours, storages, peak, baseStorage, kFullRecoveryShare);
    }
    recovery.drawdown = thinned(std::move(recovery.drawdown), stormPoints);
    return recovery;
}

} // namespace

std::optional<double> lowestControlElevation(const ResultsRun& run) {
    if (const std::optional<OutletControl> control = lowestControl(outletOf(run)))
        return control->elevation;
    return tableControl(run.stageDischarge);
}

std::array<EventRecovery, kReturnPeriodCount> recoveryOf(const ResultsRun& run) {
    const RefinedRun minutes = refinedRun(run, kRecoveryStepMinutes);
    const Storage storage = storageFor(run.inputs);
    const Outlet outlet = outletOf(run);
    const double pool = storage.permanentPool();
    const double control = lowestControlElevation(run).value_or(pool);
    const double baseStage = std::max(control, pool);
    const double baseStorage = control > pool ? storage.volumeAt(control) : 0.0;

    std::array<EventRecovery, kReturnPeriodCount> events;
    try {
        for (int p = 0; p < kReturnPeriodCount; ++p)
            events[static_cast<std::size_t>(p)] =
                recoverEvent(minutes.run.routing.event(p), p, storage, outlet, run.inputs.permRate,
                             baseStorage, baseStage);
    } catch (const CalculationError& error) {
        throw RunError(std::string("Recovery: ") + error.what(), error.control());
    }
    return events;
}

EventCriteria checkCriteria(const DesignCriteria& criteria, const EventRecovery& recovery,
                            double peakStage) {
    EventCriteria met;
    met.returnPeriod = recovery.returnPeriod;
    if (criteria.recoveryHours) {
        const std::optional<double>& hours =
            criteria.recoveryOf == RecoveryShare::Half ? recovery.halfHours : recovery.fullHours;
        met.recoveryMet = hours.has_value() && *hours <= *criteria.recoveryHours;
    }
    if (criteria.topOfBank)
        met.freeboardMet = peakStage <= *criteria.topOfBank - criteria.freeboard.value_or(0.0);
    return met;
}

std::string recoveryText(const EventRecovery& recovery, const FormatSettings& settings) {
    const auto hours = [&settings](double value) {
        return FloatToStrF(value, ffFixed, kSignificantDigits, kHoursDecimals, settings) + " h";
    };
    if (!recovery.halfHours)
        return "does not recover within 30 days";
    std::string text = "recovers half in " + hours(*recovery.halfHours);
    if (!recovery.fullHours)
        return text + ", not fully within 30 days";
    return text + ", fully in " + hours(*recovery.fullHours);
}

} // namespace velmora
