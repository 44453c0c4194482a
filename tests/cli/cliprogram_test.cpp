// velmora-cli as the shell runs it: the commands that draw nothing run in its own process,
// report and plot in velmora-cli-draw, and the user sees the same either way.
#include "cli/cli.h"
#include "clitestsupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace velmora {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using clitest::CliOutcome;
using clitest::readBytes;

const std::string kPond = std::string(VELMORA_EXAMPLES_DIR) + "/detention-pond.vlm";

class CliProgramTest : public clitest::ScratchFolderTest {
  protected:
    // The program run with the words, its standard streams caught in files.
    CliOutcome runProgram(const std::string& program, const std::vector<std::string>& args) {
        const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return {-1, "", program + " could not be started"};
        int status = 0;
        waitpid(pid, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(out), readBytes(err)};
    }
};

struct ProgramCase {
    const char* name;
    std::vector<std::string> args; // OUT stands for a file of the scratch folder
    const char* output;            // that file's name, or none
};

class SameAsInProcessTest : public CliProgramTest,
                            public ::testing::WithParamInterface<ProgramCase> {};

// Whether a command runs in velmora-cli's own process or in the drawing program, its exit
// code, both streams and the file it writes are those of the command run in this process.
TEST_P(SameAsInProcessTest, GivesTheSameStreamsExitCodeAndFile) {
    const ProgramCase& c = GetParam();
    const fs::path output = dir_ / (c.output != nullptr ? c.output : "none");
    std::vector<std::string> args;
    for (const std::string& arg : c.args)
        args.push_back(arg == "OUT" ? output.string() : arg == "POND" ? kPond : arg);

    const CliOutcome inProcess = clitest::runVelmora(args, cliEnvironmentFromProcess());
    const std::string inProcessFile = readBytes(output);
    fs::remove(output);
    const CliOutcome program = runProgram(VELMORA_CLI_PATH, args);

    EXPECT_EQ(program.exitCode, inProcess.exitCode);
    EXPECT_EQ(program.out, inProcess.out);
    EXPECT_EQ(program.err, inProcess.err);
    EXPECT_EQ(readBytes(output), inProcessFile);
    if (c.output != nullptr && inProcess.exitCode == kExitSuccess) {
        EXPECT_FALSE(inProcessFile.empty());
    }
}

const ProgramCase kProgramCases[] = {
    {"RunText", {"run", "POND", "--event", "25"}, nullptr},
    {"RunJsonOnSubSteps", {"run", "POND", "--format", "json", "--max-step", "1"}, nullptr},
    {"Check", {"check", "POND"}, nullptr},
    {"DesignCsv", {"design", "POND", "POND", "--format", "csv"}, nullptr},
    {"SizeWritesTheProject",
     {"size", "POND", "--vary", "pond-area", "--target", "stage=27", "-o", "OUT"},
     "sized.vlm"},
    {"ReportDrawList", {"report", "POND", "--event", "50", "-o", "OUT"}, "page.json"},
    {"ReportWithTheDesignSheet", {"report", "POND", "--design-sheet", "-o", "OUT"}, "page.svg"},
    {"PlotOfOneEvent", {"plot", "POND", "--event", "25", "-o", "OUT"}, "plot.svg"},
    {"ReportIntoAMissingFolder", {"report", "POND", "-o", "OUT"}, "no/page.pdf"},
    {"ReportOfAMissingFile", {"report", "no-such.vlm", "-o", "OUT"}, "page.pdf"},
    {"ReportWithoutItsFile", {"report", "POND"}, nullptr},
    {"PlotOfAJsonFile", {"plot", "POND", "-o", "OUT"}, "plot.json"},
    {"UnknownCommand", {"draw", "POND"}, nullptr},
    {"Help", {"--help"}, nullptr},
    {"Version", {"--version"}, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Commands, SameAsInProcessTest, ::testing::ValuesIn(kProgramCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliProgramTest, VersionIsTheProjects) {
    const CliOutcome version = clitest::runVelmora({"--version"});
    EXPECT_EQ(version.exitCode, kExitSuccess);
    EXPECT_EQ(version.out, "velmora-cli " VELMORA_PROJECT_VERSION "\n");
    EXPECT_EQ(version.err, "");
    EXPECT_THAT(clitest::runVelmora({"--help"}).out, HasSubstr("velmora-cli --help | --version"));
}

// A copy of velmora-cli without the drawing program beside it still runs what draws nothing,
// and says which program it misses for what draws.
TEST_F(CliProgramTest, WithoutTheDrawingProgramReportAndPlotSaySo) {
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    const fs::path copy = bin / "velmora-cli";
    fs::copy_file(VELMORA_CLI_PATH, copy);

    EXPECT_EQ(runProgram(copy.string(), {"run", kPond}).exitCode, kExitSuccess);
    for (const char* command : {"report", "plot"}) {
        const CliOutcome drawn =
            runProgram(copy.string(), {command, kPond, "-o", (dir_ / "out.pdf").string()});
        EXPECT_EQ(drawn.exitCode, kExitFile) << command;
        EXPECT_THAT(drawn.err, HasSubstr("velmora-cli: cannot start "));
        EXPECT_THAT(drawn.err, HasSubstr("velmora-cli-draw: "));
        EXPECT_FALSE(fs::exists(dir_ / "out.pdf"));
    }
}

} // namespace
} // namespace velmora
