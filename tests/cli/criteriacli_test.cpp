// velmora-cli and the permit criteria: run's JSON gains the recovery of every event (and the
// criteria when set), design adds the criteria's columns and counts them in its exit code.
#include "clitestsupport.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

using clitest::readBytes;
using clitest::runVelmora;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kExample = VELMORA_EXAMPLES_DIR "/detention-pond.vlm";

class CriteriaCliTest : public clitest::ScratchFolderTest {
  protected:
    // The example with criteria: its 100-year peak (26.19 ft) lies above 27 less 1 ft.
    std::string withCriteria(const std::string& freeboard) {
        return project("criteria.vlm", readBytes(kExample) +
                                           "[criteria]\r\nrecovery-hours 96\r\ntop-of-bank 27\r\n"
                                           "freeboard " +
                                           freeboard + "\r\n");
    }
};

TEST_F(CriteriaCliTest, RunsJsonGainsTheRecoveryAndTheCriteriaAfterTodaysKeys) {
    auto result = runVelmora({"run", kExample, "--format", "json"});
    ASSERT_EQ(result.exitCode, kExitSuccess) << result.err;
    const std::size_t warnings = result.out.find("\"warnings\":");
    const std::size_t recovery = result.out.find("\"recovery\": [");
    ASSERT_NE(recovery, std::string::npos);
    EXPECT_LT(warnings, recovery);
    EXPECT_THAT(result.out, HasSubstr("{\"returnPeriod\": 5, \"baseStorage\": 0.6"));
    EXPECT_THAT(result.out, Not(HasSubstr("\"criteria\"")));

    result = runVelmora({"run", withCriteria("1"), "--format", "json"});
    ASSERT_EQ(result.exitCode, kExitSuccess) << result.err;
    EXPECT_THAT(result.out, HasSubstr("{\"returnPeriod\": 5, \"recoveryMet\": true, "
                                      "\"freeboardMet\": true}"));
    EXPECT_THAT(result.out, HasSubstr("{\"returnPeriod\": 100, \"recoveryMet\": true, "
                                      "\"freeboardMet\": false}"));
}

TEST_F(CriteriaCliTest, DesignAddsTheCriteriasColumnsAndItsExitCodeCountsThem) {
    auto result = runVelmora({"design", kExample});
    ASSERT_EQ(result.exitCode, kExitSuccess) << result.err;
    EXPECT_THAT(result.out, Not(HasSubstr("Freeboard")));

    result = runVelmora({"design", withCriteria("1"), kExample, "--format", "csv"});
    EXPECT_EQ(result.exitCode, kExitTargetMissed) << result.err; // the 100-year freeboard
    EXPECT_THAT(result.out, HasSubstr("continuityErrorPercent,meetsPreDev,recoveryMet,"
                                      "freeboardMet\n"));
    EXPECT_THAT(result.out, HasSubstr(",true,true,false\n"));      // 100-year of the criteria
    EXPECT_THAT(result.out, HasSubstr("detention-pond.vlm,100,")); // the other file: no criteria
    EXPECT_THAT(result.out, HasSubstr(",true,,\n"));

    result = runVelmora({"design", withCriteria("0.5")});
    EXPECT_EQ(result.exitCode, kExitSuccess) << result.err;
    EXPECT_THAT(result.out, HasSubstr("Recovery  Freeboard\n"));
}

} // namespace
} // namespace velmora
