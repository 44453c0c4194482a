// The kinds of device a multi-stage outlet holds, as data: the word the project file writes,
// the names the window and the messages give, and the fields each kind takes, in the order the
// file holds them. The devices grid has one column per field; a kind leaves the others empty.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace velmora {

// The device kinds, in the order of the window's list and of MultiStageDevice's alternatives.
enum class DeviceKind : int {
    RectangularWeir = 0,
    VNotchWeir,
    BroadCrestedWeir,
    CircularOrifice,
    RectangularOrifice,
    CircularRiser,
};
inline constexpr int kDeviceKindCount = 6;

// The devices grid's columns after the kind, each one quantity.
enum class DeviceField : int {
    Elevation = 0,   // ft: a crest, a notch's bottom or an invert
    Length,          // in: a weir's length or a rectangular orifice's width
    Diameter,        // in
    Height,          // in
    Angle,           // degrees
    WeirCoef,        // weir coefficient
    OrifCoef,        // orifice coefficient
    EndContractions, // count
};
inline constexpr int kDeviceFieldCount = 8;

// A field as a kind takes it: its name in messages ("diameter (in)"), its key in JSON output and
// the value a new device starts with (none: the user types it).
struct DeviceFieldEntry {
    DeviceField field;
    std::string_view name;
    std::string_view jsonKey;
    std::optional<double> initial;
};

struct DeviceKindEntry {
    DeviceKind kind;
    std::string_view word;                    // in the project file: "circular-orifice"
    std::string_view name;                    // in the window's list: "Circular orifice"
    std::string_view inSentence;              // in messages: "circular orifice"
    std::string_view shortName;               // in the one-line summary: "circ. orifice"
    std::span<const DeviceFieldEntry> fields; // in the file's order
};

// The six kinds, in DeviceKind order.
std::span<const DeviceKindEntry> deviceKinds();

const DeviceKindEntry& deviceKindEntry(DeviceKind kind);

// The kind the file's word, or the window's name (case aside), stands for; none for another
// text.
std::optional<DeviceKind> deviceKindNamed(std::string_view text);

// The entry of a field a kind takes; none when the kind does not use it.
const DeviceFieldEntry* fieldOfKind(DeviceKind kind, DeviceField field);

// The field a sizing varies: a weir's length, an orifice's diameter or width, a riser's
// diameter; none for a V-notch weir.
std::optional<DeviceField> openingField(DeviceKind kind);

// The devices grid's column headings, with units: "Crest/Invert (ft)", ... by DeviceField.
inline constexpr std::array<std::string_view, kDeviceFieldCount> kDeviceFieldHeadings{
    "Crest/Invert (ft)", "Length/Width (in)", "Diameter (in)", "Height (in)",
    "Angle (deg)",       "Weir Coef.",        "Orif. Coef.",   "End Contr."};

} // namespace velmora
