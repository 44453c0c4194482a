// The devices of a multi-stage outlet: a low-flow orifice, a riser or a weir above it, an
// emergency spillway above that, all discharging into one ditch or pipe whose water level (the
// tailwater) may drown them. Each kind is a plain value with one pure function of the stage.
//
// Elevations in feet, sizes in inches as the user types them (each formula converts them to
// feet), angles in degrees, discharge in cubic feet per second. The formulas are those of
// FHWA HEC-22, 3rd ed., chapter 8 (outlet hydraulics: orifices, sharp-crested, V-notch and
// broad-crested weirs, risers), with 2g = 64.4 ft/s2 as everywhere in the engine.
//
// Tailwater, for every kind: no device flows when the tailwater stands at or above the stage
// (no flow back into the pond). A weir, and an orifice below its crown (flowing as a weir), is
// drowned by a tailwater above its crest or invert: its free discharge is reduced by
// Villemonte's factor (1 - (H2 / H1)^n)^0.385, H1 and H2 the heads of the pond and of the
// tailwater over the crest (over the invert, for the orifice), n the weir's exponent. An
// orifice flowing full takes the head over the higher of its centre and the tailwater. A riser
// discharges into its own pipe, so the tailwater touches it by the first rule alone.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

namespace velmora {

inline constexpr double kVillemonteExponent = 0.385; // of the submerged weir's reduction
inline constexpr double kVNotchExponent = 2.5;       // V-notch discharge grows with head^2.5

// Villemonte's reduction of a weir's free discharge by a tailwater.
// In:  pondHead H1 and tailwaterHead H2 (ft over the same crest), the weir's exponent n.
// Out: 1 for H2 <= 0 (the tailwater below the crest); 0 for H2 >= H1; otherwise
//      (1 - (H2 / H1)^n)^0.385.
double villemonteFactor(double pondHead, double tailwaterHead, double exponent);

// A rectangular sharp-crested weir with end contractions.
// Q = C (L - 0.1 n H) H^1.5, H = stage - crest (ft), L the length (ft), n the end
// contractions; the effective length L - 0.1 n H is held at 0 or more. Drowned with n = 1.5.
struct RectangularWeirDevice {
    double crestElev = 0;       // ft
    double lengthInches = 0;    // in
    double weirCoef = 3.33;     // weir coefficient
    double endContractions = 0; // count
    std::optional<double> tailwater;
};

// A V-notch weir: Q = C tan(angle / 2) H^2.5, H = stage - crest (the notch's bottom, ft).
// Drowned with n = 2.5.
struct VNotchWeirDevice {
    double crestElev = 0;     // ft, the bottom of the notch
    double angleDegrees = 90; // degrees, the notch's opening angle
    double weirCoef = 2.5;    // weir coefficient
    std::optional<double> tailwater;
};

// A broad-crested weir or an emergency spillway: Q = C L H^1.5, H = stage - crest (ft).
// Drowned with n = 1.5.
struct BroadCrestedWeirDevice {
    double crestElev = 0;    // ft
    double lengthInches = 0; // in
    double weirCoef = 3.0;   // weir coefficient
    std::optional<double> tailwater;
};

// A circular orifice of diameter D (ft), area A = pi D2 / 4.
// At or above its crown (invert + D) it flows full: Q = C A sqrt(2g h), h = stage - max(centre,
// tailwater). Between invert and crown it flows as a weir, Q = C A sqrt(2g D / 2) f^1.5 with
// f = (stage - invert) / D, so the discharge meets the full-flow one at the crown; drowned as a
// weir over the invert with n = 1.5.
struct CircularOrificeDevice {
    double invertElev = 0;     // ft
    double diameterInches = 0; // in
    double orifCoef = 0.6;     // orifice coefficient
    std::optional<double> tailwater;
};

// A rectangular orifice of width W and height h (ft), area A = W h: as the circular orifice,
// with the height in place of the diameter.
struct RectangularOrificeDevice {
    double invertElev = 0;   // ft
    double widthInches = 0;  // in
    double heightInches = 0; // in
    double orifCoef = 0.6;   // orifice coefficient
    std::optional<double> tailwater;
};

// An open vertical pipe or grate, its rim the crest: the lesser of the weir flow over the rim
// and the orifice flow through its mouth, Q = min(Cw pi D H^1.5, Co pi D2 / 4 sqrt(2g H)),
// H = stage - crest (ft), D the diameter (ft).
struct CircularRiserDevice {
    double crestElev = 0;      // ft
    double diameterInches = 0; // in
    double weirCoef = 3.33;    // weir coefficient of the rim
    double orifCoef = 0.6;     // orifice coefficient of the mouth
    std::optional<double> tailwater;
};

// One device of a multi-stage outlet, as a run reads it from the devices grid.
using MultiStageDevice =
    std::variant<RectangularWeirDevice, VNotchWeirDevice, BroadCrestedWeirDevice,
                 CircularOrificeDevice, RectangularOrificeDevice, CircularRiserDevice>;

// The discharge (cfs) of one device at `stage` (ft); 0 below its crest or invert and for a size
// of 0 or less.
double flowAt(const RectangularWeirDevice& weir, double stage);
double flowAt(const VNotchWeirDevice& weir, double stage);
double flowAt(const BroadCrestedWeirDevice& weir, double stage);
double flowAt(const CircularOrificeDevice& orifice, double stage);
double flowAt(const RectangularOrificeDevice& orifice, double stage);
double flowAt(const CircularRiserDevice& riser, double stage);
double flowAt(const MultiStageDevice& device, double stage);

// The device with the tailwater of its outlet.
MultiStageDevice withTailwater(MultiStageDevice device, std::optional<double> tailwater);

// The elevation (ft) at which the device starts to discharge: its crest or invert.
double controlElevationOf(const MultiStageDevice& device);

// The size a sizing varies, in inches: the length of a weir, the diameter or width of an
// orifice, the diameter of a riser; none for a V-notch weir, which has no opening to vary.
double* openingOf(MultiStageDevice& device);
std::optional<double> openingOf(const MultiStageDevice& device);

} // namespace velmora
