#pragma once
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/scene/TempScenes.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace combattest {

// A scene written for one test and loaded from its file, so templates, references and the
// load-time checks work as in the game.
class CombatScene {
public:
    // Loads {"objects": OBJECTS, "templates": TEMPLATES}; false when the load is refused.
    bool load(const std::string& objects, const std::string& templates = "{}") {
        scenes.write("Combat.json",
                     R"({"objects": )" + objects + R"(, "templates": )" + templates + "}");
        engine.setSceneSource(library.get());
        return engine.loadScene("Combat");
    }

    // Copies a file of the game's own content (relative to its scenes folder) beside the test's
    // scene, so the test can include it as the game does.
    void useContent(const std::string& file) {
        std::ifstream in(std::string(IRONSHIFT_CONTENT_DIR) + "/scenes/" + file);
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(in) << "no content file " << file;
        scenes.write(file, text.str());
    }

    engine::GameObject& at(const std::string& path) {
        engine::GameObject* found = engine.find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    template <class T> T& component(const std::string& path) {
        T* found = at(path).getComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Whether a log line contains `text`; the whole log goes into the failure message.
    ::testing::AssertionResult logged(const std::string& text) {
        for (const auto& line : engine.log().lines())
            if (line.find(text) != std::string::npos)
                return ::testing::AssertionSuccess();
        std::string all;
        for (const auto& line : engine.log().lines())
            all += "\n  " + line;
        return ::testing::AssertionFailure() << "no line with: " << text << "\nlog:" << all;
    }
    void run(double seconds) {
        for (int frames = static_cast<int>(seconds * 60.0 + 0.5); frames > 0; --frames)
            engine.step();
    }

    scenetest::TempScenes scenes;
    std::unique_ptr<engine::SceneLibrary> library =
        std::make_unique<engine::SceneLibrary>(scenes.root());
    engine::Engine engine;
};

} // namespace combattest
