/*
 * Checks that opening a web address starts an external program with that address as its single
 * argument, without a shell reading it. open() first screens the address (not empty, https with
 * something after it, no control characters, listed in the settings) and logs a refusal or a
 * failed start instead of throwing. A recording script takes the opener's place. It runs as a
 * separate process, so waitForOpeners() has to come before its output is read.
 */
#include "platform/SystemUrlOpener.h"

#include "engine/Log.h"
#include "platform/Settings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// An opener program that only writes down the arguments it was given, one a line in brackets
// after their count, so a split or an expanded argument shows.
class SystemUrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs apart; a folder left by an earlier process
        // with the same id is wiped first.
        dir = fs::temp_directory_path() /
              ("url_opener_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        recorder = dir / "record-args";
        std::ofstream script(recorder);
        script
            << "#!/bin/sh\n"
            << "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '"
            << (dir / "args").string() << "'\n";
        // The script has to be flushed and closed before it is run: Linux refuses to execute a
        // file that is still open for writing.
        script.close();
        // Without execute permission the script could not be started through its #! line.
        fs::permissions(recorder, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A missing args file means the script did not start, which differs from a start without
    // arguments: that would give a count of 0.
    std::string recorded() {
        std::ifstream in(dir / "args");
        if (!in)
            return "<not run>";
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
    fs::path recorder;
    engine::Log log;
};

TEST_F(SystemUrlOpenerTest, ShellMetacharactersArriveAsOneUnchangedArgument) {
    const fs::path marker = dir / "p";
    // A shell would split this at ; and |, run touch and id, and create the marker file.
    const std::string address = "https://x.test/?a=1;touch " + marker.string() + "&b=$(id)`id`|id";
    platform::Settings settings;
    // Without this entry the address would be refused before the opener starts.
    settings.moreGamesUrl = address;
    platform::SystemUrlOpener opener(log, settings, recorder.string());

    opener.open(address);
    opener.waitForOpeners();

    EXPECT_EQ(recorded(), "1\n[" + address + "]\n");
    EXPECT_FALSE(fs::exists(marker)) << "a shell ran the address";
    EXPECT_TRUE(log.contains("Opening URL: " + address));
}

struct RefusedCase {
    const char* name;
    std::string address;
    bool inSettings; // stored as the rate-us address
    const char* why;
};
// gtest finds PrintTo by argument-dependent lookup and shows the case name instead of raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class SystemUrlOpenerRefuses : public SystemUrlOpenerTest,
                               public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SystemUrlOpenerRefuses, StartsNothingAndSaysWhy) {
    const RefusedCase& c = GetParam();
    platform::Settings settings;
    // Keeps one other address in the settings, so NotFromSettings is compared with a real entry.
    settings.privacyPolicyUrl = "https://ironshift.test/privacy";
    if (c.inSettings)
        settings.rateUsUrl = c.address;
    platform::SystemUrlOpener opener(log, settings, recorder.string());

    opener.open(c.address);
    opener.waitForOpeners();

    EXPECT_EQ(recorded(), "<not run>");
    ASSERT_FALSE(log.lines().empty());
    // rfind from position 0 can match only at the start, so this is a prefix check; whatever
    // follows the reason is left open.
    EXPECT_EQ(log.lines().back().rfind("Opening URL refused: " + std::string(c.why), 0), 0u)
        << log.lines().back();
}

// Every case but NotFromSettings is stored in the settings, so its refusal has to come from the
// address itself and not from the list.
INSTANTIATE_TEST_SUITE_P(
    Addresses, SystemUrlOpenerRefuses,
    ::testing::Values(RefusedCase{"Empty", "", true, "the address is empty"},
                      RefusedCase{"PlainHttp", "http://ironshift.test/rate", true, "only https:"},
                      RefusedCase{"OtherScheme", "file:///etc/passwd", true, "only https:"},
                      RefusedCase{"OptionLike", "--help", true, "only https:"},
                      RefusedCase{"SchemeOnly", "https://", true, "only https:"},
                      RefusedCase{"NotFromSettings", "https://elsewhere.test/", false,
                                  "the address is not one of content/settings.json"},
                      RefusedCase{"ControlCharacters",
                                  std::string("https://ironshift.test/\nOpening URL: x"), true,
                                  "the address holds control characters"}));

TEST_F(SystemUrlOpenerTest, ControlCharactersAreEscapedInTheRefusal) {
    platform::Settings settings;
    platform::SystemUrlOpener opener(log, settings, recorder.string());
    opener.open("https://a.test/\nforged line");
    // The newline is written out as the four characters \x0a, so the whole address stays in one
    // log entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("https://a.test/\\x0aforged line"), std::string::npos)
        << log.lines()[0];
}

TEST_F(SystemUrlOpenerTest, MissingOpenerProgramIsLoggedNotThrown) {
    platform::Settings settings;
    settings.rateUsUrl = "https://ironshift.test/rate";
    platform::SystemUrlOpener opener(log, settings, (dir / "no-such-opener").string());
    EXPECT_NO_THROW(opener.open(settings.rateUsUrl));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().rfind("Opening URL failed: cannot start ", 0), 0u)
        << log.lines().back();
    // The usual "Opening URL" line must be absent, since no program was started.
    EXPECT_FALSE(log.contains("Opening URL: " + settings.rateUsUrl));
}

} // namespace
