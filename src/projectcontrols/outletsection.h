// The multi-stage outlet between the project file's [outlet] section and the devices window's
// texts: Open puts the section's words into the devices, Save converts the devices into the
// section's lines, numbers as the user typed them with a point.
#pragma once

#include "engine/controls.h"
#include "projectfile/projectfile.h"

#include <optional>
#include <string>

namespace velmora {

// The section's tailwater and devices as the window shows them, the words in the order of the
// device's kind (its fields in DeviceField cells). The words carry the settings' decimal
// separator already (as the reader delivers them).
OutletDevicesText outletDevicesOfSection(const ExtensionSection& section);

// The devices window's texts as an [outlet] section: "tailwater FT" when one is typed, then
// one "device KIND ..." line per device row that is not blank; none when there is neither.
// Throws DeviceConversionError (projectcontrols.h) at the first kind that names none of the
// kinds and the first field of its kind that does not convert.
std::optional<ExtensionSection> outletSectionOf(const OutletDevicesText& devices,
                                                const FormatSettings& settings);

// A number the user typed as the extension writes it: the text without its blanks, the
// settings' decimal separator a point; `value` written back exactly where the typed text is no
// such number (a text the settings read that the extension's form does not take).
std::string extensionNumberText(const std::string& typed, double value,
                                const FormatSettings& settings);

} // namespace velmora
