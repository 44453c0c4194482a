// The paths a project file's bytes take through the program, as the fuzz targets and the
// corpus test follow them: the reader alone, and the whole way velmora-cli takes a file
// (read, Open into the controls, the Results command's capture, a results run of every
// design event, the design check, the hydrographs' points, the report's draw list, Save of
// what Open filled, and sizing).
//
// Everything the program catches on that way ends the path with a message; anything else
// (another exception, a crash, a sanitizer report) is a fault of the program.
#pragma once

#include "engine/capture.h"
#include "engine/controls.h"
#include "platform/conversions.h"
#include "projectfile/projectfile.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::fuzzing {

// The settings a file is read under: the C locale's, and a decimal comma with a day-first
// date, where the file's points are turned into commas.
FormatSettings pointSettings();
FormatSettings commaSettings();

// What is wrong with a reader's answer: a whole read carries no error, a failed one a message
// (and the line it stopped on, 0 for the file as a whole). Empty when nothing is wrong.
std::string readResultFault(const ReadResult& read);

// Where the whole path ended.
enum class PathEnd {
    Drawn,         // every design event was run, checked and drawn
    CaptureFailed, // a table cell did not convert
    RunFailed,     // a results run or the design check failed ("CHECK DATA!")
};

struct PathOutcome {
    ReadResult read; // Open goes on with what a failed read delivered, as the window does
    PathEnd end = PathEnd::Drawn;
    std::string message;        // why the capture, a run or a check failed
    std::size_t drawnBytes = 0; // the draw lists' length, all events together
    int notFinitePoints = 0;    // chart points of a successful run that are not finite
    int notFiniteResults = 0;   // routing values and maxima of a successful run not finite
    std::string saveFault;      // how Save of the opened project lost or changed something
    std::string sizingFault;    // a sized value that is not finite or lies outside its range
};

// `size` of a project whose runs succeed: the opening (but for a stage-discharge table) and
// the pond area against the pre-development rates, and the pond area against the stage of
// the design event's peak. Empty when every search ended with a value in its range or none.
std::string sizingFault(const MainWindowControls& controls, const CapturedTables& captured,
                        const FormatSettings& settings);

// The whole path of one file's bytes. Throws only what the program does not catch.
PathOutcome followFilePath(std::string_view bytes, const FormatSettings& settings);

// Save of what Open put into the controls, as the user would save it at once: when every value
// converts, the written text must open again whole and save to the same text, with no value
// that is not a number. Empty when Save kept the project, or refused it with its message.
std::string saveRoundTripFault(const ReadResult& read, const FormatSettings& settings);

// What is wrong with an outcome: as readResultFault, a failure without a message, a chart
// point or a result that is not finite, a Save that does not open to the same project, or a
// sizing fault.
std::string pathOutcomeFault(const PathOutcome& outcome);

// The way an imported precipitation frequency table takes (velmora-cli import-rainfall and
// Tools > Import Rainfall...): read, the rows up to a day, the rainfall grid filled and
// captured, and the intensities at a Tc of 45 minutes, under both settings. What the reader
// refuses must say why; every number it delivers must be finite, every cell it fills must
// convert, and the intensities must be finite. Empty when nothing is wrong.
std::string precipitationCsvFault(std::string_view bytes);

} // namespace velmora::fuzzing
