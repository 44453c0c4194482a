#include "engine/storage.h"

#include "engine/calculationerror.h"
#include "engine/storagetext.h"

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

double permanentPool(const PrismStorage& prism) {
    return prism.permPoolElev;
}

std::optional<double> top(const PrismStorage& /*prism*/) {
    return std::nullopt;
}

// A table and a basin answer for themselves; their stage with inflow is the stage of the
// volume with it, and they hold every inflow once built.
template <class Shape> double stageAt(const Shape& shape, double volume) {
    return shape.stageAt(volume);
}

template <class Shape> double volumeAt(const Shape& shape, double stage) {
    return shape.volumeAt(stage);
}

template <class Shape> double areaAt(const Shape& shape, double stage) {
    return shape.areaAt(stage);
}

template <class Shape> double permanentPool(const Shape& shape) {
    return shape.permPoolElev();
}

template <class Shape>
double stageWithInflow(const Shape& shape, double /*stage*/, double volume, double inflow) {
    return shape.stageAt(volume + inflow);
}

template <class Shape> void requireRoutable(const Shape& /*shape*/, double /*firstInflow*/) {}

std::optional<double> top(const TableStorage& table) {
    return table.top();
}

std::optional<double> top(const BasinStorage& /*basin*/) {
    return std::nullopt;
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

} // namespace

double Storage::permanentPool() const {
    return std::visit([](const auto& shape) { return velmora::permanentPool(shape); }, shape_);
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

void Storage::requireRoutable(double firstInflow) const {
    std::visit([firstInflow](const auto& shape) { velmora::requireRoutable(shape, firstInflow); },
               shape_);
}

std::optional<double> Storage::top() const {
    return std::visit([](const auto& shape) { return velmora::top(shape); }, shape_);
}

Storage storageFor(const DesignInputs& inputs) {
    const StorageDefinition& d = inputs.storage;
    const double pool = inputs.permPoolElev;
    if (d.type == StorageType::Prism)
        return PrismStorage{.area = inputs.pondArea, .permPoolElev = pool};
    const std::vector<StorageProblem> problems = storageProblems(d, pool, cLocaleSettings());
    if (!problems.empty())
        throw CalculationError(storageFailureText(problems.front()), std::string(kPondStorageName));
    switch (d.type) {
    case StorageType::ElevationArea:
        return TableStorage::elevationArea(d.rows, d.method, pool);
    case StorageType::ElevationVolume:
        return TableStorage::elevationVolume(d.rows, pool);
    case StorageType::Basin:
    case StorageType::Prism:
        break;
    }
    return BasinStorage(d.bottomElev, d.length, d.width, d.sideSlope, pool);
}

} // namespace velmora
