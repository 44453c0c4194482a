// The devices of a multi-stage outlet in words, in each place that describes an outlet
// (OutletWording): the report page's device list, the design sheet, velmora-cli's text.
#pragma once

#include "engine/outlet.h"

#include <string>

namespace velmora {

std::string describeDeviceKind(const RectangularWeirDevice& weir, OutletWording wording,
                               const FormatSettings& settings);
std::string describeDeviceKind(const VNotchWeirDevice& weir, OutletWording wording,
                               const FormatSettings& settings);
std::string describeDeviceKind(const BroadCrestedWeirDevice& weir, OutletWording wording,
                               const FormatSettings& settings);
std::string describeDeviceKind(const CircularOrificeDevice& orifice, OutletWording wording,
                               const FormatSettings& settings);
std::string describeDeviceKind(const RectangularOrificeDevice& orifice, OutletWording wording,
                               const FormatSettings& settings);
std::string describeDeviceKind(const CircularRiserDevice& riser, OutletWording wording,
                               const FormatSettings& settings);

// The heading of a multi-stage outlet of `count` devices: "Multi-Stage Outlet - 3 devices
// Tailwater(ft): 25" on the report page, "multi-stage, 3 devices, tailwater 25 ft" on the
// design sheet, "Multi-stage outlet, 3 devices, tailwater 25 ft" on the command line.
std::string describeMultiStageOutlet(std::size_t count, std::optional<double> tailwater,
                                     OutletWording wording, const FormatSettings& settings);

} // namespace velmora
