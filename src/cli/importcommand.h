// `velmora-cli import-rainfall`: a NOAA Atlas 14 precipitation frequency table into a
// project's rainfall grid, and optionally the pre-development intensities at Tc.
#pragma once

#include "cli/cli.h"

#include <optional>
#include <ostream>
#include <string>

namespace velmora {

struct ImportOptions {
    std::string table;   // the CSV file
    std::string project; // the project it goes into
    std::string output;  // the project written with the imported rows
    double maxHours = 24;
    bool intensitiesAtTc = false;
};

// Prints what was imported. Throws CommandFailure: exit 2 for a table or project that cannot
// be read (the table's message names what is missing and the line) or an output that cannot be
// written, 3 for a project whose values do not convert or a Tc the table cannot answer.
int commandImportRainfall(const ImportOptions& options, std::ostream& out,
                          const CliEnvironment& environment);

} // namespace velmora
