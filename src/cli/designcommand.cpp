#include "cli/designcommand.h"

#include "cli/commandfailure.h"
#include "cli/projectrun.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr std::size_t kFileColumnGap = 2; // characters between the file names and the events

// The check of one file; throws CommandFailure as `run` does.
DesignCheck checkFile(const std::string& path, const DesignOptions& options,
                      const FormatSettings& settings) {
    const ProjectRun project = runProject(path, rp5Year, settings);
    try {
        DesignCheck check = checkDesign(project.run, options.maxStepMinutes, settings);
        if (project.run.inputs.criteria.any())
            addRecoveryAndCriteria(project.run, check);
        return check;
    } catch (const RefinementError& e) {
        throw CommandFailure{kExitProject, e.what(), false};
    } catch (const RunError& e) {
        throw CommandFailure{kExitProject, std::string(e.what()) + " " + e.detail(), false};
    }
}

// Whether any of the files sets a criterion: the table then has the criteria's columns. A file
// that cannot be read sets none (its failure is told when it is checked).
bool anyCriteria(const std::vector<std::string>& projects, const FormatSettings& settings) {
    for (const std::string& path : projects) {
        try {
            const ReadResult read = readProjectFile(path, settings);
            if (read.ok() && findSection(read.words.extension, "criteria") != nullptr)
                return true;
        } catch (const FileOpenError&) {
        }
    }
    return false;
}

} // namespace

int commandDesign(const DesignOptions& options, std::ostream& out, std::ostream& err,
                  const CliEnvironment& environment) {
    std::size_t fileWidth = std::string("File").size();
    for (const std::string& path : options.projects)
        fileWidth = std::max(fileWidth, path.size());
    DesignTable table(out, options.format, fileWidth + kFileColumnGap, environment.settings,
                      anyCriteria(options.projects, environment.settings));
    table.begin();
    bool unreadable = false;
    bool failedRun = false;
    bool missed = false;
    for (const std::string& path : options.projects) {
        try {
            const DesignCheck check = checkFile(path, options, environment.settings);
            table.rows(path, check);
            missed = missed || !check.meetsPreDevelopment() || !check.meetsCriteria();
        } catch (const CommandFailure& failure) {
            err << (failure.namesFile ? "" : path + ": ") << failure.message << '\n';
            (failure.exitCode == kExitFile ? unreadable : failedRun) = true;
        }
    }
    table.end();
    if (failedRun)
        return kExitProject;
    if (unreadable)
        return kExitFile;
    return missed ? kExitTargetMissed : kExitSuccess;
}

} // namespace velmora
