#include "PrefsChild.h"
#include "TempFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>

namespace {

using prefs_test::GoSignal;
using prefs_test::hasLine;
using prefs_test::PrefsChild;

// Two processes that find no save file and create it at the same moment used to lose the race
// now and then, one of them saving nothing; a few rounds make that show.
TEST(SqliteStoreSharing, TwoProcessesCreatingTheSameNewFileBothKeepWhatTheySet) {
    constexpr int rounds = 12;
    const std::chrono::seconds timeout(60);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        prefs_test::TempFolder folder;
        const std::string path = (folder.path / "save.db").string();
        GoSignal go;
        PrefsChild first({"--wait-for-go", path, "fill", "first", "10", "40"}, go.readEnd());
        PrefsChild second({"--wait-for-go", path, "fill", "second", "10", "40"}, go.readEnd());
        go.release();

        for (PrefsChild* child : {&first, &second}) {
            const PrefsChild::Result result = child->finish(timeout);
            ASSERT_EQ(result.status, 0) << result.output;
            EXPECT_TRUE(hasLine(result.output, "storage=file")) << result.output;
        }

        PrefsChild reader(
            {path, "expect-filled", "first", "10", "40", "expect-filled", "second", "10", "40"});
        const PrefsChild::Result read = reader.finish(timeout);
        ASSERT_EQ(read.status, 0) << read.output;
        EXPECT_TRUE(hasLine(read.output, "first kept 10 of 10")) << read.output;
        EXPECT_TRUE(hasLine(read.output, "second kept 10 of 10")) << read.output;
        EXPECT_TRUE(prefs_test::childLogLines(read.output).empty()) << read.output;
    }
}

} // namespace
