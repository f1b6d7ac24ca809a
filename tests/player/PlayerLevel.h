#pragma once
#include "engine/Engine.h"
#include "fixtures/ContentGame.h"
#include "player/GamePlayManager.h"
#include "state/GameConstants.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace playertest {

// Paths of the player's bodies, models and conversion buttons in the game's content.
inline const std::string kRobot = "Character/Form4";
inline const std::string kRobotCam = "Character/PlayerCam";
inline const std::string kRobotCarModel = "Character/Form2";
inline const std::string kCarParent = "Character/Form1";
inline const std::string kCar = "Character/Form1/GroundCar";
inline const std::string kCarCam = "Character/Form1/DravoCamera";
inline const std::string kCarJetModel = "Character/Form3";
inline const std::string kJet = "Character/Form0/Jet";
inline const std::string kJetCam = "Character/Form0/JetCam";
inline const std::string kCarButton = "HUD/ConvertToJet";
inline const std::string kRobotButton = "HUD/DravoCanvas/RobotMode";
inline const std::string kJetButton = "HUD/DravoCanvas/FlyingCar";
inline const std::string kJetToCarButton = "HUD/JetCanvas/GroundCar";

// A level of the real content opened through the router, with a clock of game time since the
// level opened.
class PlayerLevel : public fixtures::ContentGame {
protected:
    GamePlayManager* open(int level, int robot = 0) {
        GameConstants::currentLevel = level;
        GameConstants::currentRobot = robot;
        GameConstants::PlayLevel = true;
        GameConstants::TakeToSs = false;
        GameConstants::takeToMm = false;
        GameConstants::isWatchVideoLevel = false;
        EXPECT_TRUE(engine.loadScene("GamePlay"));
        clock = 0.0;
        return GamePlayManager::instance;
    }
    // Runs frames until `t` seconds after the level opened.
    void runTo(double t) {
        while (clock + 1e-9 < t) {
            engine.step(1.0 / 60.0);
            clock += 1.0 / 60.0;
        }
    }
    void after(double s) { runTo(clock + s); }
    // Accepts the objective, which starts play.
    void play() {
        runTo(10.1);
        click("HUD/ObjectiveDialogue/Ok");
        clock += 1.0 / 60.0;
    }

    // What is and is not active at a moment, for timeline tables.
    struct Moment {
        double at; // seconds after the press
        std::vector<std::string> on;
        std::vector<std::string> off;
    };
    void expectTimeline(double pressedAt, const std::vector<Moment>& moments) {
        for (const auto& m : moments) {
            runTo(pressedAt + m.at);
            for (const auto& path : m.on)
                EXPECT_TRUE(active(path)) << path << " at +" << m.at << " s";
            for (const auto& path : m.off)
                EXPECT_FALSE(active(path)) << path << " at +" << m.at << " s";
        }
    }

    double clock = 0.0;
};

} // namespace playertest
