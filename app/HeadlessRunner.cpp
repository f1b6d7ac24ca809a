#include "HeadlessRunner.h"

#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <climits>
#include <cmath>
#include <sstream>

namespace app {
namespace {

std::string formatFloat(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The stored value of a key whatever its type, or nullopt when absent.
std::optional<std::string> storedValue(const engine::Prefs& prefs, const std::string& key,
                                       bool& isFloat) {
    isFloat = false;
    if (!prefs.hasKey(key))
        return std::nullopt;
    if (prefs.getInt(key, INT_MIN) == prefs.getInt(key, INT_MAX))
        return std::to_string(prefs.getInt(key, 0));
    const float f = prefs.getFloat(key, NAN);
    if (!std::isnan(f)) {
        isFloat = true;
        return formatFloat(f);
    }
    return prefs.getString(key, "");
}

} // namespace

HeadlessRunner::HeadlessRunner(engine::Engine& engine, RunnerHooks hooks)
    : engine_(engine), hooks_(std::move(hooks)) {}

void HeadlessRunner::frame() {
    engine_.step(kFrame);
    ++frames_;
}

void HeadlessRunner::runFrames(long frames) {
    for (long i = 0; i < frames; ++i)
        frame();
}

bool HeadlessRunner::run(const Script& script) {
    script_ = &script;
    next_ = 0;
    failure_.clear();
    const auto hook = engine_.addInputHook([this] {
        if (!failure_.empty())
            return;
        steer();
        if (!failure_.empty())
            return;
        if (waitFrames_ > 0 && --waitFrames_ > 0)
            return;
        while (next_ < script_->commands.size()) {
            const Outcome outcome = execute(script_->commands[next_]);
            if (outcome == Outcome::Next || outcome == Outcome::Wait)
                ++next_;
            if (outcome != Outcome::Next)
                return;
        }
    });
    // The hook runs inside each frame; a wait of N frames counts the frame it began in, so the
    // run is over once the last wait has one frame left.
    while (failure_.empty() && (next_ < script_->commands.size() || waitFrames_ > 1))
        frame();
    engine_.removeInputHook(hook);
    return failure_.empty();
}

void HeadlessRunner::steer() {
    if (!steerCommand_)
        return;
    engine::Input& input = engine_.input();
    auto stop = [&] {
        input.setAxis("Horizontal", 0.0f);
        input.setAxis("Vertical", 0.0f);
        steerCommand_ = nullptr;
    };
    engine::GameObject* target = steerTarget_.get();
    if (!target) {
        stop(); // the target went with its scene
        return;
    }
    engine::GameObject* player = engine_.findOneWithTag("Player");
    if (!player) {
        const ScriptCommand& cmd = *steerCommand_;
        stop();
        fail(cmd, "steer: no active object tagged Player");
        return;
    }
    const engine::Transform& from = player->transform();
    glm::vec3 local =
        glm::inverse(from.rotation()) * (target->transform().position() - from.position());
    local.y = 0.0f;
    const float distance = glm::length(local);
    if (distance <= kSteerReach) {
        stop();
        return;
    }
    input.setAxis("Horizontal", local.x / distance);
    input.setAxis("Vertical", local.z / distance);
}

void HeadlessRunner::fail(const ScriptCommand& cmd, const std::string& message) {
    failure_ = script_->path + ":" + std::to_string(cmd.line) + ": " + message;
}

HeadlessRunner::Outcome HeadlessRunner::execute(const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    if (cmd.verb == "wait" || cmd.verb == "frames") {
        const double amount = std::stod(a[0]);
        const long n = cmd.verb == "frames" ? std::lround(amount) : std::lround(amount / kFrame);
        if (n <= 0)
            return Outcome::Next;
        waitFrames_ = n; // this frame is the first one waited
        return Outcome::Wait;
    }
    if (cmd.verb == "until") {
        std::string expected;
        const std::vector<std::string> checkArgs(a.begin(), a.end() - 1);
        const auto found = check(checkArgs, expected);
        if (!found) {
            untilDeadline_ = -1;
            return Outcome::Next;
        }
        if (untilDeadline_ < 0)
            untilDeadline_ = engine_.time().realtime + std::stod(a.back());
        if (engine_.time().realtime + 1e-9 >= untilDeadline_) {
            untilDeadline_ = -1;
            fail(cmd, "expected " + expected + " within " + a.back() + " s, found " + *found);
            return Outcome::Failed;
        }
        return Outcome::Retry;
    }
    if (cmd.verb == "press" || cmd.verb == "release" || cmd.verb == "click") {
        engine::GameObject* object = engine_.find(a[0]);
        if (!object) {
            fail(cmd, "no object at " + a[0]);
            return Outcome::Failed;
        }
        auto* button = object->getComponent<engine::Button>();
        if (!button) {
            fail(cmd, a[0] + " is not a control");
            return Outcome::Failed;
        }
        const bool done = cmd.verb == "press"     ? button->press()
                          : cmd.verb == "release" ? button->release()
                                                  : button->click();
        if (!done) {
            fail(cmd, "cannot " + cmd.verb + " " + a[0] +
                          (object->activeInHierarchy() ? ": not interactable" : ": inactive"));
            return Outcome::Failed;
        }
        return Outcome::Next;
    }
    if (cmd.verb == "steer") {
        engine::GameObject* target = engine_.find(a[0]);
        if (!target) {
            fail(cmd, "no object at " + a[0]);
            return Outcome::Failed;
        }
        steerTarget_.reset(target);
        steerCommand_ = &cmd;
        steer();
        return failure_.empty() ? Outcome::Next : Outcome::Failed;
    }
    if (cmd.verb == "axis") {
        steerCommand_ = nullptr; // a held axis replaces the steering
        steerTarget_.reset();
        engine_.input().setAxis(a[0], std::stof(a[1]));
        return Outcome::Next;
    }
    if (cmd.verb == "key") {
        engine_.input().setBack(a[1] == "down");
        return Outcome::Next;
    }
    if (cmd.verb == "ad") {
        std::string error;
        if (!hooks_.adCommand) {
            fail(cmd, "this build has no ad stand-in");
            return Outcome::Failed;
        }
        if (!hooks_.adCommand(a[0], error)) {
            fail(cmd, error);
            return Outcome::Failed;
        }
        return Outcome::Next;
    }
    if (cmd.verb == "expect") {
        std::string expected;
        if (auto found = check(a, expected)) {
            fail(cmd, "expected " + expected + ", found " + *found);
            return Outcome::Failed;
        }
        return Outcome::Next;
    }
    fail(cmd, "unknown command \"" + cmd.verb + "\"");
    return Outcome::Failed;
}

std::optional<std::string> HeadlessRunner::check(const std::vector<std::string>& a,
                                                 std::string& expected) {
    const std::string& kind = a[0];
    auto objectAt = [&](const std::string& path) { return engine_.find(path); };
    if (kind == "active" || kind == "inactive") {
        const bool wantActive = kind == "active";
        expected = a[1] + " " + kind;
        engine::GameObject* object = objectAt(a[1]);
        // A path naming nothing is a failure either way, not a pass for `inactive`.
        if (!object)
            return "no object at that path";
        const bool isActive = object->activeInHierarchy();
        if (isActive == wantActive)
            return std::nullopt;
        return std::string(isActive ? "active" : "inactive");
    }
    if (kind == "pref") {
        expected = "pref " + a[1] + " = " + a[2];
        bool isFloat = false;
        const auto stored = storedValue(engine_.prefs(), a[1], isFloat);
        if (!stored)
            return "no stored value";
        if (isFloat) {
            char* end = nullptr;
            const float want = std::strtof(a[2].c_str(), &end);
            if (end && *end == '\0' && std::fabs(want - engine_.prefs().getFloat(a[1], 0)) <= 1e-4f)
                return std::nullopt;
            return *stored;
        }
        return *stored == a[2] ? std::nullopt : std::optional<std::string>(*stored);
    }
    if (kind == "const") {
        expected = "GameConstants." + a[1] + " = " + a[2];
        const auto value = hooks_.constValue ? hooks_.constValue(a[1]) : std::nullopt;
        if (!value)
            return "no such field";
        return *value == a[2] ? std::nullopt : value;
    }
    if (kind == "text" || kind == "fill") {
        engine::GameObject* object = objectAt(a[1]);
        if (kind == "text") {
            expected = "text of " + a[1] + " \"" + a[2] + "\"";
            auto* text = object ? object->getComponent<engine::Text>() : nullptr;
            if (!text)
                return object ? "no text element there" : "no object at that path";
            return text->text == a[2] ? std::nullopt
                                      : std::optional<std::string>("\"" + text->text + "\"");
        }
        const float want = std::stof(a[2]);
        const float tolerance = a.size() > 3 ? std::stof(a[3]) : 0.001f;
        expected = "fill of " + a[1] + " " + a[2] + " (±" + formatFloat(tolerance) + ")";
        auto* image = object ? object->getComponent<engine::Image>() : nullptr;
        if (!image)
            return object ? "no image there" : "no object at that path";
        const float fill = image->fillAmount();
        return std::fabs(fill - want) <= tolerance ? std::nullopt
                                                   : std::optional<std::string>(formatFloat(fill));
    }
    if (kind == "log") {
        expected = "log line \"" + a[1] + "\"";
        return engine_.log().contains(a[1]) ? std::nullopt
                                            : std::optional<std::string>("no such line");
    }
    if (kind == "analytics") {
        expected = "analytics event " + a[1];
        if (hooks_.analyticsSeen && hooks_.analyticsSeen(a[1]))
            return std::nullopt;
        return "not sent";
    }
    expected = kind;
    return "unknown check";
}

std::string HeadlessRunner::summary() const {
    std::ostringstream out;
    out << "summary: scene=" << engine_.activeScene().name() << " frames=" << frames_
        << " time=" << engine_.time().realtime;
    if (hooks_.summary)
        out << " " << hooks_.summary();
    if (!failure_.empty())
        out << " result=failed";
    else
        out << " result=ok";
    return out.str();
}

} // namespace app
