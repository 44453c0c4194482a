// A precipitation frequency table put into the rainfall grid, and the pre-development
// intensities read off the rainfall grid at the time of concentration: the same steps for the
// desktop program's commands and velmora-cli import-rainfall.
#pragma once

#include "engine/capture.h"
#include "projectcontrols/projectcontrols.h"
#include "projectfile/precipitationcsv.h"

#include <array>
#include <vector>

namespace velmora {

// The longest duration imported unless the user chooses another: a day.
inline constexpr double kDefaultImportHours = 24.0; // h

// Replaces the rainfall grid's rows (its headings stay) with one row per duration: the
// duration in hours to four decimals and the five depths in inches to three, as the grid and
// the project file show them.
void fillRainfallGrid(TextGrid& grid, const std::vector<PrecipitationRow>& rows,
                      const FormatSettings& settings);

// Reads the time of concentration from EditPreTc and the rainfall grid as a capture takes it,
// and writes each event's intensity at Tc (in/h, three decimals) into the user intensities,
// selecting the user supplied method. Returns the intensities. Throws EditConversionError for
// a Tc that is not a number, CellConversionError for a cell, IntensityAtTcError for a Tc the
// table cannot answer; the form is unchanged then.
std::array<double, kReturnPeriodCount> fillIntensitiesAtTc(ProjectForm& form,
                                                           const FormatSettings& settings);

} // namespace velmora
