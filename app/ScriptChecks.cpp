/*
 * Decides whether one script check holds against the engine as it stands at the moment of the
 * call. evaluate() picks the overload for the check's type; that overload puts the expected state
 * into words, looks up the subject and compares. The Result carries the expected text and, only on
 * a failure, what was found instead. Where a check needs an object, component or stored value that
 * is not there, it fails with that as the reason. Nothing here waits or retries.
 */
#include "ScriptChecks.h"

#include "ConstantsTable.h"
#include "RaiseLog.h"
#include "engine/Engine.h"
#include "engine/QuotedInput.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <sstream>

namespace app {
namespace {

// VolumeCheck has no tolerance field, so this fixed one applies and the report prints it.
constexpr float kVolumeTolerance = 0.0001f;
constexpr float kPrefFloatTolerance = 0.0001f;
constexpr double kTimeScaleTolerance = 1e-9;

// The stream's default precision is six significant digits, so 0.5000001 prints as 0.5. The text
// serves reports; numeric comparisons use the raw values.
template <class T> std::string formatNumber(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string formatPoint(const glm::vec3& p) {
    return "(" + formatNumber(p.x) + ", " + formatNumber(p.y) + ", " + formatNumber(p.z) + ")";
}

using Result = ScriptChecks::Result;

// The empty second field is what marks a check that holds.
Result holds(std::string expected) {
    return {std::move(expected), std::nullopt};
}
Result found(std::string expected, std::string what) {
    return {std::move(expected), std::move(what)};
}
// Callers build `what` before the call, whatever `ok` is, so it must be computable on a pass too;
// hence their guards against null.
Result either(std::string expected, bool ok, std::string what) {
    return ok ? holds(std::move(expected)) : found(std::move(expected), std::move(what));
}

// A stored value as a script writes it.
std::string formatStored(const engine::StoredValue& value) {
    // An int has one spelling here, 7 as "7", and PrefCheck compares that text, so an expected
    // "07" does not match.
    if (const auto* whole = std::get_if<int>(&value))
        return std::to_string(*whole);
    if (const auto* number = std::get_if<float>(&value))
        return formatNumber(*number);
    return std::get<std::string>(value);
}

// The first line holding `text` (whole, or as a part), if any.
const std::string* logLine(const engine::Log& log, const std::string& text, bool partial) {
    // Lines are tried in the log's order and the first match wins. With `partial`, an empty `text`
    // matches the first line there is.
    for (const auto& line : log.lines())
        if (partial ? line.find(text) != std::string::npos : line == text)
            return &line;
    return nullptr;
}

// The component of type T on the object at `path`, or what stands in the way.
template <class T>
T* componentAt(const engine::Engine& engine, const std::string& path, const char* what,
               std::string& missing) {
    // `missing` is written only when null is returned. It tells a path that names nothing from an
    // object without the component.
    engine::GameObject* object = engine.find(path);
    if (!object) {
        missing = "no object at that path";
        return nullptr;
    }
    T* component = object->getComponent<T>();
    if (!component)
        missing = std::string("no ") + what + " there";
    return component;
}

} // namespace

Result ScriptChecks::evaluate(const Check& check) const {
    // The object itself is the visitor, so each type in the Check variant needs an operator() that
    // takes it, or this does not compile.
    return std::visit(*this, check);
}

Result ScriptChecks::operator()(const ActiveCheck& c) const {
    const std::string expected =
        engine::clippedInput(c.path) + (c.active ? " active" : " inactive");
    engine::GameObject* object = engine_.find(c.path);
    // A path naming nothing is a failure either way, not a pass for `inactive`.
    if (!object)
        return found(expected, "no object at that path");
    const bool isActive = object->activeInHierarchy();
    return either(expected, isActive == c.active, isActive ? "active" : "inactive");
}

Result ScriptChecks::operator()(const PrefCheck& c) const {
    const std::string expected =
        "pref " + engine::clippedInput(c.key) + " = " + engine::clippedInput(c.value);
    const auto stored = engine_.prefs().find(c.key);
    if (!stored)
        return found(expected, "no stored value");
    const std::string text = engine::clippedInput(formatStored(*stored));
    // A stored float is compared as a number: 0.5 matches an expected "0.50", which the text
    // comparison below would refuse. An expected value that has no number fails here.
    if (const auto* number = std::get_if<float>(&*stored))
        return either(expected, c.number && std::fabs(*c.number - *number) <= kPrefFloatTolerance,
                      text);
    return either(expected, formatStored(*stored) == c.value, text);
}

Result ScriptChecks::operator()(const NoPrefCheck& c) const {
    const auto stored = engine_.prefs().find(c.key);
    // The conditional keeps an empty optional from being read when the check passes.
    return either("no stored value for " + engine::clippedInput(c.key), !stored,
                  stored ? engine::clippedInput(formatStored(*stored)) : "");
}

Result ScriptChecks::operator()(const ConstCheck& c) const {
    const std::string expected =
        "GameConstants." + engine::clippedInput(c.name) + " = " + engine::clippedInput(c.value);
    const auto value = constantValue(c.name);
    if (!value)
        return found(expected, "no such field");
    // Exact text with no tolerance: the expected value must be spelled as constantValue() gives
    // it.
    return either(expected, *value == c.value, engine::clippedInput(*value));
}

Result ScriptChecks::operator()(const TextCheck& c) const {
    const std::string expected =
        "text of " + engine::clippedInput(c.path) + " " + engine::quotedInput(c.text);
    std::string missing;
    auto* text = componentAt<engine::Text>(engine_, c.path, "text element", missing);
    if (!text)
        return found(expected, missing);
    return either(expected, text->text == c.text, engine::quotedInput(text->text));
}

Result ScriptChecks::operator()(const FillCheck& c) const {
    const std::string expected = "fill of " + engine::clippedInput(c.path) + " " +
                                 formatNumber(c.value) + " (±" + formatNumber(c.tolerance) + ")";
    std::string missing;
    auto* image = componentAt<engine::Image>(engine_, c.path, "image", missing);
    if (!image)
        return found(expected, missing);
    const float fill = image->fillAmount();
    // The bound comes from the check: with 0.5 and a tolerance of 0.01, a fill of 0.495 passes and
    // 0.52 fails.
    return either(expected, std::fabs(fill - c.value) <= c.tolerance, formatNumber(fill));
}

Result ScriptChecks::operator()(const LogCheck& c) const {
    const std::string line =
        (c.partial ? "log line containing " : "log line ") + engine::quotedInput(c.text);
    const std::string* seen = logLine(engine_.log(), c.text, c.partial);
    // With `absent` a match is the failure, so the report quotes the line that matched; on a pass
    // `seen` is null and must not be read.
    if (c.absent)
        return either("no " + line, seen == nullptr, seen ? engine::quotedInput(*seen) : "");
    return either(line, seen != nullptr, "no such line");
}

Result ScriptChecks::operator()(const AnalyticsCheck& c) const {
    // An unset hook counts as nothing sent: the plain check then fails and the `absent` one holds.
    const bool sent = hooks_.analyticsSeen && hooks_.analyticsSeen(c.name);
    if (c.absent)
        return either("no analytics event " + engine::clippedInput(c.name), !sent, "sent");
    return either("analytics event " + engine::clippedInput(c.name), sent, "not sent");
}

Result ScriptChecks::operator()(const TimeScaleCheck& c) const {
    const double scale = engine_.time().scale;
    return either("time scale " + formatNumber(c.value),
                  std::fabs(scale - c.value) <= kTimeScaleTolerance, formatNumber(scale));
}

Result ScriptChecks::operator()(const InteractableCheck& c) const {
    const std::string expected =
        engine::clippedInput(c.path) + (c.interactable ? " interactable" : " not interactable");
    std::string missing;
    auto* button = componentAt<engine::Button>(engine_, c.path, "control", missing);
    if (!button)
        return found(expected, missing);
    const bool interactable = button->interactable();
    return either(expected, interactable == c.interactable,
                  interactable ? "interactable" : "not interactable");
}

Result ScriptChecks::operator()(const SceneCheck& c) const {
    const std::string& name = engine_.activeScene().name();
    // The real name is compared; only the report puts words in place of an empty one.
    return either("scene " + engine::clippedInput(c.name), name == c.name,
                  name.empty() ? "no scene" : name);
}

Result ScriptChecks::operator()(const PlayingCheck& c) const {
    const std::string expected =
        engine::clippedInput(c.path) + (c.playing ? " playing" : " stopped");
    std::string missing;
    auto* source = componentAt<engine::AudioSource>(engine_, c.path, "audio source", missing);
    if (!source)
        return found(expected, missing);
    const bool playing = source->isPlaying();
    // A paused source is not playing, so it satisfies an expected `stopped`. The word "paused" is
    // reported only when `playing` was expected.
    return either(expected, playing == c.playing,
                  playing ? "playing" : (source->isPaused() ? "paused" : "stopped"));
}

Result ScriptChecks::operator()(const VolumeCheck& c) const {
    const std::string expected = "volume of " + engine::clippedInput(c.path) + " " +
                                 formatNumber(c.value) + " (±" + formatNumber(kVolumeTolerance) +
                                 ")";
    std::string missing;
    auto* source = componentAt<engine::AudioSource>(engine_, c.path, "audio source", missing);
    if (!source)
        return found(expected, missing);
    return either(expected, std::fabs(source->volume - c.value) <= kVolumeTolerance,
                  formatNumber(source->volume));
}

Result ScriptChecks::operator()(const PositionCheck& c) const {
    const std::string expected = "position of " + engine::clippedInput(c.path) + " " +
                                 formatPoint(c.position) + " (±" + formatNumber(c.tolerance) + ")";
    engine::GameObject* object = engine_.find(c.path);
    if (!object)
        return found(expected, "no object at that path");
    const glm::vec3 position = object->transform().position();
    bool close = true;
    // Each axis is compared alone, so the accepted region is a cube: with tolerance 0.1, being
    // 0.09 off on all three axes passes although the distance is about 0.156.
    for (int i = 0; i < 3; ++i)
        close = close && std::fabs(position[i] - c.position[i]) <= c.tolerance;
    return either(expected, close, formatPoint(position));
}

Result ScriptChecks::operator()(const RaisedCheck& c) const {
    std::string expected = (c.absent ? "no raise of " : "raise of ") + c.channel;
    // A list that is present but empty still prints "with ()", unlike no list at all.
    if (c.arguments)
        expected += " with (" + engine::clippedInput(c.rest) + ")";
    const bool seen = raises_.seen(c);
    // The inequality flips the answer for `absent`: seen and not absent holds, unseen and absent
    // holds, the other two pairs fail.
    return either(expected, seen != c.absent, raises_.describe(c.channel));
}

} // namespace app
