#include "projectcontrols/outletsection.h"

#include "engine/outletdevicekinds.h"
#include "engine/outletdevicetext.h"
#include "projectcontrols/projectcontrols.h"

#include <array>
#include <charconv>
#include <cstddef>

namespace velmora {

namespace {

constexpr std::string_view kTailwaterKey = "tailwater";
constexpr std::string_view kDeviceKey = "device";

std::string withoutBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool blank(const std::string& text) {
    return withoutBlanks(text).empty();
}

std::string deviceFieldPlace(int row, std::optional<DeviceKind> kind,
                             const DeviceFieldEntry* field) {
    std::string place = "Outlet device " + std::to_string(row);
    if (kind)
        place += " (" + std::string(deviceKindEntry(*kind).inSentence) + ")";
    if (field != nullptr)
        place += ", " + std::string(field->name);
    return place;
}

// The field's text converted strictly, written as typed.
std::string fieldWord(const std::string& text, int row, DeviceKind kind,
                      const DeviceFieldEntry& field, const FormatSettings& settings) {
    try {
        return extensionNumberText(text, StrToFloat(text, settings), settings);
    } catch (const ConversionError& error) {
        throw DeviceConversionError(text, error.what(), kOutletDevicesControl, row,
                                    1 + static_cast<int>(field.field),
                                    deviceFieldPlace(row, kind, &field));
    }
}

ExtensionLine deviceLine(const OutletDeviceText& device, int row, const FormatSettings& settings) {
    const std::optional<DeviceKind> kind = deviceKindNamed(device.kind);
    if (!kind)
        throw DeviceConversionError(
            device.kind,
            blank(device.kind) ? std::string("No kind of device is chosen")
                               : "'" + device.kind + "' is not a kind of device",
            kOutletDevicesControl, row, 0, deviceFieldPlace(row, std::nullopt, nullptr));
    ExtensionLine line;
    line.key = std::string(kDeviceKey);
    line.words.push_back(std::string(deviceKindEntry(*kind).word));
    for (const DeviceFieldEntry& field : deviceKindEntry(*kind).fields)
        line.words.push_back(fieldWord(device.cells[static_cast<std::size_t>(field.field)], row,
                                       *kind, field, settings));
    return line;
}

} // namespace

OutletDevicesText outletDevicesOfSection(const ExtensionSection& section) {
    OutletDevicesText devices;
    for (const ExtensionLine& line : section.lines) {
        if (line.key == kTailwaterKey && !line.words.empty()) {
            devices.tailwater = line.words.front();
            continue;
        }
        if (line.key != kDeviceKey || line.words.empty())
            continue;
        const std::optional<DeviceKind> kind = deviceKindNamed(line.words.front());
        OutletDeviceText row;
        row.kind = line.words.front();
        if (kind) {
            const auto fields = deviceKindEntry(*kind).fields;
            for (std::size_t i = 0; i < fields.size() && i + 1 < line.words.size(); ++i)
                row.cells[static_cast<std::size_t>(fields[i].field)] = line.words[i + 1];
        }
        devices.devices.push_back(std::move(row));
    }
    return devices;
}

std::optional<ExtensionSection> outletSectionOf(const OutletDevicesText& devices,
                                                const FormatSettings& settings) {
    ExtensionSection section;
    section.name = "outlet";
    if (!blank(devices.tailwater)) {
        ExtensionLine line;
        line.key = std::string(kTailwaterKey);
        try {
            line.words.push_back(extensionNumberText(
                devices.tailwater, StrToFloat(devices.tailwater, settings), settings));
        } catch (const ConversionError& error) {
            throw DeviceConversionError(devices.tailwater, error.what(), kTailwaterControl, 0, 0,
                                        "Tailwater elevation (ft)");
        }
        section.lines.push_back(std::move(line));
    }
    int row = 0;
    for (const OutletDeviceText& device : devices.devices) {
        ++row;
        if (!isBlankDeviceRow(device))
            section.lines.push_back(deviceLine(device, row, settings));
    }
    if (section.lines.empty())
        return std::nullopt;
    return section;
}

std::string extensionNumberText(const std::string& typed, double value,
                                const FormatSettings& settings) {
    std::string text = withoutBlanks(typed);
    for (char& c : text)
        if (c == settings.decimalSeparator)
            c = '.';
    if (isExtensionNumber(text))
        return text;
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), written.ptr);
}

} // namespace velmora
