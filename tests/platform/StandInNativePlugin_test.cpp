/*
 * Checks a plugin that answers static calls by class and method name, writes to the engine log and
 * keeps what it showed. A call must match the configured class, a known method and that method's
 * argument count; otherwise SdkError is thrown and neither the kept state nor the log changes.
 */
#include "platform/StandInNativePlugin.h"

#include "engine/Log.h"
#include "platform/SdkError.h"

#include <gtest/gtest.h>

namespace {

class StandInNativePluginTest : public ::testing::Test {
protected:
    // Declared before the plugin, which is built from it and has to be destroyed first.
    engine::Log log;
    platform::StandInNativePlugin plugin{log, "com.test.Utills"};
};

TEST_F(StandInNativePluginTest, ToastAndExitDialogAreShownAndKept) {
    plugin.callStatic("com.test.Utills", "showToast", {"Hello there"});
    plugin.callStatic("com.test.Utills", "showExitDialog", {});
    EXPECT_EQ(plugin.toasts(), std::vector<std::string>{"Hello there"});
    EXPECT_EQ(plugin.exitDialogs(), 1);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Toast: Hello there", "Exit dialog shown"}));
}

TEST_F(StandInNativePluginTest, CallsThatDoNotFitAreRefused) {
    struct Case {
        const char* className;
        const char* method;
        std::vector<std::string> args;
    };
    for (const Case& c :
         {Case{"com.other.Utills", "showToast", {"x"}}, Case{"", "showToast", {"x"}},
          Case{"com.test.Utills", "vibrate", {}}, Case{"com.test.Utills", "showToast", {}},
          Case{"com.test.Utills", "showExitDialog", {"now"}}}) {
        SCOPED_TRACE(std::string(c.className) + "." + c.method);
        EXPECT_THROW(plugin.callStatic(c.className, c.method, c.args), platform::SdkError);
    }
    EXPECT_TRUE(plugin.toasts().empty());
    EXPECT_EQ(plugin.exitDialogs(), 0);
    EXPECT_TRUE(log.lines().empty());
}

// Both names are empty and therefore equal, yet the call is still refused, so a plugin without a
// class answers nothing.
TEST(StandInNativePluginWithoutClass, EmptyClassMatchesNothing) {
    engine::Log log;
    platform::StandInNativePlugin plugin{log, ""};
    EXPECT_THROW(plugin.callStatic("", "showExitDialog", {}), platform::SdkError);
}

} // namespace
