// The routing engine of the Modified Rational Method: the per-step series of one run and the
// routing of every time step of the five design events through the pond.
//
// Every per-step series holds 5 x n values laid out event after event: entry p x n + k is row k
// of return period p, n being the rainfall table's row count. Units: feet, acres, acre-feet,
// cubic feet per second and hours. Every operation throws CalculationError on a division by
// zero, an invalid operation or an overflow.
#pragma once

#include "engine/inputs.h"
#include "engine/outlet.h"
#include "engine/routing.h"
#include "engine/storage.h"

#include <span>
#include <vector>

namespace velmora {

inline constexpr double kSquareFeetPerAcre = 43560.0; // ft2 per acre
inline constexpr double kInchesPerFoot = 12.0;        // in per ft
inline constexpr double kSecondsPerHour = 3600.0;     // s per h

// The fifteen parameters of a routing, lengths already in feet. The pond and the outlet reach
// the routing as a Storage and an Outlet; of these, the routing reads the percolation rate.
struct BasinParameters {
    double controlElev = 0;     // ft, weir crest or orifice invert
    double weirCoef = 0;        // weir coefficient
    double weirLength = 0;      // ft
    double preArea = 0;         // acres
    double postArea = 0;        // acres
    double preC = 0;            // runoff coefficient
    double postC = 0;           // runoff coefficient
    double preTc = 0;           // minutes
    double pondArea = 0;        // acres, average surface area
    double permRate = 0;        // in/h
    double permPoolElev = 0;    // ft
    double endContractions = 0; // count
    double orifSize = 0;        // ft, orifice diameter or width
    double orifCoef = 0;        // orifice coefficient
    double orifHeight = 0;      // ft
};

// Acre-feet that an outlet discharge in cfs carries out over a step of `hours`.
double outletVolume(double dischargeCfs, double hours);

// Percolation through the pond bottom in ft3/h: the pond's area in ft2 times the rate in ft/h.
// Throws CalculationError when it is not finite.
double infiltrationRate(double pondAreaAcres, double permRateInchesPerHour);

// The pond between two steps: the volume above the permanent pool (acre-feet) and the last
// Stage-2 (ft).
struct PondState {
    double volume = 0;
    double stage2 = 0;
};

// An empty pond: no volume, the water at the permanent pool.
PondState emptyPond(const Storage& storage);

// One step to route: its length (h) and inflow (acre-feet), whether it is an event's first
// (whose whole inflow lifts Stage-1; half of a later step's does), and where it stands, for the
// messages.
struct RoutingStep {
    double deltaT = 0;
    double inflowVol = 0;
    bool first = false;
    int event = 0;
    int row = 0;
};

// Routes one step of the Modified Rational Method through the pond, from `pond` on, and leaves
// the pond as the step ends. The row holds deltaT, inflowVol, infiltrationVol and the eight
// routed values. Throws CalculationError as route does.
RoutingRow routeStep(PondState& pond, const RoutingStep& step, const Storage& storage,
                     const Outlet& outlet, double permRateInchesPerHour);

class basinCalcs {
  public:
    // The fifteen parameters in their fixed order; openingSize (twice) and orifHeight are in
    // inches, as typed, and are kept in feet.
    void setInputs(double controlElev, double weirCoef, double weirLengthInches, double preArea,
                   double postArea, double preC, double postC, double preTc, double pondArea,
                   double permRate, double permPoolElev, double endContractions,
                   double orifSizeInches, double orifCoef, double orifHeightInches);

    const BasinParameters& parameters() const { return params_; }

    // Delta-R in feet for all five events. A negative depth that serves as the previous depth
    // of the next row is replaced by 0 in `table` itself; the last row's depth is never
    // tested, so a negative depth still gives its own row a negative increment.
    static std::vector<double> rainIncrements(RainfallTable& table);

    // Delta-T in hours, n values shared by the five events: row 0 is measured from time 0,
    // later rows from the previous duration. Durations out of order give negative steps.
    static std::vector<double> deltaTSeries(const RainfallTable& table);

    // The largest duration in hours; 0 for a table without rows.
    static double maxDuration(const RainfallTable& table);

    // Infiltration volume of every step in acre-feet: Delta-T x rate / 43560, the same for
    // all five events. `rateCubicFeetPerHour` is infiltrationRate(). Throws CalculationError
    // naming the first row whose volume is not finite.
    static std::vector<double> infiltrationVolumes(std::span<const double> deltaT,
                                                   double rateCubicFeetPerHour);

    // Fails before any routing, as infiltrationVolumes() does, when the percolation of a step
    // at `rateCubicFeetPerHour` is not finite; the routing then takes each step's percolation
    // over the water surface at its Stage-1.
    static void requirePercolationOfEveryStep(std::span<const double> deltaT,
                                              double rateCubicFeetPerHour);

    // Inflow volume of every step in acre-feet: Delta-R x postArea x postC.
    std::vector<double> inflowVolumes(std::span<const double> deltaR) const;

    // Routes every step of the five events through the storage and out of the outlet, each
    // event from an empty pond. `deltaT` has n entries, `inflowVols` 5 x n. Each step
    // percolates at the rate permRate over the water surface at its Stage-1. Row p x n + k of
    // the result holds deltaT, inflowVol, infiltrationVol and the eight routed values (stage1
    // to volOut); duration, rainfall and deltaR are left for the caller.
    std::vector<RoutingRow> route(std::span<const double> deltaT,
                                  std::span<const double> inflowVols, const Storage& storage,
                                  const Outlet& outlet) const;

  private:
    BasinParameters params_;
};

// The routing engine of a run's inputs: the fifteen parameters in their order, the one opening
// size serving as weir length and orifice size.
basinCalcs routingEngineFor(const DesignInputs& inputs);

} // namespace velmora
