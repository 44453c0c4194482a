#include "engine/storage.h"

#include "engine/calculationerror.h"

#include <string>

namespace velmora {

namespace {

double stageAt(const PrismStorage& prism, double volume) {
    return volume / prism.area + prism.permPoolElev;
}

double volumeAt(const PrismStorage& prism, double stage) {
    return (stage - prism.permPoolElev) * prism.area;
}

double areaAt(const PrismStorage& prism, double /*stage*/) {
    return prism.area;
}

double stageWithInflow(const PrismStorage& prism, double stage, double /*volume*/, double inflow) {
    return stage + inflow / prism.area;
}

// Every stage divides by the pond's area; the first division is Stage-1 of the first step.
void requireRoutable(const PrismStorage& prism, double firstInflow) {
    if (prism.area != 0.0)
        return;
    const std::string step = stepName("Stage-1", 0, 0);
    if (firstInflow == 0.0)
        throw CalculationError(step + ": invalid operation 0/0 (pond area and inflow volume "
                                      "are 0)",
                               "EditPSA");
    throw CalculationError(step + ": division by zero (pond area is 0)", "EditPSA");
}

std::optional<double> topElevation(const PrismStorage& /*prism*/) {
    return std::nullopt;
}

} // namespace

double Storage::permanentPool() const {
    return std::visit([](const auto& shape) { return shape.permPoolElev; }, shape_);
}

double Storage::stageAt(double volume) const {
    return std::visit([volume](const auto& shape) { return velmora::stageAt(shape, volume); },
                      shape_);
}

double Storage::volumeAt(double stage) const {
    return std::visit([stage](const auto& shape) { return velmora::volumeAt(shape, stage); },
                      shape_);
}

double Storage::areaAt(double stage) const {
    return std::visit([stage](const auto& shape) { return velmora::areaAt(shape, stage); }, shape_);
}

double Storage::stageWithInflow(double stage, double volume, double inflow) const {
    return std::visit(
        [=](const auto& shape) { return velmora::stageWithInflow(shape, stage, volume, inflow); },
        shape_);
}

std::optional<double> Storage::topElevation() const {
    return std::visit([](const auto& shape) { return velmora::topElevation(shape); }, shape_);
}

void Storage::requireRoutable(double firstInflow) const {
    std::visit([firstInflow](const auto& shape) { velmora::requireRoutable(shape, firstInflow); },
               shape_);
}

Storage storageFor(const DesignInputs& inputs) {
    return PrismStorage{.area = inputs.pondArea, .permPoolElev = inputs.permPoolElev};
}

} // namespace velmora
