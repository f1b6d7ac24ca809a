/*
 * Turns the settings' bindings into button presses, axis values and back-key changes in the
 * engine. read() fills actions_ by way of readAction() and logs what it refuses; load() and
 * parse() fetch the settings for it. Key and pad-button edges pass through down() and up(), which
 * keep held_, and stick moves through padAxis(), which keeps stick_. feedAxis() and setBack() work
 * out their result afresh from those maps, so the maps must be updated before the call. held_
 * points into actions_, which therefore must not change while anything is held.
 */
#include "window/input/ControlBindings.h"

#include "engine/Engine.h"
#include "engine/QuotedInput.h"
#include "engine/ui/Button.h"
#include "platform/Settings.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace window {
namespace {

using Json = nlohmann::ordered_json; // file order: the help lists actions as written

struct Named {
    std::string_view name;
    int code;
};

// Just the names keyCode() does not work out by itself: letters, digits and F1 to F12 are computed
// there.
constexpr Named kKeys[] = {
    {"Space", GLFW_KEY_SPACE},
    {"Escape", GLFW_KEY_ESCAPE},
    {"Enter", GLFW_KEY_ENTER},
    {"Tab", GLFW_KEY_TAB},
    {"Backspace", GLFW_KEY_BACKSPACE},
    {"Insert", GLFW_KEY_INSERT},
    {"Delete", GLFW_KEY_DELETE},
    {"Right", GLFW_KEY_RIGHT},
    {"Left", GLFW_KEY_LEFT},
    {"Down", GLFW_KEY_DOWN},
    {"Up", GLFW_KEY_UP},
    {"PageUp", GLFW_KEY_PAGE_UP},
    {"PageDown", GLFW_KEY_PAGE_DOWN},
    {"Home", GLFW_KEY_HOME},
    {"End", GLFW_KEY_END},
    {"LeftShift", GLFW_KEY_LEFT_SHIFT},
    {"LeftControl", GLFW_KEY_LEFT_CONTROL},
    {"LeftAlt", GLFW_KEY_LEFT_ALT},
    {"RightShift", GLFW_KEY_RIGHT_SHIFT},
    {"RightControl", GLFW_KEY_RIGHT_CONTROL},
    {"RightAlt", GLFW_KEY_RIGHT_ALT},
    {"Comma", GLFW_KEY_COMMA},
    {"Period", GLFW_KEY_PERIOD},
    {"Slash", GLFW_KEY_SLASH},
    {"Semicolon", GLFW_KEY_SEMICOLON},
    {"Minus", GLFW_KEY_MINUS},
    {"Equal", GLFW_KEY_EQUAL},
};

constexpr Named kPadButtons[] = {
    {"A", GLFW_GAMEPAD_BUTTON_A},
    {"B", GLFW_GAMEPAD_BUTTON_B},
    {"X", GLFW_GAMEPAD_BUTTON_X},
    {"Y", GLFW_GAMEPAD_BUTTON_Y},
    {"LeftBumper", GLFW_GAMEPAD_BUTTON_LEFT_BUMPER},
    {"RightBumper", GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER},
    {"Back", GLFW_GAMEPAD_BUTTON_BACK},
    {"Start", GLFW_GAMEPAD_BUTTON_START},
    {"Guide", GLFW_GAMEPAD_BUTTON_GUIDE},
    {"LeftThumb", GLFW_GAMEPAD_BUTTON_LEFT_THUMB},
    {"RightThumb", GLFW_GAMEPAD_BUTTON_RIGHT_THUMB},
    {"DpadUp", GLFW_GAMEPAD_BUTTON_DPAD_UP},
    {"DpadRight", GLFW_GAMEPAD_BUTTON_DPAD_RIGHT},
    {"DpadDown", GLFW_GAMEPAD_BUTTON_DPAD_DOWN},
    {"DpadLeft", GLFW_GAMEPAD_BUTTON_DPAD_LEFT},
    {"LeftTrigger", ControlBindings::kLeftTrigger},
    {"RightTrigger", ControlBindings::kRightTrigger},
};

constexpr Named kPadAxes[] = {
    {"LeftX", GLFW_GAMEPAD_AXIS_LEFT_X},
    {"LeftY", GLFW_GAMEPAD_AXIS_LEFT_Y},
    {"RightX", GLFW_GAMEPAD_AXIS_RIGHT_X},
    {"RightY", GLFW_GAMEPAD_AXIS_RIGHT_Y},
};

// The match is exact, so "space" does not find "Space".
template <std::size_t N> std::optional<int> lookUp(const Named (&table)[N], std::string_view name) {
    for (const Named& n : table)
        if (n.name == name)
            return n.code;
    return std::nullopt;
}

// The axes the game reads and the runner's `axis` line takes.
bool gameAxis(const std::string& name) {
    return name == "Horizontal" || name == "Vertical" || name == "Horizontal_Touch";
}

// An empty list passes, as all_of is true of nothing; readAction() then treats it as no keys or
// buttons at all.
bool stringList(const Json& value) {
    return value.is_array() &&
           std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_string(); });
}

// A number of the entry within -1..1 (written so that NaN fails too).
bool unitNumber(const Json& value) {
    return value.is_number() && value.get<double>() >= -1.0 && value.get<double>() <= 1.0;
}

std::string inQuotes(const std::string& text) {
    return "\"" + engine::clippedInput(text) + "\"";
}

// Cuts `text` after `count` characters, keeping UTF-8 sequences whole; whether it was longer.
bool cutToCharacters(std::string& text, std::size_t count) {
    // UTF-8 continuation bytes have the top bits 10 and are not counted. With a count of 2, "aéb"
    // is cut at byte 3, where the third character starts, which leaves "aé". A text of exactly
    // `count` characters stays as it is.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80 && seen++ == count) {
            text.resize(i);
            return true;
        }
    return false;
}

// The first `most` names of one of the entry's lists; a longer list adds a note.
std::vector<std::string> firstNames(const Json& list, std::size_t most, const char* what,
                                    std::vector<std::string>& notes) {
    // The entries must be known to be strings by now, since get<std::string>() throws on anything
    // else; readAction() runs stringList() over the lists first.
    std::vector<std::string> names;
    for (const Json& name : list) {
        // Tested before adding, so a list of exactly `most` names gives no note. Nine keys with a
        // limit of 8 give "has 9 keys; only the first 8 are kept".
        if (names.size() == most) {
            notes.push_back("has " + std::to_string(list.size()) + " " + what +
                            "; only the first " + std::to_string(most) + " are kept");
            break;
        }
        names.push_back(name.get<std::string>());
    }
    return names;
}

// The action from its JSON, or the reason it is left out. What was kept of an entry that asked
// for too much goes to `notes`.
std::optional<ControlBindings::Action> readAction(const std::string& name, const Json& entry,
                                                  std::string& problem,
                                                  std::vector<std::string>& notes) {
    ControlBindings::Action action;
    action.name = name;
    // The name stands in for a missing label, and is cut to the same length below.
    action.label = name;
    if (!entry.is_object()) {
        problem = "must be an object";
        return std::nullopt;
    }
    // An unknown field refuses the whole entry, so a misspelt "scale" is reported instead of
    // quietly leaving the default in force.
    static const char* const known[] = {"label", "keys",  "pad",     "controls", "axis",
                                        "value", "scale", "padAxis", "back"};
    for (const auto& [field, value] : entry.items())
        if (std::find(std::begin(known), std::end(known), field) == std::end(known)) {
            problem = "has an unknown field " + inQuotes(field);
            return std::nullopt;
        }
    if (entry.contains("label")) {
        if (!entry["label"].is_string()) {
            problem = "label must be a text";
            return std::nullopt;
        }
        action.label = entry["label"].get<std::string>();
    }
    if (cutToCharacters(action.label, ControlBindings::kLongestLabel))
        notes.push_back("label is longer than " + std::to_string(ControlBindings::kLongestLabel) +
                        " characters; cut short");
    for (const char* list : {"keys", "pad", "controls"})
        if (entry.contains(list) && !stringList(entry[list])) {
            problem = std::string(list) + " must be a list of names";
            return std::nullopt;
        }
    // Names past the limit are dropped before they are looked up, so an unknown ninth key does not
    // refuse the entry.
    if (entry.contains("keys"))
        for (auto& key : firstNames(entry["keys"], ControlBindings::kMostKeys, "keys", notes)) {
            const auto code = ControlBindings::keyCode(key);
            if (!code) {
                problem = "unknown key " + inQuotes(key);
                return std::nullopt;
            }
            action.keys.push_back(*code);
            action.keyNames.push_back(std::move(key));
        }
    if (entry.contains("pad"))
        for (auto& button :
             firstNames(entry["pad"], ControlBindings::kMostPadButtons, "pad buttons", notes)) {
            const auto code = ControlBindings::padButtonCode(button);
            if (!code) {
                problem = "unknown pad button " + inQuotes(button);
                return std::nullopt;
            }
            action.padButtons.push_back(*code);
            action.padNames.push_back(std::move(button));
        }

    const bool hasControls = entry.contains("controls");
    const bool hasAxis = entry.contains("axis");
    const bool hasPadAxis = entry.contains("padAxis");
    const bool isBack = entry.contains("back");
    // Taken from the codes kept, not from the fields' presence: "keys": [] alone does not count as
    // something to press.
    const bool pressed = !action.keys.empty() || !action.padButtons.empty();
    if (hasAxis && (!entry["axis"].is_string() || !gameAxis(entry["axis"].get<std::string>()))) {
        problem = "axis must be Horizontal, Vertical or Horizontal_Touch";
        return std::nullopt;
    }
    // From here on the entry must fit one of four forms. Each test also rules out the fields that
    // mark the other forms, so an entry mixing two of them falls through to the message at the
    // end.
    if (hasControls && !hasAxis && !hasPadAxis && !isBack && pressed &&
        !entry["controls"].empty()) {
        action.controls = firstNames(entry["controls"], ControlBindings::kMostControls,
                                     "on-screen controls", notes);
        return action;
    }
    // Keys or buttons holding an axis, such as "A" with "Horizontal" and -1. A "scale" is refused
    // here because it belongs to the pad-axis form.
    if (hasAxis && !hasControls && !hasPadAxis && !isBack && pressed && entry.contains("value") &&
        entry["value"].is_number() && !entry.contains("scale")) {
        if (!unitNumber(entry["value"])) {
            problem = "value must be a number from -1 to 1";
            return std::nullopt;
        }
        action.axis = entry["axis"].get<std::string>();
        action.value = entry["value"].get<float>();
        return action;
    }
    // A stick feeding an axis takes no keys or buttons, so such an action never gets into held_;
    // its share comes from stick_. A negative scale turns the direction round.
    if (hasPadAxis && hasAxis && !hasControls && !isBack && !pressed && !entry.contains("value")) {
        const auto code = entry["padAxis"].is_string()
                              ? ControlBindings::padAxisCode(entry["padAxis"].get<std::string>())
                              : std::nullopt;
        if (!code) {
            // dump() writes any JSON value, since padAxis need not be a string here; a string
            // comes out with its quotes already on.
            problem = "unknown pad axis " + engine::clippedInput(entry["padAxis"].dump());
            return std::nullopt;
        }
        if (entry.contains("scale") && !unitNumber(entry["scale"])) {
            problem = "scale must be a number from -1 to 1";
            return std::nullopt;
        }
        action.padAxis = code;
        action.axis = entry["axis"].get<std::string>();
        action.scale = entry.value("scale", 1.0f);
        action.padNames.push_back(entry["padAxis"].get<std::string>());
        return action;
    }
    // "back": false does not match and ends up refused, as does any value other than true.
    if (isBack && entry["back"] == true && !hasControls && !hasAxis && !hasPadAxis && pressed) {
        action.back = true;
        return action;
    }
    problem = "is none of: keys or pad buttons with \"controls\", with \"axis\" and \"value\", "
              "or with \"back\": true; or a \"padAxis\" with an \"axis\"";
    return std::nullopt;
}

} // namespace

std::string exactNumber(float value) {
    char text[32];
#if defined(__cpp_lib_to_chars)
    // Without a precision, to_chars writes the shortest text that reads back as the same float. It
    // adds no terminating null, hence the end pointer.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
#else
    // The browser toolchain's library writes no floating-point numbers with to_chars: the
    // fewest digits that read back as the same float.
    for (int digits = 1;; ++digits) {
        // 0.35f first gives "0.3", which reads back differently, then "0.35", which is kept. Nine
        // significant digits are enough for a float, and the cap also ends the loop for NaN, which
        // never equals itself.
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value || digits >= 9)
            return text;
    }
#endif
}

std::optional<int> ControlBindings::keyCode(std::string_view name) {
    // GLFW numbers its letter and digit keys consecutively, so the offset from 'A' or '0' gives
    // the code. Lower-case letters are not accepted.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return GLFW_KEY_A + (name[0] - 'A');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return GLFW_KEY_0 + (name[0] - '0');
    // "F" alone was taken as a letter above. "F12" gives 12 and so F1 + 11; "F1x" fails because
    // the number must reach the end, and "F13" because of the range.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        const auto [ptr, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        if (ec == std::errc() && ptr == name.data() + name.size() && n >= 1 && n <= 12)
            return GLFW_KEY_F1 + (n - 1);
    }
    return lookUp(kKeys, name);
}

std::optional<int> ControlBindings::padButtonCode(std::string_view name) {
    return lookUp(kPadButtons, name);
}

std::optional<int> ControlBindings::padAxisCode(std::string_view name) {
    return lookUp(kPadAxes, name);
}

ControlBindings ControlBindings::read(const platform::Settings& settings, const std::string& origin,
                                      engine::Log& log) {
    ControlBindings bindings;
    if (!settings.controls)
        return bindings;
    const Json& controls = *settings.controls;
    const std::string file = engine::clippedInput(origin);
    if (!controls.is_object()) {
        log.write("Controls: " + file +
                  " has no \"controls\" object; no keys or pad buttons are bound");
        return bindings;
    }
    // A key or button belongs to one action at most, which lets find() stop at its first match.
    // Positions are stored instead of pointers because actions_ may move its elements as it grows.
    std::map<Source, std::size_t> taken; // → the action holding it
    std::size_t entries = 0;
    for (const auto& [name, entry] : controls.items()) {
        // Refused entries count towards the limit too. With 70 entries the 65th stops the loop:
        // `entries` is 65 by then, so the line names that one and "the 5 after it".
        if (entries++ == kMostActions) {
            log.write("Controls: " + file + ": more than " + std::to_string(kMostActions) +
                      " actions; " + inQuotes(name) + " and the " +
                      std::to_string(controls.size() - entries) + " after it are left out");
            break;
        }
        std::string problem;
        std::vector<std::string> notes;
        auto action = readAction(name, entry, problem, notes);
        if (action) {
            // All codes are checked before one is marked as taken, so a refused entry claims
            // nothing and its other keys stay free for later entries. The first clash found is the
            // one reported. A key listed twice within one entry is no clash.
            for (const auto& [codes, pad] :
                 {std::pair{&action->keys, false}, std::pair{&action->padButtons, true}})
                for (int code : *codes)
                    if (auto it = taken.find(Source{pad, code});
                        it != taken.end() && problem.empty())
                        problem = std::string(pad ? "pad button" : "key") + " already bound to " +
                                  engine::clippedInput(bindings.actions_[it->second].name);
            if (problem.empty()) {
                // The size before push_back is the position this action is about to get.
                for (int code : action->keys)
                    taken[Source{false, code}] = bindings.actions_.size();
                for (int code : action->padButtons)
                    taken[Source{true, code}] = bindings.actions_.size();
                bindings.actions_.push_back(std::move(*action));
                // Notes are logged only now that the action is kept; a refused entry gets the
                // single line below.
                for (const std::string& note : notes)
                    log.write("Controls: " + file + ": " + inQuotes(name) + " " + note);
                continue;
            }
        }
        log.write("Controls: " + file + ": " + inQuotes(name) + " " + problem + "; left out");
    }
    return bindings;
}

ControlBindings ControlBindings::load(const std::string& settingsFile, engine::Log& log) {
    return read(platform::Settings::load(settingsFile, log), settingsFile, log);
}

ControlBindings ControlBindings::parse(const std::string& text, const std::string& origin,
                                       engine::Log& log) {
    return read(platform::Settings::parse(text, origin, log), origin, log);
}

const ControlBindings::Action* ControlBindings::action(std::string_view name) const {
    for (const Action& a : actions_)
        if (a.name == name)
            return &a;
    return nullptr;
}

std::vector<std::string> ControlBindings::helpLines() const {
    std::vector<std::string> lines;
    for (const Action& a : actions_) {
        std::string line = a.label + ":";
        // Shared by both loops, so that the first pad name follows a key with a comma, or the
        // colon with a space when there are no keys.
        const char* separator = " ";
        for (const auto& key : a.keyNames) {
            line += separator + key;
            separator = ", ";
        }
        for (const auto& pad : a.padNames) {
            line += separator + ("pad " + pad);
            separator = ", ";
        }
        lines.push_back(std::move(line));
    }
    lines.push_back("F1: show or hide this help");
    return lines;
}

const ControlBindings::Action* ControlBindings::find(Source source) const {
    for (const Action& a : actions_) {
        // Keys and pad buttons have separate code ranges that can overlap, so the source's kind
        // decides which list is searched.
        const auto& codes = source.pad ? a.padButtons : a.keys;
        if (std::find(codes.begin(), codes.end(), source.code) != codes.end())
            return &a;
    }
    return nullptr;
}

void ControlBindings::keyDown(int key, engine::Engine& engine, const Record& record) {
    down(Source{false, key}, engine, record);
}

void ControlBindings::keyUp(int key, engine::Engine& engine, const Record& record) {
    up(Source{false, key}, engine, record);
}

void ControlBindings::padButton(int button, bool isDown, engine::Engine& engine,
                                const Record& record) {
    if (isDown)
        down(Source{true, button}, engine, record);
    else
        up(Source{true, button}, engine, record);
}

void ControlBindings::down(Source source, engine::Engine& engine, const Record& record) {
    const Action* action = find(source);
    // A source already held is ignored, so a repeated key-down neither presses again nor replaces
    // the hold that up() must end.
    if (!action || held_.count(source))
        return;
    Held held{action, {}, {}};
    if (!action->controls.empty()) {
        // Missing, hidden or disabled controls are passed over, but the first usable one settles
        // the matter: if it is already pressed or refuses the press, the later ones are not tried.
        for (const std::string& path : action->controls) {
            engine::GameObject* object = engine.find(path);
            auto* button = object ? object->getComponent<engine::Button>() : nullptr;
            if (!button || !object->activeInHierarchy() || !button->interactable())
                continue;
            // Held already (by a finger or another key): that hold stays the one that ends it.
            if (button->pressed() || !button->press())
                break;
            held.button.reset(button);
            held.path = path;
            record("press " + path);
            break;
        }
        if (!held.button)
            return; // nothing to let go of later
    }
    // Stored before the calls below, which add up what held_ contains and would otherwise miss
    // this source.
    held_[source] = held;
    if (!action->axis.empty())
        feedAxis(action->axis, engine, record);
    if (action->back)
        setBack(engine, record);
}

void ControlBindings::up(Source source, engine::Engine& engine, const Record& record) {
    const auto it = held_.find(source);
    if (it == held_.end())
        return;
    // Copied and erased first, so that the sums below no longer include this source. With "A" and
    // "Left" both holding -1, letting go of one still gives -1, and nothing is sent.
    const Held held = it->second;
    held_.erase(it);
    // Releases the button that down() pressed, whichever control is showing by now. If it is no
    // longer pressed, something else ended the hold and no release is recorded.
    if (engine::Button* button = held.button.get(); button && button->pressed())
        if (button->release()) // a control hidden meanwhile got its release then
            record("release " + held.path);
    if (!held.action->axis.empty())
        feedAxis(held.action->axis, engine, record);
    if (held.action->back)
        setBack(engine, record);
}

void ControlBindings::padAxis(int axis, float value, engine::Engine& engine, const Record& record) {
    // Values beyond the dead zone are not rescaled: 0.19 gives 0 while 0.2 stays 0.2. On the 1/20
    // steps, 0.33 becomes 6.6, rounds to 7 and ends as 0.35.
    const float live = std::abs(value) < kStickDeadZone ? 0.0f : std::clamp(value, -1.0f, 1.0f);
    // Steps of 1/20 keep a resting stick's noise from writing a line a frame.
    const float stepped = std::round(live * 20.0f) / 20.0f;
    // An axis not seen before starts at 0 in the map, so a stick at rest reports nothing on its
    // first reading.
    if (stick_[axis] == stepped)
        return;
    stick_[axis] = stepped;
    for (const Action& a : actions_)
        if (a.padAxis == axis)
            feedAxis(a.axis, engine, record);
}

void ControlBindings::feedAxis(const std::string& axis, engine::Engine& engine,
                               const Record& record) {
    // Added up from the current state, not from changes, so the order of presses does not matter.
    // A key at +1 and a stick at -0.35 with scale 1 give 0.65; two keys at +1 and -1 give 0.
    float sum = 0.0f;
    for (const auto& [source, held] : held_)
        if (held.action->axis == axis && !held.action->padAxis)
            sum += held.action->value;
    for (const Action& a : actions_)
        if (a.padAxis && a.axis == axis)
            sum += stick_[*a.padAxis] * a.scale;
    const float value = std::clamp(sum, -1.0f, 1.0f);
    const auto fed = axisFed_.find(axis);
    // An axis never fed counts as 0, so the first 0 is not sent. Comparing after the clamp also
    // hides changes beyond the range, such as a sum going from 2 to 1.
    if (fed != axisFed_.end() ? fed->second == value : value == 0.0f)
        return;
    axisFed_[axis] = value;
    engine.input().setAxis(axis, value);
    record("axis " + axis + " " + exactNumber(value));
}

void ControlBindings::setBack(engine::Engine& engine, const Record& record) {
    bool anyHeld = false;
    // The back key is down while at least one source holds it: with Escape and pad B both down, it
    // goes up when the second is let go.
    for (const auto& [source, held] : held_)
        anyHeld = anyHeld || held.action->back;
    if (anyHeld == backHeld_)
        return;
    backHeld_ = anyHeld;
    engine.input().setBack(anyHeld);
    record(anyHeld ? "key back down" : "key back up");
}

void ControlBindings::focusLost(engine::Engine& engine, const Record& record) {
    // Collected first because up() erases from held_, which would break a loop running over that
    // map.
    std::vector<Source> sources;
    for (const auto& [source, held] : held_)
        sources.push_back(source);
    for (Source source : sources)
        up(source, engine, record);
    // Every stick is set to 0 before an axis is fed, so an axis with two sticks goes to 0 in one
    // step. A stick still pushed over counts again at its next reading.
    for (auto& [axis, value] : stick_)
        value = 0.0f;
    for (const Action& a : actions_)
        if (a.padAxis)
            feedAxis(a.axis, engine, record);
    // Found by the exact action name "pause"; without such an action, losing focus just lets
    // everything go.
    const Action* pause = action("pause");
    if (!pause)
        return;
    for (const std::string& path : pause->controls) {
        engine::GameObject* object = engine.find(path);
        auto* button = object ? object->getComponent<engine::Button>() : nullptr;
        // Unlike a key press in down(), a click that fails moves on to the next control; the first
        // that succeeds ends the search.
        if (button && object->activeInHierarchy() && button->interactable() && button->click()) {
            record("click " + path);
            return;
        }
    }
}

} // namespace window
