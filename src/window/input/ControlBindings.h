#pragma once
#include "engine/Ref.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
struct Settings;
}

namespace engine {
class Button;
class Engine;
class Log;
} // namespace engine

namespace window {

// Keys and game-pad buttons mapped to the game's on-screen controls and movement axes, read
// from the "controls" section of content/settings.json:
//
//   "fire": {"label": "Fire (hold)", "keys": ["J"], "pad": ["RightTrigger"],
//            "controls": ["HUD/RobotCanvas/Fire", "HUD/JetCanvas/JetFire"]}
//   "moveLeft": {"keys": ["A", "Left"], "axis": "Horizontal", "value": -1}
//   "stickX": {"padAxis": "LeftX", "axis": "Horizontal", "scale": 1}
//   "back": {"keys": ["Escape"], "pad": ["B"], "back": true}
//
// A key bound to controls presses the first of them that is active in the hierarchy and
// interactable, exactly as a finger would (so a hidden control cannot be used), and releases
// that one when the key goes up. Keys bound to an axis hold it at their value while down (the
// held ones and the stick add up, within -1..1). Bad entries log one line at load and are left
// out. Every change made to the game is reported as a runner-script line.
class ControlBindings {
public:
    using Record = std::function<void(const std::string& line)>;

    // Pad buttons past GLFW's: the triggers, read from their axes as buttons.
    static constexpr int kLeftTrigger = 100;
    static constexpr int kRightTrigger = 101;
    static constexpr float kStickDeadZone = 0.2f;

    struct Action {
        std::string name;
        std::string label;
        std::vector<int> keys;
        std::vector<int> padButtons;
        std::vector<std::string> keyNames, padNames; // as written, for the help
        // One of: the controls pressed, an axis held at `value`, a pad axis fed to `axis`
        // times `scale`, or the back key.
        std::vector<std::string> controls;
        std::string axis;
        float value = 0.0f;
        std::optional<int> padAxis;
        float scale = 1.0f;
        bool back = false;
    };

    // Bounds above what the game's own layout uses, so that a hostile file cannot make the help
    // panel endless or huge: extra entries are refused with one line and the first ones kept, a
    // longer label is cut short.
    static constexpr std::size_t kMostActions = 64;
    static constexpr std::size_t kMostKeys = 8;
    static constexpr std::size_t kMostPadButtons = 8;
    static constexpr std::size_t kMostControls = 16;
    static constexpr std::size_t kLongestLabel = 64; // characters

    // The bindings from the "controls" section `settings` read from the file `origin` names.
    // A file the settings refused already said so: it binds nothing without a second line.
    static ControlBindings read(const platform::Settings& settings, const std::string& origin,
                                engine::Log& log);
    // The same for a settings file, or its text, read through platform::Settings first.
    static ControlBindings load(const std::string& settingsFile, engine::Log& log);
    static ControlBindings parse(const std::string& text, const std::string& origin,
                                 engine::Log& log);
    // GLFW key codes and gamepad button / axis codes by the names the settings use.
    static std::optional<int> keyCode(std::string_view name);
    static std::optional<int> padButtonCode(std::string_view name);
    static std::optional<int> padAxisCode(std::string_view name);

    const std::vector<Action>& actions() const { return actions_; }
    const Action* action(std::string_view name) const;
    // One line an action ("Fire (hold): J, pad RightTrigger"), for the help panel.
    std::vector<std::string> helpLines() const;

    // Key and pad-button edges; repeats are not edges.
    void keyDown(int key, engine::Engine& engine, const Record& record);
    void keyUp(int key, engine::Engine& engine, const Record& record);
    void padButton(int button, bool down, engine::Engine& engine, const Record& record);
    // A pad axis at its new position (-1..1); within the dead zone it counts as 0.
    void padAxis(int axis, float value, engine::Engine& engine, const Record& record);
    // Every held key and button lets go, then the pause control is clicked if it is shown and
    // interactable.
    void focusLost(engine::Engine& engine, const Record& record);

private:
    struct Source {
        bool pad;
        int code;
        bool operator<(const Source& o) const { return pad != o.pad ? pad < o.pad : code < o.code; }
    };
    struct Held {
        const Action* action = nullptr;
        engine::Ref<engine::Button> button; // the control it pressed, if any
        std::string path;
    };

    const Action* find(Source source) const;
    void down(Source source, engine::Engine& engine, const Record& record);
    void up(Source source, engine::Engine& engine, const Record& record);
    void feedAxis(const std::string& axis, engine::Engine& engine, const Record& record);
    void setBack(engine::Engine& engine, const Record& record);

    std::vector<Action> actions_;
    std::map<Source, Held> held_;
    std::map<int, float> stick_;           // pad axis code → value outside the dead zone
    std::map<std::string, float> axisFed_; // the last value each axis was given
    bool backHeld_ = false;
};

// A float written so that reading it back gives the same float.
std::string exactNumber(float value);

} // namespace window
