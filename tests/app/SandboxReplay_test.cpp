// The same script and seed from a fresh in-memory save replay the game identically: two runs
// of the real binary in the sandbox write the same log and summary, byte for byte.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kScripts = IRONSHIFT_TEST_DATA "/../scripts";

struct Outcome {
    int status = -1; // -1 when the child died of a signal
    std::string out;
    std::string err;
};

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SandboxReplayTest : public ::testing::TestWithParam<const char*> {
protected:
    SandboxReplayTest() {
        std::string pattern = (fs::path(::testing::TempDir()) / "ironshift-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "cannot make a temporary folder";
        dir = pattern;
    }
    ~SandboxReplayTest() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // One headless run of `script` in the sandbox with `seed`, its output captured in files.
    Outcome play(const std::string& script, const std::string& seed) {
        const std::string outPath = (dir / "stdout").string();
        const std::string errPath = (dir / "stderr").string();
        std::vector<std::string> args{
            IRONSHIFT_BINARY, "--headless", "--content", IRONSHIFT_CONTENT_DIR,
            "--scene",        "Sandbox",    "--save",    ":memory:",
            "--seed",         seed,         "--script",  kScripts + "/" + script};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        Outcome run;
        if (rc != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return run;
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status))
            run.status = WEXITSTATUS(status);
        run.out = contentsOf(outPath);
        run.err = contentsOf(errPath);
        return run;
    }

    fs::path dir;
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
    const Outcome eight = play("sandbox_robot_death.txt", "8");
    ASSERT_EQ(seven.status, 0) << seven.err;
    ASSERT_EQ(eight.status, 0) << eight.err;
    EXPECT_NE(seven.out, eight.out);
}

} // namespace
