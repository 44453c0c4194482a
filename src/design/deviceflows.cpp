#include "design/deviceflows.h"

#include <cstddef>

namespace velmora {

DeviceFlowsAtPeak deviceFlowsAtPeak(const ResultsRun& run, const EventCheck& event) {
    DeviceFlowsAtPeak atPeak;
    atPeak.returnPeriod = event.returnPeriod;
    atPeak.peakStage = event.peakStage;
    const Outlet outlet = outletOf(run);
    if (!isMultiStage(outlet))
        return atPeak;
    atPeak.flows = deviceFlowsAt(outlet, event.peakStage);
    for (std::size_t i = 0; i < atPeak.flows.size(); ++i) {
        if (atPeak.flows[i] > 0.0 &&
            (!atPeak.governing || atPeak.flows[i] > atPeak.flows[*atPeak.governing]))
            atPeak.governing = i;
    }
    return atPeak;
}

std::array<DeviceFlowsAtPeak, kReturnPeriodCount>
deviceFlowsAtPeaks(const ResultsRun& run,
                   const std::array<EventCheck, kReturnPeriodCount>& events) {
    std::array<DeviceFlowsAtPeak, kReturnPeriodCount> flows;
    for (std::size_t p = 0; p < flows.size(); ++p)
        flows[p] = deviceFlowsAtPeak(run, events[p]);
    return flows;
}

std::vector<std::vector<double>> deviceOutflows(const ResultsRun& run, int event) {
    const Outlet outlet = outletOf(run);
    if (!isMultiStage(outlet))
        return {};
    const auto rows = run.routing.event(event);
    std::vector<std::vector<double>> flows(outlet.devices().size());
    for (std::size_t d = 0; d < flows.size(); ++d) {
        flows[d].reserve(rows.size());
        for (const RoutingRow& row : rows)
            flows[d].push_back(flowAt(outlet.devices()[d], row.stage2));
    }
    return flows;
}

} // namespace velmora
