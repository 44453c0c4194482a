// What the command line's tests share: velmora-cli run in the process, and a scratch folder
// for the files a test writes.
#pragma once

#include "cli/cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace velmora::clitest {

// The worked weir step: one pond of one acre on a pool at 100 ft, a 12-inch weir with its
// crest at 100.5 and no percolation; 7.2 and 2.4 inches of rain on one acre of C 1 in two
// quarter-hour steps bring 0.6 and 0.2 acre-feet. The pre-development side uses the city
// curves: Tc 10 minutes, 5 acres of C 0.3. The pond still rises at the storm's end: every
// event peaks on its last row (line 6).
inline const std::string kWorkedStep = "Worked step\n"
                                       "3/15/2007\n"
                                       "W-1\n"
                                       "1\n"
                                       "0.250 7.200 7.200 7.200 7.200 7.200\n"
                                       "0.500 9.600 9.600 9.600 9.600 9.600\n"
                                       "999 *** *** *** *** ***\n"
                                       "5.00\n1.00\n0.300\n1.000\n10.00\n1.000\n100.00\n0.00\n"
                                       "0\n100.50\n3.00\n0.00\n12.00\n";

struct CliOutcome {
    int exitCode;
    std::string out;
    std::string err;
};

inline CliOutcome runVelmora(const std::vector<std::string>& args,
                             const CliEnvironment& environment = CliEnvironment{}) {
    std::ostringstream out, err;
    const int code = runCli(args, out, err, environment);
    return {code, out.str(), err.str()};
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of the test's own, named after it and the process (ctest runs each test under
// several locales at once), that disappears with the test.
class ScratchFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("velmora-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
                std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A project file of that text in the folder.
    std::string project(const std::string& name, const std::string& text) {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path dir_;
};

} // namespace velmora::clitest
