// The pond's storage: how the water stored above the permanent pool stands in the pond. Every
// shape answers the same three questions, so the routing never asks which shape it has: the
// stage (ft) of a volume (acre-feet above the permanent pool), the volume of a stage, and the
// area of the water surface at a stage (acres), through which the pond percolates.
#pragma once

#include "engine/inputs.h"

#include <optional>
#include <variant>

namespace velmora {

// A prism standing on the permanent pool: one average surface area at every stage, so the
// stage rises by the stored volume over that area.
struct PrismStorage {
    double area = 0;         // acres, the pond's average surface area
    double permPoolElev = 0; // ft
};

class Storage {
  public:
    // A prism is a storage, so it converts without ceremony.
    Storage(PrismStorage prism) : shape_(prism) {}

    // The elevation (ft) at which the stored volume is 0.
    double permanentPool() const;

    // The stage (ft) at which `volume` acre-feet stand above the permanent pool.
    double stageAt(double volume) const;

    // The volume (acre-feet above the permanent pool) that stands at `stage` (ft).
    double volumeAt(double stage) const;

    // The area of the water surface (acres) at `stage` (ft).
    double areaAt(double stage) const;

    // Stage-1 of a step: the stage (ft) once `inflow` acre-feet join the `volume` that stands
    // at `stage`. For a general shape that is stageAt(volume + inflow); the prism adds the
    // rise inflow / area to the stage itself, the Modified Rational Method's own arithmetic,
    // which differs from stageAt(volume + inflow) in the last bits.
    double stageWithInflow(double stage, double volume, double inflow) const;

    // The highest elevation (ft) the storage describes, above which the pond would rise with
    // walls the user never gave; none for a prism, which rises without end.
    std::optional<double> topElevation() const;

    // Throws CalculationError when the storage cannot hold the first step's inflow of
    // `firstInflow` acre-feet: a prism without area divides by zero.
    void requireRoutable(double firstInflow) const;

  private:
    std::variant<PrismStorage> shape_;
};

// The pond of a run's inputs: the prism of the average surface area on the permanent pool.
Storage storageFor(const DesignInputs& inputs);

} // namespace velmora
