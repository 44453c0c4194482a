#include "engine/basincalcs.h"

#include "engine/calculationerror.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace velmora {

namespace {

constexpr std::size_t kEvents = kReturnPeriodCount;
constexpr double kHalf = 0.5; // after the first step, half of a step's inflow lifts Stage-1

// The number of rows the table really holds, so a count that disagrees with its arrays never
// reads past them.
std::size_t rowsOf(const RainfallTable& table) {
    std::size_t rows = table.rowCount <= 0 ? 0 : static_cast<std::size_t>(table.rowCount);
    rows = std::min(rows, table.durations.size());
    for (const auto& column : table.depths)
        rows = std::min(rows, column.size());
    return rows;
}

std::string rowName(const char* quantity, std::size_t rowIndex) {
    return std::string(quantity) + " of row " + std::to_string(rowIndex + 1);
}

// Percolation in ft3/h through `areaAcres` of pond bottom at `inchesPerHour`.
double percolationRate(double areaAcres, double inchesPerHour) {
    return areaAcres * kSquareFeetPerAcre * (inchesPerHour / kInchesPerFoot);
}

// Acre-feet that percolate in a step of `hours` at `rateCubicFeetPerHour`.
double percolationVolume(double hours, double rateCubicFeetPerHour) {
    return hours * rateCubicFeetPerHour / kSquareFeetPerAcre;
}

double dischargeAt(const Outlet& outlet, double stage, const char* quantity, int event, int row) {
    double discharge = 0.0;
    try {
        discharge = outlet.flowAt(stage);
    } catch (const CalculationError& error) {
        throw CalculationError(stepName(quantity, event, row) + ": " + error.what());
    }
    requireFinite(discharge, quantity, event, row);
    return discharge;
}

} // namespace

double outletVolume(double dischargeCfs, double hours) {
    return dischargeCfs * hours * kSecondsPerHour / kSquareFeetPerAcre;
}

double infiltrationRate(double pondAreaAcres, double permRateInchesPerHour) {
    const double rate = percolationRate(pondAreaAcres, permRateInchesPerHour);
    requireFinite(rate, "Infiltration rate");
    return rate;
}

void basinCalcs::setInputs(double controlElev, double weirCoef, double weirLengthInches,
                           double preArea, double postArea, double preC, double postC, double preTc,
                           double pondArea, double permRate, double permPoolElev,
                           double endContractions, double orifSizeInches, double orifCoef,
                           double orifHeightInches) {
    params_ = BasinParameters{
        .controlElev = controlElev,
        .weirCoef = weirCoef,
        .weirLength = weirLengthInches / kInchesPerFoot,
        .preArea = preArea,
        .postArea = postArea,
        .preC = preC,
        .postC = postC,
        .preTc = preTc,
        .pondArea = pondArea,
        .permRate = permRate,
        .permPoolElev = permPoolElev,
        .endContractions = endContractions,
        .orifSize = orifSizeInches / kInchesPerFoot,
        .orifCoef = orifCoef,
        .orifHeight = orifHeightInches / kInchesPerFoot,
    };
}

basinCalcs routingEngineFor(const DesignInputs& in) {
    basinCalcs engine;
    engine.setInputs(in.controlElev, in.weirCoef, in.openingSize, in.preArea, in.postArea, in.preC,
                     in.postC, in.preTc, in.pondArea, in.permRate, in.permPoolElev,
                     in.endContractions, in.openingSize, in.orifCoef, in.orifHeight);
    return engine;
}

std::vector<double> basinCalcs::rainIncrements(RainfallTable& table) {
    const std::size_t rows = rowsOf(table);
    std::vector<double> deltaR;
    deltaR.reserve(kEvents * rows);
    for (std::size_t p = 0; p < kEvents; ++p) {
        std::vector<double>& depths = table.depths[p];
        for (std::size_t k = 0; k < rows; ++k) {
            double previous = 0.0;
            if (k > 0) {
                if (depths[k - 1] < 0.0)
                    depths[k - 1] = 0.0; // a negative depth never lowers the next increment
                previous = depths[k - 1];
            }
            const double increment = (depths[k] - previous) / kInchesPerFoot;
            requireFinite(increment, "Delta-R", static_cast<int>(p), static_cast<int>(k));
            deltaR.push_back(increment);
        }
    }
    return deltaR;
}

std::vector<double> basinCalcs::deltaTSeries(const RainfallTable& table) {
    const std::size_t rows = rowsOf(table);
    std::vector<double> deltaT;
    deltaT.reserve(rows);
    for (std::size_t k = 0; k < rows; ++k) {
        const double previous = k == 0 ? 0.0 : table.durations[k - 1];
        const double step = table.durations[k] - previous;
        if (!std::isfinite(step))
            throwNotFinite(step, rowName("Delta-T", k));
        deltaT.push_back(step);
    }
    return deltaT;
}

double basinCalcs::maxDuration(const RainfallTable& table) {
    const std::size_t rows = rowsOf(table);
    if (rows == 0)
        return 0.0;
    double longest = table.durations[0];
    for (std::size_t k = 1; k < rows; ++k) {
        if (table.durations[k] > longest)
            longest = table.durations[k];
    }
    return longest;
}

std::vector<double> basinCalcs::infiltrationVolumes(std::span<const double> deltaT,
                                                    double rateCubicFeetPerHour) {
    std::vector<double> perRow;
    perRow.reserve(deltaT.size());
    for (std::size_t k = 0; k < deltaT.size(); ++k) {
        const double volume = percolationVolume(deltaT[k], rateCubicFeetPerHour);
        if (!std::isfinite(volume))
            throwNotFinite(volume, rowName("Infiltration volume", k));
        perRow.push_back(volume);
    }
    std::vector<double> volumes;
    volumes.reserve(kEvents * perRow.size());
    for (std::size_t p = 0; p < kEvents; ++p)
        volumes.insert(volumes.end(), perRow.begin(), perRow.end());
    return volumes;
}

void basinCalcs::requirePercolationOfEveryStep(std::span<const double> deltaT,
                                               double rateCubicFeetPerHour) {
    for (std::size_t k = 0; k < deltaT.size(); ++k) {
        const double volume = percolationVolume(deltaT[k], rateCubicFeetPerHour);
        if (!std::isfinite(volume))
            throwNotFinite(volume, rowName("Infiltration volume", k));
    }
}

std::vector<double> basinCalcs::inflowVolumes(std::span<const double> deltaR) const {
    const std::size_t rows = deltaR.size() / kEvents;
    std::vector<double> volumes;
    volumes.reserve(deltaR.size());
    for (std::size_t m = 0; m < deltaR.size(); ++m) {
        const double volume = deltaR[m] * params_.postArea * params_.postC;
        if (!std::isfinite(volume))
            throwNotFinite(volume, stepName("Inflow Vol.", static_cast<int>(m / rows),
                                            static_cast<int>(m % rows)));
        volumes.push_back(volume);
    }
    return volumes;
}

std::vector<RoutingRow> basinCalcs::route(std::span<const double> deltaT,
                                          std::span<const double> inflowVols,
                                          const Storage& storage, const Outlet& outlet) const {
    const std::size_t n = deltaT.size();
    const std::size_t steps = kEvents * n;
    if (inflowVols.size() != steps)
        throw std::invalid_argument("route: the inflow series must hold five events of steps");
    std::vector<RoutingRow> rows(steps);
    if (steps == 0)
        return rows;
    storage.requireRoutable(inflowVols[0]);

    for (std::size_t p = 0; p < kEvents; ++p) {
        const int event = static_cast<int>(p);
        PondState pond = emptyPond(storage); // every event starts empty
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t m = p * n + k;
            rows[m] = routeStep(
                pond, RoutingStep{deltaT[k], inflowVols[m], k == 0, event, static_cast<int>(k)},
                storage, outlet, params_.permRate);
        }
    }
    return rows;
}

PondState emptyPond(const Storage& storage) {
    return PondState{0.0, storage.permanentPool()};
}

RoutingRow routeStep(PondState& pond, const RoutingStep& step, const Storage& storage,
                     const Outlet& outlet, double permRateInchesPerHour) {
    const int event = step.event;
    const int row = step.row;
    const double permPool = storage.permanentPool();
    RoutingRow out;
    out.deltaT = step.deltaT;
    out.inflowVol = step.inflowVol;

    // The first step stands its whole inflow in the pond, later ones half of theirs.
    const double standing = step.first ? out.inflowVol : kHalf * out.inflowVol;
    out.stage1 = std::max(storage.stageWithInflow(pond.stage2, pond.volume, standing), permPool);
    requireFinite(out.stage1, "Stage-1", event, row);

    const double rate = percolationRate(storage.areaAt(out.stage1), permRateInchesPerHour);
    out.infiltrationVol = percolationVolume(out.deltaT, rate);
    requireFinite(out.infiltrationVol, "Infiltration Vol.", event, row);

    out.discharge = dischargeAt(outlet, out.stage1, "Discharge", event, row);
    out.outflowVol = outletVolume(out.discharge, out.deltaT) + out.infiltrationVol;
    requireFinite(out.outflowVol, "Outflow Vol.", event, row);

    out.incremVol = out.inflowVol - out.outflowVol;
    requireFinite(out.incremVol, "Increm Vol", event, row);
    pond.volume = std::max(pond.volume + out.incremVol, 0.0);
    requireFinite(pond.volume, "Cum. Vol.", event, row);
    out.cumVol = pond.volume;

    out.stage2 = std::max(storage.stageAt(pond.volume), permPool);
    requireFinite(out.stage2, "Stage-2", event, row);
    pond.stage2 = out.stage2;

    out.outflow = dischargeAt(outlet, out.stage2, "Outflow", event, row);
    out.volOut = outletVolume(out.outflow, out.deltaT);
    requireFinite(out.volOut, "Vol. Out", event, row);
    return out;
}

} // namespace velmora
