// The permit criteria between the project file's [criteria] section and the controls.
#pragma once

#include "engine/controls.h"
#include "projectfile/projectfile.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// A number typed in a control as the extension writes it: checked to convert strictly, then
// the digits as typed with a point for the settings' decimal separator ("1,5" is "1.5"). Throws
// EditConversionError naming the control (and the row of a grid) when it does not convert.
std::string extensionNumberWord(const std::string& text, const FormatSettings& settings,
                                std::string_view control, int row = 0);

// The section of the criteria as typed, each key written only when its field holds something;
// none when no criterion is set. Throws EditConversionError for a number that does not convert.
std::optional<ExtensionSection> criteriaSection(const CriteriaControls& criteria,
                                                const FormatSettings& settings);

// The criteria of a section as read (numbers with the settings' decimal separator already).
CriteriaControls criteriaFromSection(const ExtensionSection& section);

} // namespace velmora
