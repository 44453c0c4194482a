#include "engine/outletdevicekinds.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace velmora {

namespace {

using enum DeviceField;

constexpr std::array kRectangularWeirFields = std::to_array<DeviceFieldEntry>({
    {Elevation, "crest elevation (ft)", "crest", std::nullopt},
    {Length, "length (in)", "length", std::nullopt},
    {WeirCoef, "weir coefficient", "coefficient", 3.33},
    {EndContractions, "end contractions", "endContractions", 0.0},
});

constexpr std::array kVNotchWeirFields = std::to_array<DeviceFieldEntry>({
    {Elevation, "notch bottom elevation (ft)", "crest", std::nullopt},
    {Angle, "angle (deg)", "angle", 90.0},
    {WeirCoef, "weir coefficient", "coefficient", 2.5},
});

constexpr std::array kBroadCrestedWeirFields = std::to_array<DeviceFieldEntry>({
    {Elevation, "crest elevation (ft)", "crest", std::nullopt},
    {Length, "length (in)", "length", std::nullopt},
    {WeirCoef, "weir coefficient", "coefficient", 3.0},
});

constexpr std::array kCircularOrificeFields = std::to_array<DeviceFieldEntry>({
    {Elevation, "invert elevation (ft)", "invert", std::nullopt},
    {Diameter, "diameter (in)", "diameter", std::nullopt},
    {OrifCoef, "orifice coefficient", "coefficient", 0.6},
});

constexpr std::array kRectangularOrificeFields = std::to_array<DeviceFieldEntry>({
    {Elevation, "invert elevation (ft)", "invert", std::nullopt},
    {Length, "width (in)", "width", std::nullopt},
    {Height, "height (in)", "height", std::nullopt},
    {OrifCoef, "orifice coefficient", "coefficient", 0.6},
});

constexpr std::array kCircularRiserFields = std::to_array<DeviceFieldEntry>({
    {Elevation, "crest elevation (ft)", "crest", std::nullopt},
    {Diameter, "diameter (in)", "diameter", std::nullopt},
    {WeirCoef, "weir coefficient", "weirCoefficient", 3.33},
    {OrifCoef, "orifice coefficient", "orificeCoefficient", 0.6},
});

constexpr std::array<DeviceKindEntry, kDeviceKindCount> kKinds{{
    {DeviceKind::RectangularWeir, "rectangular-weir", "Rectangular weir", "rectangular weir",
     "rect. weir", kRectangularWeirFields},
    {DeviceKind::VNotchWeir, "vnotch-weir", "V-notch weir", "V-notch weir", "V-notch weir",
     kVNotchWeirFields},
    {DeviceKind::BroadCrestedWeir, "broad-weir", "Broad-crested weir", "broad-crested weir",
     "spillway", kBroadCrestedWeirFields},
    {DeviceKind::CircularOrifice, "circular-orifice", "Circular orifice", "circular orifice",
     "circ. orifice", kCircularOrificeFields},
    {DeviceKind::RectangularOrifice, "rectangular-orifice", "Rectangular orifice",
     "rectangular orifice", "rect. orifice", kRectangularOrificeFields},
    {DeviceKind::CircularRiser, "circular-riser", "Circular riser", "circular riser", "riser",
     kCircularRiserFields},
}};

bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

std::span<const DeviceKindEntry> deviceKinds() {
    return kKinds;
}

const DeviceKindEntry& deviceKindEntry(DeviceKind kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

std::optional<DeviceKind> deviceKindNamed(std::string_view text) {
    const std::string_view name = trimmed(text);
    for (const DeviceKindEntry& entry : kKinds)
        if (sameLetters(name, entry.word) || sameLetters(name, entry.name))
            return entry.kind;
    return std::nullopt;
}

std::optional<DeviceField> openingField(DeviceKind kind) {
    switch (kind) {
    case DeviceKind::RectangularWeir:
    case DeviceKind::BroadCrestedWeir:
    case DeviceKind::RectangularOrifice:
        return DeviceField::Length;
    case DeviceKind::CircularOrifice:
    case DeviceKind::CircularRiser:
        return DeviceField::Diameter;
    case DeviceKind::VNotchWeir:
        break;
    }
    return std::nullopt;
}

const DeviceFieldEntry* fieldOfKind(DeviceKind kind, DeviceField field) {
    for (const DeviceFieldEntry& entry : deviceKindEntry(kind).fields)
        if (entry.field == field)
            return &entry;
    return nullptr;
}

} // namespace velmora
