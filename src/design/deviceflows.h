// Which device of a multi-stage outlet governs: each device's discharge at each event's peak,
// and the outflow of an event split by device.
#pragma once

#include "design/eventcheck.h"
#include "engine/resultsrun.h"

#include <array>
#include <optional>
#include <vector>

namespace velmora {

// The devices at one event's peak stage.
struct DeviceFlowsAtPeak {
    int returnPeriod = rp5Year;
    double peakStage = 0;                 // ft
    std::vector<double> flows;            // cfs, one per device in the outlet's order
    std::optional<std::size_t> governing; // the device that discharges the most; none when none
                                          // discharges
};

// Each device's discharge at the event's peak stage; no flows for an outlet that is not a
// multi-stage outlet.
DeviceFlowsAtPeak deviceFlowsAtPeak(const ResultsRun& run, const EventCheck& event);

// The five events of a run's check, 5-year first.
std::array<DeviceFlowsAtPeak, kReturnPeriodCount>
deviceFlowsAtPeaks(const ResultsRun& run, const std::array<EventCheck, kReturnPeriodCount>& events);

// The outflow of an event (the Outflow column, cfs at Stage-2 of every step) split by device:
// entry [device][step]; none for an outlet that is not a multi-stage outlet.
std::vector<std::vector<double>> deviceOutflows(const ResultsRun& run, int event);

} // namespace velmora
