// The whole front end from a first start into a level and back, through its own controls, then
// a new process on the same save file that finds everything as it was left.
#include "fixtures/ChildRun.h"
#include "fixtures/ScopedEnv.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kScripts = IRONSHIFT_TEST_DATA "/restart/";

class FrontEndRestart : public ::testing::Test {
protected:
    fixtures::ChildOutput play(const std::string& script, const std::string& save) {
        return fixtures::runChild({IRONSHIFT_BINARY, "--headless", "--content",
                                   IRONSHIFT_CONTENT_DIR, "--save", save, "--script",
                                   kScripts + script},
                                  folder.path);
    }
    static std::string lastLine(const std::string& text) {
        const auto lines = fixtures::linesOf(text);
        return lines.empty() ? std::string() : lines.back();
    }

    fixtures::ChildRunFolder folder{"ironshift-restart"};
    std::string save = (folder.path / "save.db").string();
};

TEST_F(FrontEndRestart, ASecondRunFindsWhatTheFirstLeft) {
    fixtures::ScopedEnv data("XDG_DATA_HOME", folder.path.c_str()); // analytics stay here
    const auto first = play("first_run.txt", save);
    ASSERT_EQ(first.status, 0) << lastLine(first.err);
    EXPECT_NE(lastLine(first.out).find(" screen=main_menu "), std::string::npos);
    const auto second = play("second_run.txt", save);
    EXPECT_EQ(second.status, 0) << lastLine(second.err);

    // The second run's checks are about the save: on a fresh one they fail.
    const auto fresh = play("second_run.txt", (folder.path / "fresh.db").string());
    EXPECT_EQ(fresh.status, 1);
}

} // namespace
