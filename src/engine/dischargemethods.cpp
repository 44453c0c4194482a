#include "engine/dischargemethods.h"

#include <array>
#include <cstddef>

namespace velmora {

namespace {

using C = MainWindowControls;
using D = DesignInputs;

constexpr OutletField kCrest{"EditWCEl", &C::EditWCEl, &D::controlElev}; // or the invert
constexpr OutletField kWeirCoef{"EditWCoef", &C::EditWCoef, &D::weirCoef};
constexpr OutletField kEndContractions{"EditNoEC", &C::EditNoEC, &D::endContractions};
constexpr OutletField kOpening{"EditWeirLength", &C::EditWeirLength, &D::openingSize};
constexpr OutletField kOrifCoef{"edtOrifCoef", &C::edtOrifCoef, &D::orifCoef};
constexpr OutletField kOrifHeight{"edtOrifHt", &C::edtOrifHt, &D::orifHeight};

constexpr std::array kWeirFields{kCrest, kWeirCoef, kEndContractions, kOpening};
constexpr std::array kCircularOrificeFields{kWeirCoef, kCrest, kOpening, kOrifCoef};
constexpr std::array kRectangularOrificeFields{kWeirCoef, kCrest,    kEndContractions,
                                               kOpening,  kOrifCoef, kOrifHeight};

Outlet weirOutlet(const DesignInputs& in, const StageDischargeTable& /*table*/) {
    return Outlet({RectangularWeir{.crestElev = in.controlElev,
                                   .lengthInches = in.openingSize,
                                   .weirCoef = in.weirCoef,
                                   .endContractions = in.endContractions}});
}

Outlet circularOrificeOutlet(const DesignInputs& in, const StageDischargeTable& /*table*/) {
    return Outlet({CircularOrifice{.invertElev = in.controlElev,
                                   .diameterInches = in.openingSize,
                                   .weirCoef = in.weirCoef,
                                   .orifCoef = in.orifCoef}});
}

Outlet rectangularOrificeOutlet(const DesignInputs& in, const StageDischargeTable& /*table*/) {
    return Outlet({RectangularOrifice{.invertElev = in.controlElev,
                                      .widthInches = in.openingSize,
                                      .heightInches = in.orifHeight,
                                      .weirCoef = in.weirCoef,
                                      .endContractions = in.endContractions,
                                      .orifCoef = in.orifCoef}});
}

Outlet stageDischargeOutlet(const DesignInputs& /*in*/, const StageDischargeTable& table) {
    return Outlet({StageDischargeCurve(table)});
}

// The devices as read from the devices window, each with the outlet's tailwater.
Outlet multiStageOutlet(const DesignInputs& in, const StageDischargeTable& /*table*/) {
    std::vector<OutletDevice> devices;
    devices.reserve(in.outletDevices.size());
    for (const MultiStageDevice& device : in.outletDevices)
        devices.push_back(std::visit([](const auto& kind) { return OutletDevice(kind); },
                                     withTailwater(device, in.tailwater)));
    return Outlet(std::move(devices));
}

// In item order: the entry of method i is kMethods[i].
const std::array<DischargeMethodEntry, kDischargeMethodCount> kMethods{{
    {DischargeMethod::RectangularWeir, kWeirFields, &weirOutlet},
    {DischargeMethod::CircularOrifice, kCircularOrificeFields, &circularOrificeOutlet},
    {DischargeMethod::RectangularOrifice, kRectangularOrificeFields, &rectangularOrificeOutlet},
    {DischargeMethod::StageDischargeTable, {}, &stageDischargeOutlet},
    {DischargeMethod::MultiStageOutlet, {}, &multiStageOutlet},
}};

} // namespace

const DischargeMethodEntry& dischargeMethodEntry(DischargeMethod method) {
    return kMethods[static_cast<std::size_t>(normalisedDischargeMethod(static_cast<int>(method)))];
}

Outlet outletFor(const DesignInputs& inputs, const StageDischargeTable& table) {
    return dischargeMethodEntry(inputs.dischargeMethod).outlet(inputs, table);
}

} // namespace velmora
