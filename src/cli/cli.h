// velmora-cli: runs saved projects without the desktop program. velmora_cli_core reads the
// options and runs run, check, design and size with the standard library only; report and plot
// hand their drawing to the file writers they are given, which draw with Qt (velmora_cli).
#pragma once

#include "cli/plotcommand.h"
#include "cli/reportcommand.h"
#include "platform/conversions.h"

#include <ostream>
#include <string>
#include <vector>

namespace velmora {

// Exit codes of velmora-cli.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitFile = 2;         // the file could not be opened, read or written
inline constexpr int kExitProject = 3;      // the capture or the results run failed
inline constexpr int kExitTargetMissed = 4; // design: an event above its pre-development rate;
                                            // size: no value in the range meets the target

// The conventions the command line runs under: the locale's decimal separator and short date
// pattern, and its name (for the paper size of a printed report).
struct CliEnvironment {
    FormatSettings settings;
    std::string localeName = "C";
};

// The environment's locale: the first non-empty of LC_ALL, LC_NUMERIC and LANG.
CliEnvironment cliEnvironmentFromProcess();

// How report and plot write their files; each returns an empty text on success, else why
// nothing was written.
struct FileWriters {
    std::string (*report)(const ResultsRun& run, const ReportRequest& request,
                          const FormatSettings& settings) = nullptr;
    std::string (*plot)(const DesignCheck& check, const PlotRequest& request,
                        const FormatSettings& settings) = nullptr;
};

// Whether the words name a command that draws a file (report, plot), one that needs writers.
bool drawsFiles(const std::vector<std::string>& args);

// Runs the command the words name (the words after the program name) in this process.
int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const CliEnvironment& environment, const FileWriters& writers);

// The rest is velmora_cli's, which links Qt: what the tests call and velmora-cli-draw runs.

// The writers of report and plot, which draw with Qt.
FileWriters qtFileWriters();

// Every command in this process, report and plot drawn with qtFileWriters(). args are the
// words after the program name.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const CliEnvironment& environment);

} // namespace velmora
