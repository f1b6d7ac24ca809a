#pragma once
#include "ConstantsTable.h"

#include "engine/Screen.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// Commands and checks compare by value, so a reading can be checked against the one meant.

// --- Checks: what an `expect` line, or an `until` line, looks at -----------------------------

struct ActiveCheck {
    std::string path;
    bool active;
    bool operator==(const ActiveCheck&) const = default;
};
struct PrefCheck {
    std::string key;
    std::string value;
    std::optional<float> number; // the value as a number, for a stored float
    bool operator==(const PrefCheck&) const = default;
};
struct NoPrefCheck {
    std::string key;
    bool operator==(const NoPrefCheck&) const = default;
};
struct ConstCheck {
    std::string name;
    std::string value;
    bool operator==(const ConstCheck&) const = default;
};
struct TextCheck {
    std::string path;
    std::string text;
    bool operator==(const TextCheck&) const = default;
};
struct FillCheck {
    std::string path;
    float value;
    float tolerance;
    bool operator==(const FillCheck&) const = default;
};
struct LogCheck {
    std::string text;
    bool partial; // `~TEXT`: a part of a line, not a whole line
    bool absent;  // `expect no log`
    bool operator==(const LogCheck&) const = default;
};
struct AnalyticsCheck {
    std::string name;
    bool absent;
    bool operator==(const AnalyticsCheck&) const = default;
};
struct TimeScaleCheck {
    double value;
    bool operator==(const TimeScaleCheck&) const = default;
};
struct InteractableCheck {
    std::string path;
    bool interactable;
    bool operator==(const InteractableCheck&) const = default;
};
struct SceneCheck {
    std::string name;
    bool operator==(const SceneCheck&) const = default;
};
struct PlayingCheck {
    std::string path;
    bool playing;
    bool operator==(const PlayingCheck&) const = default;
};
struct VolumeCheck {
    std::string path;
    float value;
    bool operator==(const VolumeCheck&) const = default;
};
struct PositionCheck {
    std::string path;
    glm::vec3 position;
    float tolerance;
    bool operator==(const PositionCheck&) const = default;
};
// One expected argument of a raise: the word as written and the readings it allows; which one
// applies depends on the kind of the raised argument it is compared with.
struct RaisedArgument {
    std::string word;
    std::optional<double> number;
    std::optional<bool> flag;
    std::optional<glm::vec3> point;
    bool operator==(const RaisedArgument&) const = default;
};
struct RaisedCheck {
    std::string channel;
    std::optional<std::vector<RaisedArgument>> arguments; // none: any raise of the channel
    std::string rest; // the arguments as one text: the form of a single text argument
    bool absent;      // `expect no raised`
    bool operator==(const RaisedCheck&) const = default;
};

using Check = std::variant<ActiveCheck, PrefCheck, NoPrefCheck, ConstCheck, TextCheck, FillCheck,
                           LogCheck, AnalyticsCheck, TimeScaleCheck, InteractableCheck, SceneCheck,
                           PlayingCheck, VolumeCheck, PositionCheck, RaisedCheck>;

// --- Commands -----------------------------------------------------------------------------

struct WaitSeconds {
    double seconds;
    bool operator==(const WaitSeconds&) const = default;
};
struct WaitFrames {
    long frames;
    bool operator==(const WaitFrames&) const = default;
};
struct ControlCommand {
    enum class Action { Press, Release, Click } action;
    std::string path;
    bool operator==(const ControlCommand&) const = default;
};
struct SlideCommand {
    std::string path;
    float value;
    bool operator==(const SlideCommand&) const = default;
};
struct SteerCommand {
    std::string path;
    bool operator==(const SteerCommand&) const = default;
};
struct AxisCommand {
    std::string name;
    float value;
    bool operator==(const AxisCommand&) const = default;
};
// `touch down|move|up ID X Y`, `touch cancel ID`: a pointer in the 1920x1080 reference layout,
// through the runner's pointer router; cancel lets go as if dragged off its control.
struct TouchCommand {
    enum class Phase { Down, Move, Up, Cancel } phase;
    int pointer;
    glm::vec2 point;
    bool operator==(const TouchCommand&) const = default;
};
struct BackKeyCommand {
    bool down;
    bool operator==(const BackKeyCommand&) const = default;
};
struct AdCommand {
    std::string word; // available, unavailable, complete or close
    bool operator==(const AdCommand&) const = default;
};
struct SetPrefCommand {
    std::string key;
    std::variant<int, float, std::string> value;
    bool operator==(const SetPrefCommand&) const = default;
};
struct SetConstCommand {
    std::string name;
    ConstantValue value;
    bool operator==(const SetConstCommand&) const = default;
};
struct LoadCommand {
    std::string scene;
    bool operator==(const LoadCommand&) const = default;
};
struct ScreenCommand {
    engine::Screen screen;
    bool operator==(const ScreenCommand& o) const {
        return screen.width == o.screen.width && screen.height == o.screen.height &&
               screen.dpi == o.screen.dpi;
    }
};
// `clock advance SECONDS`: moves the wall clock on, or back for a negative count.
struct ClockCommand {
    double seconds;
    bool operator==(const ClockCommand&) const = default;
};
struct ExpectCommand {
    Check check;
    bool operator==(const ExpectCommand&) const = default;
};
struct UntilCommand {
    Check check;
    double seconds;
    bool operator==(const UntilCommand&) const = default;
};

using Command =
    std::variant<WaitSeconds, WaitFrames, ControlCommand, SlideCommand, SteerCommand, AxisCommand,
                 TouchCommand, BackKeyCommand, AdCommand, SetPrefCommand, SetConstCommand,
                 LoadCommand, ScreenCommand, ClockCommand, ExpectCommand, UntilCommand>;

} // namespace app
