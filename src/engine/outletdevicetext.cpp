#include "engine/outletdevicetext.h"

#include <cstddef>
#include <type_traits>

namespace velmora {

namespace {

constexpr double kHalfTurnDegrees = 180.0; // a V-notch opens less than a straight line
constexpr int kSummaryDigits = 2;          // ft, the summary's elevations

std::size_t cellOf(DeviceField field) {
    return static_cast<std::size_t>(field);
}

std::string devicePlace(int number, std::optional<DeviceKind> kind) {
    std::string place = "Outlet device " + std::to_string(number);
    if (kind)
        place += " (" + std::string(deviceKindEntry(*kind).inSentence) + ")";
    return place;
}

[[noreturn]] void fail(int number, std::optional<DeviceKind> kind, std::optional<DeviceField> field,
                       const std::string& reason) {
    throw OutletDeviceError(devicePlace(number, kind) + (field ? ", " : ": ") + reason, reason,
                            number, field);
}

bool isSize(DeviceField field) {
    return field == DeviceField::Length || field == DeviceField::Diameter ||
           field == DeviceField::Height;
}

// Why a value cannot stand in its field; none when it can.
std::optional<std::string> valueProblem(DeviceField field, double value,
                                        const FormatSettings& settings) {
    if (field == DeviceField::Elevation)
        return std::nullopt;
    if (field == DeviceField::Angle) {
        if (value > 0.0 && value < kHalfTurnDegrees)
            return std::nullopt;
        return FloatToStr(value, settings) + " is not between 0 and 180 degrees";
    }
    if (value >= 0.0)
        return std::nullopt;
    return FloatToStr(value, settings) + " is less than 0" +
           (isSize(field) ? " (a size of 0 closes the device)" : "");
}

// The kind's fields read from their cells, by DeviceField.
std::array<double, kDeviceFieldCount> fieldValues(const OutletDeviceText& row, DeviceKind kind,
                                                  int number, const FormatSettings& settings) {
    std::array<double, kDeviceFieldCount> values{};
    for (const DeviceFieldEntry& entry : deviceKindEntry(kind).fields) {
        const std::string& text = row.cells[cellOf(entry.field)];
        double value = 0;
        try {
            value = StrToFloat(text, settings);
        } catch (const ConversionError& error) {
            fail(number, kind, entry.field, std::string(entry.name) + ": " + error.what());
        }
        if (const auto problem = valueProblem(entry.field, value, settings))
            fail(number, kind, entry.field, std::string(entry.name) + ": " + *problem);
        values[cellOf(entry.field)] = value;
    }
    return values;
}

MultiStageDevice deviceOf(DeviceKind kind, const std::array<double, kDeviceFieldCount>& v) {
    const auto at = [&v](DeviceField field) {
        return v[cellOf(field)];
    };
    using enum DeviceField;
    switch (kind) {
    case DeviceKind::RectangularWeir:
        return RectangularWeirDevice{at(Elevation), at(Length), at(WeirCoef), at(EndContractions),
                                     std::nullopt};
    case DeviceKind::VNotchWeir:
        return VNotchWeirDevice{at(Elevation), at(Angle), at(WeirCoef), std::nullopt};
    case DeviceKind::BroadCrestedWeir:
        return BroadCrestedWeirDevice{at(Elevation), at(Length), at(WeirCoef), std::nullopt};
    case DeviceKind::CircularOrifice:
        return CircularOrificeDevice{at(Elevation), at(Diameter), at(OrifCoef), std::nullopt};
    case DeviceKind::RectangularOrifice:
        return RectangularOrificeDevice{at(Elevation), at(Length), at(Height), at(OrifCoef),
                                        std::nullopt};
    case DeviceKind::CircularRiser:
        break;
    }
    return CircularRiserDevice{at(Elevation), at(Diameter), at(WeirCoef), at(OrifCoef),
                               std::nullopt};
}

bool blank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// Whether a cell holds that value, however it is written ("3", "3.0").
bool holdsValue(const std::string& cell, double value, const FormatSettings& settings) {
    try {
        return StrToFloat(cell, settings) == value;
    } catch (const ConversionError&) {
        return false;
    }
}

std::string initialText(const DeviceFieldEntry& entry, const FormatSettings& settings) {
    return entry.initial ? FloatToStr(*entry.initial, settings) : std::string();
}

} // namespace

OutletDeviceError::OutletDeviceError(std::string message, std::string reason, int row,
                                     std::optional<DeviceField> field, bool tailwater)
    : std::runtime_error(std::move(message)), reason_(std::move(reason)), row_(row), field_(field),
      tailwater_(tailwater) {}

bool isBlankDeviceRow(const OutletDeviceText& row) {
    if (!blank(row.kind))
        return false;
    for (const std::string& cell : row.cells)
        if (!blank(cell))
            return false;
    return true;
}

MultiStageDevice readOutletDevice(const OutletDeviceText& row, int number,
                                  const FormatSettings& settings) {
    const std::optional<DeviceKind> kind = deviceKindNamed(row.kind);
    if (!kind)
        fail(number, std::nullopt, std::nullopt,
             blank(row.kind) ? std::string("no kind is chosen")
                             : "'" + row.kind + "' is not a kind of device");
    return deviceOf(*kind, fieldValues(row, *kind, number, settings));
}

std::optional<double> readTailwater(const std::string& text, const FormatSettings& settings) {
    if (blank(text))
        return std::nullopt;
    try {
        return StrToFloat(text, settings);
    } catch (const ConversionError& error) {
        const std::string reason = std::string("tailwater elevation (ft): ") + error.what();
        throw OutletDeviceError("Outlet devices, " + reason, reason, 0, std::nullopt, true);
    }
}

std::vector<MultiStageDevice> readOutletDevices(const OutletDevicesText& text,
                                                const FormatSettings& settings) {
    const std::optional<double> tailwater = readTailwater(text.tailwater, settings);
    std::vector<MultiStageDevice> devices;
    int number = 0;
    for (const OutletDeviceText& row : text.devices) {
        ++number;
        if (isBlankDeviceRow(row))
            continue;
        devices.push_back(withTailwater(readOutletDevice(row, number, settings), tailwater));
    }
    if (devices.empty()) {
        const std::string reason =
            "the multi-stage outlet has no devices: add them in Outlet Devices...";
        throw OutletDeviceError("Outlet devices: " + reason, reason, 0, std::nullopt);
    }
    return devices;
}

std::string outletDevicesSummary(const OutletDevicesText& text, const FormatSettings& settings) {
    std::vector<std::string> parts;
    for (const OutletDeviceText& row : text.devices) {
        if (isBlankDeviceRow(row))
            continue;
        const std::optional<DeviceKind> kind = deviceKindNamed(row.kind);
        std::string part = kind ? std::string(deviceKindEntry(*kind).shortName)
                                : (blank(row.kind) ? std::string("no kind") : row.kind);
        const std::string& elevation = row.cells[cellOf(DeviceField::Elevation)];
        try {
            part += " " +
                    FloatToStrF(StrToFloat(elevation, settings), ffFixed, 15, kSummaryDigits,
                                settings) +
                    " ft";
        } catch (const ConversionError&) {
            if (!blank(elevation))
                part += " " + elevation;
        }
        parts.push_back(std::move(part));
    }
    if (parts.empty())
        return "No devices";
    std::string summary = std::to_string(parts.size()) +
                          (parts.size() == 1 ? " device: " : " devices: ") + parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i)
        summary += ", " + parts[i];
    if (!blank(text.tailwater)) {
        try {
            summary += "; tailwater " +
                       FloatToStrF(StrToFloat(text.tailwater, settings), ffFixed, 15,
                                   kSummaryDigits, settings) +
                       " ft";
        } catch (const ConversionError&) {
            summary += "; tailwater " + text.tailwater;
        }
    }
    return summary;
}

DeviceKind kindOf(const MultiStageDevice& device) {
    return static_cast<DeviceKind>(device.index());
}

std::array<std::optional<double>, kDeviceFieldCount> fieldValuesOf(const MultiStageDevice& device) {
    std::array<std::optional<double>, kDeviceFieldCount> values;
    const auto set = [&values](DeviceField field, double value) {
        values[cellOf(field)] = value;
    };
    using enum DeviceField;
    std::visit(
        [&](const auto& kind) {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (requires { kind.crestElev; })
                set(Elevation, kind.crestElev);
            if constexpr (requires { kind.invertElev; })
                set(Elevation, kind.invertElev);
            if constexpr (requires { kind.lengthInches; })
                set(Length, kind.lengthInches);
            if constexpr (requires { kind.widthInches; })
                set(Length, kind.widthInches);
            if constexpr (requires { kind.diameterInches; })
                set(Diameter, kind.diameterInches);
            if constexpr (requires { kind.heightInches; })
                set(Height, kind.heightInches);
            if constexpr (requires { kind.angleDegrees; })
                set(Angle, kind.angleDegrees);
            if constexpr (requires { kind.weirCoef; })
                set(WeirCoef, kind.weirCoef);
            if constexpr (requires { kind.orifCoef; })
                set(OrifCoef, kind.orifCoef);
            if constexpr (std::is_same_v<Kind, RectangularWeirDevice>)
                set(EndContractions, kind.endContractions);
        },
        device);
    return values;
}

OutletDeviceText newDeviceRow(DeviceKind kind, const FormatSettings& settings) {
    OutletDeviceText row;
    row.kind = std::string(deviceKindEntry(kind).word);
    for (const DeviceFieldEntry& entry : deviceKindEntry(kind).fields)
        row.cells[cellOf(entry.field)] = initialText(entry, settings);
    return row;
}

OutletDeviceText withKind(OutletDeviceText row, DeviceKind kind, const FormatSettings& settings) {
    const std::optional<DeviceKind> old = deviceKindNamed(row.kind);
    row.kind = std::string(deviceKindEntry(kind).word);
    for (int f = 0; f < kDeviceFieldCount; ++f) {
        const auto field = static_cast<DeviceField>(f);
        std::string& cell = row.cells[static_cast<std::size_t>(f)];
        const DeviceFieldEntry* entry = fieldOfKind(kind, field);
        if (entry == nullptr) {
            cell.clear();
            continue;
        }
        const DeviceFieldEntry* before = old ? fieldOfKind(*old, field) : nullptr;
        const bool oldInitial =
            before != nullptr && before->initial && holdsValue(cell, *before->initial, settings);
        if (blank(cell) || oldInitial)
            cell = initialText(*entry, settings);
    }
    return row;
}

} // namespace velmora
