#include "cli/cli.h"

namespace velmora {

FileWriters qtFileWriters() {
    return FileWriters{writeReport, writePlot};
}

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return runCli(args, out, err, cliEnvironmentFromProcess());
}

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const CliEnvironment& environment) {
    return runCommand(args, out, err, environment, qtFileWriters());
}

} // namespace velmora
