#include "engine/outletdevices.h"

#include "engine/dischrate.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

constexpr double kInches = 12.0; // in per ft
constexpr double kDegreesPerHalfTurn = 180.0;
constexpr double kHalf = 0.5;

double feet(double inches) {
    return inches / kInches;
}

// x^1.5 and x^2.5 (x >= 0) through a square root, a fraction of pow's cost in a routing that
// asks every device twice a step. The rectangular weir keeps pow: it gives the first method's
// weir to the last bit.
double threeHalves(double x) {
    return x * std::sqrt(x);
}

double fiveHalves(double x) {
    return x * x * std::sqrt(x);
}

// Whether the tailwater stands at or above the stage: no device flows back into the pond.
bool backedUp(const std::optional<double>& tailwater, double stage) {
    return tailwater && *tailwater >= stage;
}

// The free weir discharge `free` over a crest at `crestElev`, drowned by the tailwater.
double drowned(double free, double stage, double crestElev, const std::optional<double>& tailwater,
               double exponent) {
    if (!tailwater)
        return free;
    return free * villemonteFactor(stage - crestElev, *tailwater - crestElev, exponent);
}

// An orifice of `area` (ft2) and `height` (ft, the diameter or the rectangle's height) with its
// invert at `invertElev`: full above the crown on the head over the higher of its centre and
// the tailwater, a weir over the invert below it.
double orificeFlow(double stage, double invertElev, double height, double area, double orifCoef,
                   const std::optional<double>& tailwater) {
    const double depth = stage - invertElev;
    if (depth <= 0.0 || height <= 0.0 || backedUp(tailwater, stage))
        return 0.0;
    if (depth >= height) {
        const double centre = invertElev + kHalf * height;
        const double outletLevel = tailwater ? std::max(centre, *tailwater) : centre;
        return orifCoef * area * std::sqrt(kTwiceGravity * (stage - outletLevel));
    }
    const double fullAtCrown = orifCoef * area * std::sqrt(kTwiceGravity * kHalf * height);
    const double free = fullAtCrown * threeHalves(depth / height);
    return drowned(free, stage, invertElev, tailwater, kWeirExponent);
}

} // namespace

double villemonteFactor(double pondHead, double tailwaterHead, double exponent) {
    if (tailwaterHead <= 0.0)
        return 1.0;
    if (tailwaterHead >= pondHead)
        return 0.0;
    return std::pow(1.0 - std::pow(tailwaterHead / pondHead, exponent), kVillemonteExponent);
}

double flowAt(const RectangularWeirDevice& weir, double stage) {
    const double head = stage - weir.crestElev;
    if (head <= 0.0 || backedUp(weir.tailwater, stage))
        return 0.0;
    // The first method's weir arithmetic, with the effective length held at 0 or more.
    const double effectiveLength =
        feet(weir.lengthInches) - kEndContractionFactor * weir.endContractions * head;
    if (effectiveLength <= 0.0)
        return 0.0;
    const double free = weir.weirCoef * effectiveLength * std::pow(head, kWeirExponent);
    return drowned(free, stage, weir.crestElev, weir.tailwater, kWeirExponent);
}

double flowAt(const VNotchWeirDevice& weir, double stage) {
    const double head = stage - weir.crestElev;
    if (head <= 0.0 || backedUp(weir.tailwater, stage))
        return 0.0;
    const double halfAngle = kHalf * weir.angleDegrees * kPi / kDegreesPerHalfTurn;
    const double free = weir.weirCoef * std::tan(halfAngle) * fiveHalves(head);
    return drowned(free, stage, weir.crestElev, weir.tailwater, kVNotchExponent);
}

double flowAt(const BroadCrestedWeirDevice& weir, double stage) {
    const double head = stage - weir.crestElev;
    if (head <= 0.0 || weir.lengthInches <= 0.0 || backedUp(weir.tailwater, stage))
        return 0.0;
    const double free = weir.weirCoef * feet(weir.lengthInches) * threeHalves(head);
    return drowned(free, stage, weir.crestElev, weir.tailwater, kWeirExponent);
}

double flowAt(const CircularOrificeDevice& orifice, double stage) {
    const double diameter = feet(orifice.diameterInches);
    const double area = kPi * diameter * diameter * kCircleAreaFactor;
    return orificeFlow(stage, orifice.invertElev, diameter, area, orifice.orifCoef,
                       orifice.tailwater);
}

double flowAt(const RectangularOrificeDevice& orifice, double stage) {
    const double width = feet(orifice.widthInches);
    const double height = feet(orifice.heightInches);
    if (width <= 0.0)
        return 0.0;
    return orificeFlow(stage, orifice.invertElev, height, width * height, orifice.orifCoef,
                       orifice.tailwater);
}

double flowAt(const CircularRiserDevice& riser, double stage) {
    const double head = stage - riser.crestElev;
    const double diameter = feet(riser.diameterInches);
    if (head <= 0.0 || diameter <= 0.0 || backedUp(riser.tailwater, stage))
        return 0.0;
    const double overTheRim = riser.weirCoef * kPi * diameter * threeHalves(head);
    const double throughTheMouth = riser.orifCoef * kPi * diameter * diameter * kCircleAreaFactor *
                                   std::sqrt(kTwiceGravity * head);
    return std::min(overTheRim, throughTheMouth);
}

double flowAt(const MultiStageDevice& device, double stage) {
    return std::visit([stage](const auto& kind) { return flowAt(kind, stage); }, device);
}

MultiStageDevice withTailwater(MultiStageDevice device, std::optional<double> tailwater) {
    std::visit([&](auto& kind) { kind.tailwater = tailwater; }, device);
    return device;
}

double controlElevationOf(const MultiStageDevice& device) {
    return std::visit(
        [](const auto& kind) {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, CircularOrificeDevice> ||
                          std::is_same_v<Kind, RectangularOrificeDevice>)
                return kind.invertElev;
            else
                return kind.crestElev;
        },
        device);
}

double* openingOf(MultiStageDevice& device) {
    return std::visit(
        [](auto& kind) -> double* {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, RectangularWeirDevice> ||
                          std::is_same_v<Kind, BroadCrestedWeirDevice>)
                return &kind.lengthInches;
            else if constexpr (std::is_same_v<Kind, CircularOrificeDevice> ||
                               std::is_same_v<Kind, CircularRiserDevice>)
                return &kind.diameterInches;
            else if constexpr (std::is_same_v<Kind, RectangularOrificeDevice>)
                return &kind.widthInches;
            else
                return nullptr;
        },
        device);
}

std::optional<double> openingOf(const MultiStageDevice& device) {
    MultiStageDevice copy = device;
    const double* opening = openingOf(copy);
    return opening ? std::optional<double>(*opening) : std::nullopt;
}

} // namespace velmora
