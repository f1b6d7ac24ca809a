// The same script and seed from a fresh in-memory save replay the game identically: two runs
// of the real binary in the sandbox write the same log and summary, byte for byte.
#include "fixtures/ChildRun.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kScripts = IRONSHIFT_TEST_DATA "/../scripts";

using Outcome = fixtures::ChildOutput;

class SandboxReplayTest : public ::testing::TestWithParam<const char*> {
protected:
    // One headless run of `script` in the sandbox with `seed`.
    Outcome play(const std::string& script, const std::string& seed) {
        return fixtures::runChild({IRONSHIFT_BINARY, "--headless", "--content",
                                   IRONSHIFT_CONTENT_DIR, "--scene", "Sandbox", "--save",
                                   ":memory:", "--seed", seed, "--script", kScripts + "/" + script},
                                  folder.path);
    }

    fixtures::ChildRunFolder folder{"ironshift-replay"};
};

TEST_P(SandboxReplayTest, SameScriptAndSeedGiveTheSameLogAndSummary) {
    const Outcome first = play(GetParam(), "7");
    const Outcome second = play(GetParam(), "7");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(first.out.find("summary: scene=Sandbox "), std::string::npos) << first.out;
    EXPECT_NE(first.err.find("SetGame"), std::string::npos) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.err, second.err);
}

// The runs that draw the most from the seeded generator: gun damage, soldiers' shots, hit sounds.
INSTANTIATE_TEST_SUITE_P(Sandbox, SandboxReplayTest,
                         ::testing::Values("sandbox_forms_kill.txt", "sandbox_robot_death.txt",
                                           "sandbox_contract_jet_lost.txt"));

// The replay is no accident of a run that draws nothing: the soldiers' damage comes from the
// seed, so another seed kills the robot at another moment.
TEST_F(SandboxReplayTest, AnotherSeedChangesTheDeathRun) {
    const Outcome seven = play("sandbox_robot_death.txt", "7");
    const Outcome nine = play("sandbox_robot_death.txt", "9");
    ASSERT_EQ(seven.status, 0) << seven.err;
    ASSERT_EQ(nine.status, 0) << nine.err;
    EXPECT_NE(seven.out, nine.out);
}

} // namespace
