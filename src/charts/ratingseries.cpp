#include "charts/ratingseries.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

namespace velmora {

namespace {

constexpr double kInchesPerFootHere = 12.0; // in per ft
constexpr double kLeastHeadShown = 0.5;     // ft shown above the highest control or stage
constexpr double kHeadShare = 0.1;          // of the controls' span, shown above the highest
constexpr double kMarginShare = 0.03;       // of the range, below and above

// The elevations at which a device's discharge changes its law: its crest or invert, and an
// orifice's crown.
std::vector<double> breaksOf(const OutletDevice& device) {
    return std::visit(
        [](const auto& kind) -> std::vector<double> {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, CircularOrificeDevice>)
                return {kind.invertElev,
                        kind.invertElev + kind.diameterInches / kInchesPerFootHere};
            else if constexpr (std::is_same_v<Kind, RectangularOrificeDevice>)
                return {kind.invertElev, kind.invertElev + kind.heightInches / kInchesPerFootHere};
            else if constexpr (requires { kind.crestElev; })
                return {kind.crestElev};
            else if constexpr (requires { kind.invertElev; })
                return {kind.invertElev};
            else
                return {};
        },
        device);
}

} // namespace

RatingCurve ratingCurve(const Outlet& outlet, StageRange range, int points) {
    RatingCurve curve;
    const int count = std::max(points, 2);
    for (int i = 0; i < count; ++i)
        curve.stages.push_back(range.low + (range.high - range.low) * i / (count - 1));
    for (const OutletDevice& device : outlet.devices())
        for (double stage : breaksOf(device))
            if (stage > range.low && stage < range.high && std::isfinite(stage))
                curve.stages.push_back(stage);
    std::sort(curve.stages.begin(), curve.stages.end());
    curve.stages.erase(std::unique(curve.stages.begin(), curve.stages.end()), curve.stages.end());
    curve.deviceFlows.resize(outlet.devices().size());
    for (double stage : curve.stages) {
        const std::vector<double> flows = deviceFlowsAt(outlet, stage);
        for (std::size_t d = 0; d < flows.size(); ++d)
            curve.deviceFlows[d].push_back(flows[d]);
        curve.total.push_back(outlet.flowAt(stage));
    }
    return curve;
}

StageRange ratingRange(const Outlet& outlet, double permanentPool,
                       std::optional<double> highestStage) {
    double lowest = permanentPool;
    double highest = permanentPool;
    bool any = false;
    for (const OutletDevice& device : outlet.devices()) {
        for (double stage : breaksOf(device)) {
            if (!std::isfinite(stage))
                continue;
            lowest = any ? std::min(lowest, stage) : std::min(permanentPool, stage);
            highest = any ? std::max(highest, stage) : stage;
            any = true;
        }
    }
    const double controls = highest - std::min(lowest, highest);
    if (highestStage && std::isfinite(*highestStage))
        highest = std::max(highest, *highestStage);
    const double top = highest + std::max(kLeastHeadShown, kHeadShare * controls);
    const double bottom = std::min(lowest, permanentPool);
    const double margin = (top - bottom) * kMarginShare;
    return {bottom - margin, top + margin};
}

} // namespace velmora
