#include "cli/program.h"

#include "cli/cli.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace velmora {

namespace {

// velmora-cli-draw: VELMORA_DRAWING_PROGRAM is its path from the folder of this program, the
// same in the build tree as under the install prefix.
std::filesystem::path drawingProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return (self.parent_path() / VELMORA_DRAWING_PROGRAM).lexically_normal();
}

// Replaces this process with velmora-cli-draw given the same words; returns only on failure.
int runDrawingProgram(int argc, char** argv) {
    const std::string path = drawingProgram().string();
    if (path.empty()) {
        std::cerr << "velmora-cli: cannot find velmora-cli-draw: this program's own path is "
                     "unknown\n";
        return kExitFile;
    }
    std::vector<char*> words{const_cast<char*>(path.c_str())};
    words.insert(words.end(), argv + 1, argv + argc);
    words.push_back(nullptr);
    execv(path.c_str(), words.data());
    std::cerr << "velmora-cli: cannot start " << path << ": " << std::strerror(errno) << '\n';
    return kExitFile;
}

} // namespace

int runCliProgram(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (drawsFiles(args))
        return runDrawingProgram(argc, argv);
    return runCommand(args, std::cout, std::cerr, cliEnvironmentFromProcess(), FileWriters{});
}

} // namespace velmora
