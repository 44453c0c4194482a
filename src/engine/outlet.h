// The outlet structure as data: a list of devices, each a kind with its own fields, the
// outlet's discharge at a stage being the sum of its devices'. Every caller asks an outlet the
// same questions (its discharge, its description in words, its lowest control elevation, the
// opening a sizing varies), so a new kind of device comes into this file and outlet.cpp alone.
//
// Elevations in feet, sizes in inches as the user types them (each formula converts them to
// feet), discharge in cubic feet per second.
#pragma once

#include "engine/inputs.h"
#include "engine/outletdevices.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora {

// A rectangular weir: dischRate::weirFlow.
struct RectangularWeir {
    double crestElev = 0;       // ft
    double lengthInches = 0;    // in
    double weirCoef = 0;        // weir coefficient
    double endContractions = 0; // count
};

// A circular orifice, a weir over its invert up to its centre line: dischRate::circOrifFlow.
struct CircularOrifice {
    double invertElev = 0;     // ft
    double diameterInches = 0; // in
    double weirCoef = 0;       // of the weir flow below the centre line
    double orifCoef = 0;       // orifice coefficient
};

// A rectangular orifice, a weir over its invert up to its centre line: dischRate::rectOrifFlow.
struct RectangularOrifice {
    double invertElev = 0;      // ft
    double widthInches = 0;     // in
    double heightInches = 0;    // in
    double weirCoef = 0;        // of the weir flow below the centre line
    double endContractions = 0; // count, of the weir flow below the centre line
    double orifCoef = 0;        // orifice coefficient
};

// The user's stage-discharge pairs, interpolated as dischRate::tableFlow does. Copies share
// the pairs and the index built over them once.
class StageDischargeCurve {
  public:
    explicit StageDischargeCurve(StageDischargeTable table);

    const StageDischargeTable& table() const;

    // Throws CalculationError where the bracketing pairs have the same stage.
    double flowAt(double stage) const;

  private:
    struct Rating;
    std::shared_ptr<const Rating> rating_;
};

// The single outlets of the first four methods, then the six devices of a multi-stage outlet
// (outletdevices.h).
using OutletDevice =
    std::variant<RectangularWeir, CircularOrifice, RectangularOrifice, StageDischargeCurve,
                 RectangularWeirDevice, VNotchWeirDevice, BroadCrestedWeirDevice,
                 CircularOrificeDevice, RectangularOrificeDevice, CircularRiserDevice>;

// The discharge (cfs) of one device at `stage` (ft): a pure function per kind.
double flowAt(const RectangularWeir& weir, double stage);
double flowAt(const CircularOrifice& orifice, double stage);
double flowAt(const RectangularOrifice& orifice, double stage);
double flowAt(const StageDischargeCurve& curve, double stage);
double flowAt(const OutletDevice& device, double stage);

class Outlet {
  public:
    explicit Outlet(std::vector<OutletDevice> devices) : devices_(std::move(devices)) {}

    std::span<const OutletDevice> devices() const { return devices_; }

    // The outlet's discharge (cfs) at `stage` (ft): the sum of its devices' discharges, taken
    // in their order; 0 for an outlet without devices.
    double flowAt(double stage) const;

  private:
    std::vector<OutletDevice> devices_;
};

// Where an outlet's description stands: each place has its own words for the same outlet.
enum class OutletWording {
    ReportPage,  // after "Disch. Method: " on the report page: "Rect. Weir - Crest Elev.(ft):..."
    DesignSheet, // in the design sheet's heading: "Rect. weir 12 in long, crest at 26.5 ft"
    CommandLine, // velmora-cli's text output: "Rectangular weir: crest elevation 26.5 ft, ..."
};

// The outlet in words, its numbers in the general number format of `settings`; the words of
// several devices one after the other, separated by "; ". A multi-stage outlet says so and how
// many devices it has ("Multi-Stage Outlet - 3 devices    Tailwater(ft): 25" on the report
// page); the command line then lists its devices too.
std::string describeOutlet(const Outlet& outlet, OutletWording wording,
                           const FormatSettings& settings);

// One device in words, as describeOutlet gives it.
std::string describeDevice(const OutletDevice& device, OutletWording wording,
                           const FormatSettings& settings);

// A device as a legend or a table heading names it: "2 riser", "1 circ. orifice"; `number`
// counts from 1.
std::string deviceLabel(const OutletDevice& device, int number);

// Whether the outlet is a multi-stage outlet: its devices are of the kinds of outletdevices.h.
bool isMultiStage(const Outlet& outlet);

// The tailwater (ft) of a multi-stage outlet; none without one, and for any other outlet.
std::optional<double> tailwaterOf(const Outlet& outlet);

// The discharge (cfs) of each of the outlet's devices at `stage` (ft), in their order.
std::vector<double> deviceFlowsAt(const Outlet& outlet, double stage);

// The elevation at which a device starts to discharge, and its name in the words of a
// sentence: "weir crest" or "orifice invert".
struct OutletControl {
    double elevation = 0; // ft
    std::string_view name;
};

// The lowest control of the outlet's devices (the first of equals); none when no device has
// one (a stage-discharge table discharges wherever its pairs say).
std::optional<OutletControl> lowestControl(const Outlet& outlet);

// The name of the opening a sizing varies, typed in inches: "weir length", "orifice diameter"
// or "orifice width"; none for a stage-discharge table, and for a multi-stage outlet, which is
// sized a device at a time (the openingName of the device).
std::optional<std::string_view> openingName(const Outlet& outlet);

// The same for one device: "riser diameter", "spillway length"; none for a V-notch weir and a
// stage-discharge table.
std::optional<std::string_view> openingName(const OutletDevice& device);

// The highest stage (ft) of the outlet's stage-discharge pairs, above which they give no
// discharge; none for an outlet without pairs.
std::optional<double> highestRatedStage(const Outlet& outlet);

} // namespace velmora
