// The three ways `velmora-cli run` prints a results run.
#pragma once

#include "engine/resultsrun.h"
#include "platform/conversions.h"

#include <ostream>
#include <string>

namespace velmora {

// The shortest text that reads back to the same double, with a point.
std::string roundTripNumber(double value);

// A readable table: header, inputs, pre-development rate, outlet, the design event's rows and
// the four maxima, numbers as the report writes them.
void printRunText(std::ostream& out, const ResultsRun& run, const FormatSettings& settings);

// The design event's rows, one line each, after a line of field names.
void printRunCsv(std::ostream& out, const ResultsRun& run);

// The whole run: every event's rows, the design event's values and summary. `moreMembers`
// (", \"key\": value...") is written after them, inside the object.
void printRunJson(std::ostream& out, const ResultsRun& run, const std::string& moreMembers = {});

// `run --format json`'s member of a storage other than the prism: ",\n \"storage\": {\"type\":
// \"elevation-area\", \"method\": \"conic\", \"rows\": [{\"elevation\": 23, \"area\": 0.85}, ...]}"
// (a table's rows with "volume" for an elevation-volume table; a basin's "bottom", "length",
// "width" and "slope"); empty for the prism.
std::string storageJsonMember(const ResultsRun& run);

// `run --format json`'s member of a multi-stage outlet: ",\n \"outlet\": {\"tailwater\": ...,
// \"devices\": [{\"kind\": \"circular-orifice\", \"invert\": 24, ...}]}", each device's fields
// by the kind's keys; empty for any other outlet.
std::string outletJsonMember(const ResultsRun& run);

} // namespace velmora
