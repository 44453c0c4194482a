// Long tables: a 100,000-row rainfall table and a 10,000-pair stage-discharge table read, run,
// check and report without failing, in memory that grows with the table.
#include "cli/cli.h"
#include "projectfile/projectfile.h"
#include "projects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

long residentKiloBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

class ScaleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("velmora-scale-" + std::to_string(getpid()) + "-" +
                                         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    int run(std::vector<std::string> args, std::string* out = nullptr) {
        std::ostringstream o;
        std::ostringstream e;
        const int code = runCli(args, o, e, CliEnvironment{cLocaleSettings(), "C"});
        EXPECT_EQ(e.str(), "") << args[0];
        if (out != nullptr)
            *out = o.str();
        return code;
    }

    fs::path folder_;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr int kLongTableRows = 20000; // the sanitizers' build checks the same path, slower
#else
constexpr int kLongTableRows = 100000;
#endif

TEST_F(ScaleTest, AHundredThousandRainfallRowsReadRunCheckAndDesign) {
    const fs::path project = folder_ / "long.vlm";
    writeProjectFile(project, testing::longStorm(kLongTableRows, 0), cLocaleSettings());
    std::string out;
    EXPECT_EQ(run({"run", project.string(), "--format", "csv"}, &out), kExitSuccess);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), kLongTableRows + 1); // a heading, each row
    EXPECT_EQ(run({"check", project.string()}, &out), kExitSuccess);
    EXPECT_THAT(out, HasSubstr("no problems found"));
    EXPECT_NE(run({"design", project.string()}), kExitUsage);
    // The run holds a few copies of the table's series: some hundreds of bytes a row.
    EXPECT_LT(residentKiloBytes(), 600 * 1024);
}

TEST_F(ScaleTest, TenThousandStagePairsReportOnManySheets) {
    const fs::path project = folder_ / "rating.vlm";
    writeProjectFile(project, testing::longStorm(1000, 10000), cLocaleSettings());
    EXPECT_EQ(run({"check", project.string()}), kExitSuccess);
    const fs::path pdf = folder_ / "rating.pdf";
    EXPECT_EQ(run({"report", project.string(), "-o", pdf.string()}), kExitSuccess);
    EXPECT_GT(fs::file_size(pdf), 100000U);
}

TEST_F(ScaleTest, TenThousandRowsReportOnManySheets) {
    const fs::path project = folder_ / "long.vlm";
    writeProjectFile(project, testing::longStorm(10000, 0), cLocaleSettings());
    const fs::path pdf = folder_ / "long.pdf";
    EXPECT_EQ(run({"report", project.string(), "-o", pdf.string()}), kExitSuccess);
    EXPECT_GT(fs::file_size(pdf), 1000000U);
}

} // namespace
} // namespace velmora
