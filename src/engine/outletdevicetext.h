// The outlet devices window's texts as a run reads them: each row of the devices grid into a
// device, the tailwater into an elevation, every problem named by the device's row and field;
// and the texts the window shows of them (the main window's one-line summary, a new row).
#pragma once

#include "engine/controls.h"
#include "engine/outletdevicekinds.h"
#include "engine/outletdevices.h"
#include "platform/conversions.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The names of the devices window's grid and tailwater edit, as failures name their control.
inline constexpr std::string_view kOutletDevicesControl = "sgOutletDevices";
inline constexpr std::string_view kTailwaterControl = "edtTailwater";

// A device row, or the tailwater, that a run cannot take. what() is the whole message, such as
// "Outlet device 2 (circular orifice), diameter (in): 'x' is not a valid floating point value";
// row() counts the devices from 1 (0 for the tailwater and for the outlet as a whole), field()
// is the cell, none for the kind or the outlet; reason() is the message without the device,
// as the window says it beside the row ("diameter (in): 'x' is not ...").
class OutletDeviceError : public std::runtime_error {
  public:
    OutletDeviceError(std::string message, std::string reason, int row,
                      std::optional<DeviceField> field, bool tailwater = false);
    int row() const noexcept { return row_; }
    std::optional<DeviceField> field() const noexcept { return field_; }
    const std::string& reason() const noexcept { return reason_; }
    // Whether the tailwater field is what does not read.
    bool concernsTailwater() const noexcept { return tailwater_; }

  private:
    std::string reason_;
    int row_;
    std::optional<DeviceField> field_;
    bool tailwater_;
};

// Whether a row holds nothing typed: no kind and every cell empty. Such a row is no device.
bool isBlankDeviceRow(const OutletDeviceText& row);

// One row as a device: the kind must be one of deviceKinds(), every field the kind takes a
// number (strictly: an empty cell is no number), sizes, coefficients and end contractions 0
// or more, a V-notch's angle above 0 and below 180 degrees. `number` counts from 1.
// Throws OutletDeviceError.
MultiStageDevice readOutletDevice(const OutletDeviceText& row, int number,
                                  const FormatSettings& settings);

// The tailwater elevation (ft): none for an empty text (blanks aside). Throws
// OutletDeviceError for another text that is not a number.
std::optional<double> readTailwater(const std::string& text, const FormatSettings& settings);

// Every device row that is not blank, in order, each with the tailwater. Throws
// OutletDeviceError for the first row that does not read, and when there is no device.
std::vector<MultiStageDevice> readOutletDevices(const OutletDevicesText& text,
                                                const FormatSettings& settings);

// What the main window shows beside its button: "3 devices: circ. orifice 24.50 ft, riser
// 26.00 ft, spillway 27.50 ft", then "; tailwater 25.00 ft" when one is typed; an elevation
// that is not a number shows as typed. "No devices" for none.
std::string outletDevicesSummary(const OutletDevicesText& text, const FormatSettings& settings);

// The kind of a device, and its values by DeviceField (none for a field the kind does not
// take): what a device holds, as the window and the file lay it out.
DeviceKind kindOf(const MultiStageDevice& device);
std::array<std::optional<double>, kDeviceFieldCount> fieldValuesOf(const MultiStageDevice& device);

// A new row of the kind, its coefficients (and a V-notch's angle) filled in.
OutletDeviceText newDeviceRow(DeviceKind kind, const FormatSettings& settings);

// The row with another kind: the cells the new kind does not use emptied, and an empty cell,
// or a cell that still holds the old kind's initial value (however written), given the new
// kind's initial value.
OutletDeviceText withKind(OutletDeviceText row, DeviceKind kind, const FormatSettings& settings);

} // namespace velmora
