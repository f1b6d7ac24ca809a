// The same script and seed from a fresh in-memory save replay the game identically: two runs
// of the real binary in the sandbox write the same log and summary, byte for byte.
#include "fixtures/ChildRun.h"

#include <gtest/gtest.h>
#include <set>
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
// seed, so other seeds kill the robot at other moments (a few seeds, since damage in whole
// frames lets two draws end on the same frame).
TEST_F(SandboxReplayTest, AnotherSeedChangesTheDeathRun) {
    std::set<std::string> summaries;
    for (const char* seed : {"7", "8", "9", "3"}) {
        const Outcome run = play("sandbox_robot_death.txt", seed);
        ASSERT_EQ(run.status, 0) << run.err;
        summaries.insert(run.out);
    }
    EXPECT_GT(summaries.size(), 1u);
}

} // namespace
