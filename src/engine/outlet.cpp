#include "engine/outlet.h"

#include "engine/basincalcs.h"
#include "engine/dischrate.h"
#include "engine/outletdevicetext.h"
#include "engine/outletdevicewords.h"

#include <algorithm>
#include <type_traits>

namespace velmora {

namespace {

double feet(double inches) {
    return inches / kInchesPerFoot;
}

// The texts of one description, its numbers in the general format.
struct Words {
    const FormatSettings& settings;

    std::string operator()(double value) const { return FloatToStr(value, settings); }
};

std::string describe(const RectangularWeir& weir, OutletWording wording, const Words& G) {
    switch (wording) {
    case OutletWording::ReportPage:
        return "Rect. Weir - Crest Elev.(ft):" + G(weir.crestElev) +
               "    Weir Length(in):" + G(weir.lengthInches) +
               "    Weir Coeff.:" + G(weir.weirCoef) +
               "    No. of End Contractions: " + G(weir.endContractions);
    case OutletWording::DesignSheet:
        return "Rect. weir " + G(weir.lengthInches) + " in long, crest at " + G(weir.crestElev) +
               " ft";
    case OutletWording::CommandLine:
        break;
    }
    return "Rectangular weir: crest elevation " + G(weir.crestElev) + " ft, length " +
           G(weir.lengthInches) + " in, weir coefficient " + G(weir.weirCoef) +
           ", end contractions " + G(weir.endContractions);
}

std::string describe(const CircularOrifice& orifice, OutletWording wording, const Words& G) {
    switch (wording) {
    case OutletWording::ReportPage:
        return "Circ. Orifice - Inv. Elev.(ft):" + G(orifice.invertElev) +
               "    Orif. Diam.(in):" + G(orifice.diameterInches) +
               "    Weir Coeff.:" + G(orifice.weirCoef) + "    Orif. Coef.: " + G(orifice.orifCoef);
    case OutletWording::DesignSheet:
        return "Circ. orifice " + G(orifice.diameterInches) + " in diameter, invert at " +
               G(orifice.invertElev) + " ft";
    case OutletWording::CommandLine:
        break;
    }
    return "Circular orifice: invert elevation " + G(orifice.invertElev) + " ft, diameter " +
           G(orifice.diameterInches) + " in, weir coefficient " + G(orifice.weirCoef) +
           ", orifice coefficient " + G(orifice.orifCoef);
}

std::string describe(const RectangularOrifice& orifice, OutletWording wording, const Words& G) {
    switch (wording) {
    case OutletWording::ReportPage:
        return "Rect. Orifice - Inv. Elev.(ft):" + G(orifice.invertElev) +
               "    Orif. Width(in):" + G(orifice.widthInches) +
               "    Orif. Hgt.(in):" + G(orifice.heightInches) +
               "    Weir Coeff.:" + G(orifice.weirCoef) + "    Orif. Coef.: " + G(orifice.orifCoef);
    case OutletWording::DesignSheet:
        return "Rect. orifice " + G(orifice.widthInches) + " in wide, invert at " +
               G(orifice.invertElev) + " ft";
    case OutletWording::CommandLine:
        break;
    }
    return "Rectangular orifice: invert elevation " + G(orifice.invertElev) + " ft, width " +
           G(orifice.widthInches) + " in, height " + G(orifice.heightInches) +
           " in, weir coefficient " + G(orifice.weirCoef) + ", orifice coefficient " +
           G(orifice.orifCoef);
}

std::string describe(const StageDischargeCurve& curve, OutletWording wording, const Words& G) {
    switch (wording) {
    case OutletWording::ReportPage:
        return "User supplied Stage-Disch";
    case OutletWording::DesignSheet:
        return "User stage-discharge table";
    case OutletWording::CommandLine:
        break;
    }
    std::string line = "Stage-discharge table:";
    const StageDischargeTable& table = curve.table();
    if (table.pairCount == 0)
        return line + " no pairs";
    for (int k = 0; k < table.pairCount; ++k) {
        const auto pair = static_cast<std::size_t>(k);
        line += " (" + G(table.stages[pair]) + " ft, " + G(table.discharges[pair]) + " cfs)";
    }
    return line;
}

// The devices of a multi-stage outlet say themselves (outletdevicewords.h).
template <class Device>
requires requires(const Device& d, OutletWording w, const FormatSettings& s) {
    describeDeviceKind(d, w, s);
}
std::string describe(const Device& device, OutletWording wording, const Words& G) {
    return describeDeviceKind(device, wording, G.settings);
}

std::optional<OutletControl> controlOf(const RectangularWeir& weir) {
    return OutletControl{weir.crestElev, "weir crest"};
}

std::optional<OutletControl> controlOf(const CircularOrifice& orifice) {
    return OutletControl{orifice.invertElev, "orifice invert"};
}

std::optional<OutletControl> controlOf(const RectangularOrifice& orifice) {
    return OutletControl{orifice.invertElev, "orifice invert"};
}

std::optional<OutletControl> controlOf(const StageDischargeCurve& /*curve*/) {
    return std::nullopt;
}

std::optional<OutletControl> controlOf(const RectangularWeirDevice& weir) {
    return OutletControl{weir.crestElev, "weir crest"};
}

std::optional<OutletControl> controlOf(const VNotchWeirDevice& weir) {
    return OutletControl{weir.crestElev, "V-notch weir's notch bottom"};
}

std::optional<OutletControl> controlOf(const BroadCrestedWeirDevice& weir) {
    return OutletControl{weir.crestElev, "spillway crest"};
}

std::optional<OutletControl> controlOf(const CircularOrificeDevice& orifice) {
    return OutletControl{orifice.invertElev, "orifice invert"};
}

std::optional<OutletControl> controlOf(const RectangularOrificeDevice& orifice) {
    return OutletControl{orifice.invertElev, "orifice invert"};
}

std::optional<OutletControl> controlOf(const CircularRiserDevice& riser) {
    return OutletControl{riser.crestElev, "riser crest"};
}

std::optional<std::string_view> openingOf(const RectangularWeir& /*weir*/) {
    return "weir length";
}

std::optional<std::string_view> openingOf(const CircularOrifice& /*orifice*/) {
    return "orifice diameter";
}

std::optional<std::string_view> openingOf(const RectangularOrifice& /*orifice*/) {
    return "orifice width";
}

std::optional<std::string_view> openingOf(const StageDischargeCurve& /*curve*/) {
    return std::nullopt;
}

std::optional<std::string_view> openingOf(const RectangularWeirDevice& /*weir*/) {
    return "weir length";
}

std::optional<std::string_view> openingOf(const VNotchWeirDevice& /*weir*/) {
    return std::nullopt;
}

std::optional<std::string_view> openingOf(const BroadCrestedWeirDevice& /*weir*/) {
    return "spillway length";
}

std::optional<std::string_view> openingOf(const CircularOrificeDevice& /*orifice*/) {
    return "orifice diameter";
}

std::optional<std::string_view> openingOf(const RectangularOrificeDevice& /*orifice*/) {
    return "orifice width";
}

std::optional<std::string_view> openingOf(const CircularRiserDevice& /*riser*/) {
    return "riser diameter";
}

// A device of a multi-stage outlet, as MultiStageDevice holds it; none for the single outlets
// of the first four methods.
std::optional<MultiStageDevice> multiStageDeviceOf(const OutletDevice& device) {
    return std::visit(
        [](const auto& kind) -> std::optional<MultiStageDevice> {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_constructible_v<MultiStageDevice, Kind>)
                return MultiStageDevice(kind);
            else
                return std::nullopt;
        },
        device);
}

std::optional<double> highestStageOf(const StageDischargeCurve& curve) {
    const std::vector<double>& stages = curve.table().stages;
    if (stages.empty())
        return std::nullopt;
    return *std::max_element(stages.begin(), stages.end());
}

template <class Device> std::optional<double> highestStageOf(const Device& /*device*/) {
    return std::nullopt;
}

} // namespace

// The pairs and the look-up that reads them; the look-up holds views of the pairs, so both
// live together and never move.
struct StageDischargeCurve::Rating {
    explicit Rating(StageDischargeTable pairs) : table(std::move(pairs)), lookup(table) {}

    StageDischargeTable table;
    dischRate lookup;
};

StageDischargeCurve::StageDischargeCurve(StageDischargeTable table)
    : rating_(std::make_shared<const Rating>(std::move(table))) {}

const StageDischargeTable& StageDischargeCurve::table() const {
    return rating_->table;
}

double StageDischargeCurve::flowAt(double stage) const {
    return rating_->lookup.tableFlow(stage);
}

double flowAt(const RectangularWeir& weir, double stage) {
    return dischRate::weirFlow(stage, weir.weirCoef, feet(weir.lengthInches), weir.endContractions,
                               weir.crestElev);
}

double flowAt(const CircularOrifice& orifice, double stage) {
    return dischRate::circOrifFlow(stage, orifice.weirCoef, feet(orifice.diameterInches),
                                   orifice.invertElev, orifice.orifCoef);
}

double flowAt(const RectangularOrifice& orifice, double stage) {
    return dischRate::rectOrifFlow(stage, orifice.weirCoef, feet(orifice.widthInches),
                                   feet(orifice.heightInches), orifice.endContractions,
                                   orifice.invertElev, orifice.orifCoef);
}

double flowAt(const StageDischargeCurve& curve, double stage) {
    return curve.flowAt(stage);
}

double flowAt(const OutletDevice& device, double stage) {
    return std::visit([stage](const auto& kind) { return flowAt(kind, stage); }, device);
}

double Outlet::flowAt(double stage) const {
    if (devices_.empty())
        return 0.0;
    // The first device's discharge as it is, so a one-device outlet gives exactly its device's.
    double total = velmora::flowAt(devices_.front(), stage);
    for (std::size_t i = 1; i < devices_.size(); ++i)
        total += velmora::flowAt(devices_[i], stage);
    return total;
}

std::string describeDevice(const OutletDevice& device, OutletWording wording,
                           const FormatSettings& settings) {
    const Words words{settings};
    return std::visit([&](const auto& kind) { return describe(kind, wording, words); }, device);
}

std::string deviceLabel(const OutletDevice& device, int number) {
    const std::string kind = std::visit(
        [](const auto& any) -> std::string {
            using Kind = std::decay_t<decltype(any)>;
            if constexpr (std::is_constructible_v<MultiStageDevice, Kind>)
                return std::string(deviceKindEntry(kindOf(MultiStageDevice(any))).shortName);
            else if constexpr (std::is_same_v<Kind, RectangularWeir>)
                return "rect. weir";
            else if constexpr (std::is_same_v<Kind, CircularOrifice>)
                return "circ. orifice";
            else if constexpr (std::is_same_v<Kind, RectangularOrifice>)
                return "rect. orifice";
            else
                return "stage-discharge table";
        },
        device);
    return std::to_string(number) + " " + kind;
}

bool isMultiStage(const Outlet& outlet) {
    const auto devices = outlet.devices();
    return !devices.empty() && multiStageDeviceOf(devices.front()).has_value();
}

std::optional<double> tailwaterOf(const Outlet& outlet) {
    if (!isMultiStage(outlet))
        return std::nullopt;
    return std::visit(
        [](const auto& kind) -> std::optional<double> {
            if constexpr (requires { kind.tailwater; })
                return kind.tailwater;
            else
                return std::nullopt;
        },
        outlet.devices().front());
}

std::vector<double> deviceFlowsAt(const Outlet& outlet, double stage) {
    std::vector<double> flows;
    flows.reserve(outlet.devices().size());
    for (const OutletDevice& device : outlet.devices())
        flows.push_back(velmora::flowAt(device, stage));
    return flows;
}

std::string describeOutlet(const Outlet& outlet, OutletWording wording,
                           const FormatSettings& settings) {
    const Words words{settings};
    if (isMultiStage(outlet)) {
        std::string text = describeMultiStageOutlet(outlet.devices().size(), tailwaterOf(outlet),
                                                    wording, settings);
        if (wording != OutletWording::CommandLine)
            return text;
        const auto devices = outlet.devices();
        for (std::size_t i = 0; i < devices.size(); ++i)
            text += (i == 0 ? ": " : "; ") + std::to_string(i + 1) + ") " +
                    describeDevice(devices[i], wording, settings);
        return text;
    }
    std::string text;
    for (const OutletDevice& device : outlet.devices()) {
        if (!text.empty())
            text += "; ";
        text +=
            std::visit([&](const auto& kind) { return describe(kind, wording, words); }, device);
    }
    return text;
}

std::optional<OutletControl> lowestControl(const Outlet& outlet) {
    std::optional<OutletControl> lowest;
    for (const OutletDevice& device : outlet.devices()) {
        const std::optional<OutletControl> control =
            std::visit([](const auto& kind) { return controlOf(kind); }, device);
        if (control && (!lowest || control->elevation < lowest->elevation))
            lowest = control;
    }
    return lowest;
}

std::optional<std::string_view> openingName(const Outlet& outlet) {
    if (outlet.devices().size() != 1 || isMultiStage(outlet))
        return std::nullopt;
    return std::visit([](const auto& kind) { return openingOf(kind); }, outlet.devices().front());
}

std::optional<std::string_view> openingName(const OutletDevice& device) {
    return std::visit([](const auto& kind) { return openingOf(kind); }, device);
}

std::optional<double> highestRatedStage(const Outlet& outlet) {
    std::optional<double> highest;
    for (const OutletDevice& device : outlet.devices()) {
        const std::optional<double> top =
            std::visit([](const auto& kind) { return highestStageOf(kind); }, device);
        if (top && (!highest || *top > *highest))
            highest = top;
    }
    return highest;
}

} // namespace velmora
