/*
 * Steps the engine in fixed frames and plays a script from inside them. start() takes the script
 * and installs an input hook; each step() then runs one engine frame, and the hook calls
 * inputPhase, which steers, counts down a wait and executes commands until one waits, retries or
 * fails. Commands are dispatched by type to the perform overloads, whose Outcome decides whether
 * next_ moves on. Once failure_ is set no further command runs, and step() returns false.
 */
#include "HeadlessRunner.h"

#include "ScriptChecks.h"
#include "engine/Engine.h"
#include "engine/QuotedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

#include <cmath>
#include <sstream>

namespace app {
namespace {
std::string formatSeconds(double seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}
} // namespace

HeadlessRunner::HeadlessRunner(engine::Engine& engine, RunnerHooks hooks)
    : engine_(engine), hooks_(std::move(hooks)), pointers_(engine) {}

// The hook captures `this`, so it must be gone from the engine before the runner is.
HeadlessRunner::~HeadlessRunner() {
    stop();
}

void HeadlessRunner::frame() {
    engine_.step(kFrame);
    // start() does not reset this count, so the frames of several runs add up in the summary.
    ++frames_;
}

void HeadlessRunner::runFrames(long frames) {
    for (long i = 0; i < frames; ++i)
        frame();
}

// A script without commands runs no frame and passes.
bool HeadlessRunner::run(const Script& script) {
    start(&script);
    while (step()) {
    }
    stop();
    return failure_.empty();
}

void HeadlessRunner::start(const Script* script) {
    // Removes the hook of an earlier start, which would otherwise run inputPhase twice a frame.
    stop();
    // Only the pointer is kept, so the script must outlive its play. Null means frames without a
    // script.
    script_ = script;
    next_ = 0;
    waitFrames_ = 0;
    // A negative value means that no `until` is being waited for.
    untilDeadline_ = -1;
    steerCommand_ = nullptr;
    steerTarget_.reset();
    failure_.clear();
    hook_ = engine_.addInputHook([this] { inputPhase(); });
}

void HeadlessRunner::stop() {
    if (hook_)
        engine_.removeInputHook(hook_);
    // Zero stands for no hook, so a second stop() does nothing.
    hook_ = 0;
}

// A wait of N frames counts the frame it began in, so the script is over once the last wait
// has one frame left.
bool HeadlessRunner::scriptRunning() const {
    // For a final wait of 3 the counter is 3 after the first frame, 2 after the second and 1 after
    // the third, where the script ends: three frames in all. Needs a non-null script_.
    return failure_.empty() && (next_ < script_->commands.size() || waitFrames_ > 1);
}

bool HeadlessRunner::step() {
    // Tested before the frame, so a script that is over does not gain an extra one.
    if (script_ && !scriptRunning())
        return false;
    frame();
    return !script_ || scriptRunning();
}

void HeadlessRunner::inputPhase() {
    pointers_.forgetInactive();
    if (!script_ || !failure_.empty())
        return;
    // Comes before the wait test, so steering goes on while the script waits. It can fail, hence
    // the second test of failure_.
    steer();
    if (!failure_.empty())
        return;
    // A wait of 1 drops to 0 in the next frame, which then goes straight on to the commands.
    if (waitFrames_ > 0 && --waitFrames_ > 0)
        return;
    while (next_ < script_->commands.size()) {
        const Outcome outcome = execute(script_->commands[next_]);
        // Retry leaves next_ in place, so the same `until` is executed again next frame. A Wait
        // moves on, or it would start over.
        if (outcome == Outcome::Next || outcome == Outcome::Wait)
            ++next_;
        if (outcome != Outcome::Next)
            return;
    }
}

// Recomputes the axes from the current positions at each call, so a moving target is followed
// until the player is within kSteerReach.
void HeadlessRunner::steer() {
    if (!steerCommand_)
        return;
    engine::Input& input = engine_.input();
    // The axes are cleared as well, or the player would keep moving in the last direction.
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
        // Taken before stop() clears steerCommand_; the command itself belongs to the script and
        // stays valid.
        const ScriptCommand& cmd = *steerCommand_;
        stop();
        fail(cmd, "steer: no active object tagged Player");
        return;
    }
    const engine::Transform& from = player->transform();
    // The inverse rotation turns the world offset into the player's own sideways and forward
    // directions, which the two axes stand for.
    glm::vec3 local =
        glm::inverse(from.rotation()) * (target->transform().position() - from.position());
    // Height does not count: a local offset of (3, 7, 4) becomes (3, 0, 4), with distance 5 and
    // axes 0.6 and 0.8.
    local.y = 0.0f;
    const float distance = glm::length(local);
    // Leaving here also keeps a zero distance out of the divisions below.
    if (distance <= kSteerReach) {
        stop();
        return;
    }
    input.setAxis("Horizontal", local.x / distance);
    input.setAxis("Vertical", local.z / distance);
}

void HeadlessRunner::fail(const ScriptCommand& cmd, const std::string& message) {
    failure_ =
        engine::clippedInput(script_->path) + ":" + std::to_string(cmd.line) + ": " + message;
}

// Blames the command being executed, so it is for use under execute(). steer() names its command
// itself, since it also runs in later frames when current_ may be another one.
HeadlessRunner::Outcome HeadlessRunner::fail(const std::string& message) {
    fail(*current_, message);
    return Outcome::Failed;
}

HeadlessRunner::Outcome HeadlessRunner::execute(const ScriptCommand& cmd) {
    current_ = &cmd;
    // Overload resolution picks the handler, so a new command type does not compile until it has a
    // perform.
    return std::visit([this](const auto& command) { return perform(command); }, cmd.command);
}

HeadlessRunner::Outcome HeadlessRunner::waitFrames(long frames) {
    // A wait of zero lets the next command run in the same frame.
    if (frames <= 0)
        return Outcome::Next;
    waitFrames_ = frames; // this frame is the first one waited
    return Outcome::Wait;
}

HeadlessRunner::Outcome HeadlessRunner::perform(const WaitSeconds& c) {
    // Rounded to the nearest whole frame: with kFrame at 1/60, 0.5 s is 30 frames and 0.005 s is
    // none.
    return waitFrames(std::lround(c.seconds / kFrame));
}

HeadlessRunner::Outcome HeadlessRunner::perform(const WaitFrames& c) {
    return waitFrames(c.frames);
}

HeadlessRunner::Outcome HeadlessRunner::perform(const ControlCommand& c) {
    using Action = ControlCommand::Action;
    engine::GameObject* object = engine_.find(c.path);
    if (!object)
        return fail("no object at " + engine::clippedInput(c.path));
    auto* button = object->getComponent<engine::Button>();
    if (!button)
        return fail(engine::clippedInput(c.path) + " is not a control");
    const bool done = c.action == Action::Press     ? button->press()
                      : c.action == Action::Release ? button->release()
                                                    : button->click();
    // The reason is worked out after the refusal, from whether the object is active in its
    // hierarchy.
    if (!done) {
        const char* verb = c.action == Action::Press     ? "press"
                           : c.action == Action::Release ? "release"
                                                         : "click";
        return fail(std::string("cannot ") + verb + " " + engine::clippedInput(c.path) +
                    (object->activeInHierarchy() ? ": not interactable" : ": inactive"));
    }
    return Outcome::Next;
}

HeadlessRunner::Outcome HeadlessRunner::perform(const SlideCommand& c) {
    engine::GameObject* object = engine_.find(c.path);
    if (!object)
        return fail("no object at " + engine::clippedInput(c.path));
    auto* slider = object->getComponent<engine::Slider>();
    if (!slider)
        return fail(engine::clippedInput(c.path) + " is not a slider");
    // Tested explicitly, unlike for buttons, whose calls report a refusal themselves.
    if (!object->activeInHierarchy())
        return fail("cannot slide " + engine::clippedInput(c.path) + ": inactive");
    slider->setValue(c.value); // kept within the slider's range, as a drag would be
    return Outcome::Next;
}

HeadlessRunner::Outcome HeadlessRunner::perform(const SteerCommand& c) {
    engine::GameObject* target = engine_.find(c.path);
    if (!target)
        return fail("no object at " + engine::clippedInput(c.path));
    steerTarget_.reset(target);
    steerCommand_ = current_;
    // Steers at once, so the axes are set in this frame and a missing player fails on this line.
    // steer() returns nothing, so failure_ tells the outcome.
    steer();
    return failure_.empty() ? Outcome::Next : Outcome::Failed;
}

HeadlessRunner::Outcome HeadlessRunner::perform(const AxisCommand& c) {
    // Otherwise steer() would overwrite the axis in the next frame.
    steerCommand_ = nullptr; // a held axis replaces the steering
    steerTarget_.reset();
    engine_.input().setAxis(c.name, c.value);
    return Outcome::Next;
}

HeadlessRunner::Outcome HeadlessRunner::perform(const TouchCommand& c) {
    using Phase = TouchCommand::Phase;
    const bool down = pointers_.isDown(c.pointer);
    if (c.phase == Phase::Down && down)
        return fail("touch down " + std::to_string(c.pointer) + ": that pointer is already down");
    // Move, up and cancel all need a pointer that an earlier down has put in place.
    if (c.phase != Phase::Down && !down)
        return fail("touch " + std::to_string(c.pointer) + ": that pointer is not down");
    switch (c.phase) {
    case Phase::Down:
        pointers_.down(c.pointer, c.point);
        break;
    case Phase::Move:
        pointers_.move(c.pointer, c.point);
        break;
    case Phase::Up:
        pointers_.up(c.pointer, c.point);
        break;
    case Phase::Cancel:
        pointers_.cancel(c.pointer);
        break;
    }
    return Outcome::Next;
}

HeadlessRunner::Outcome HeadlessRunner::perform(const BackKeyCommand& c) {
    engine_.input().setBack(c.down);
    return Outcome::Next;
}

HeadlessRunner::Outcome HeadlessRunner::perform(const AdCommand& c) {
    // The hook is optional, and calling an empty std::function would throw.
    if (!hooks_.adCommand)
        return fail("this build has no ad stand-in");
    std::string error;
    if (!hooks_.adCommand(c.word, error))
        return fail(error);
    return Outcome::Next;
}

HeadlessRunner::Outcome HeadlessRunner::perform(const SetPrefCommand& c) {
    engine::Prefs& prefs = engine_.prefs();
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // The type the script's value was parsed to decides the type it is stored as.
            if constexpr (std::is_same_v<T, int>)
                prefs.setInt(c.key, value);
            else if constexpr (std::is_same_v<T, float>)
                prefs.setFloat(c.key, value);
            else
                prefs.setString(c.key, value);
        },
        c.value);
    return Outcome::Next;
}

HeadlessRunner::Outcome HeadlessRunner::perform(const SetConstCommand& c) {
    if (!setConstant(c.name, c.value))
        return fail("set const: GameConstants." + c.name + " cannot take that value");
    return Outcome::Next;
}

// The load applies at the end of this frame, so the next command waits for the next frame and
// meets the new scene.
HeadlessRunner::Outcome HeadlessRunner::perform(const LoadCommand& c) {
    // A refused load may log nothing; comparing the counts keeps an older, unrelated line from
    // being given as the reason.
    const std::size_t linesBefore = engine_.log().written();
    if (!engine_.loadScene(c.scene)) {
        const engine::Log& log = engine_.log();
        return fail("load " + engine::clippedInput(c.scene) + " refused" +
                    (log.written() > linesBefore ? ": " + engine::clippedInput(log.lines().back())
                                                 : std::string()));
    }
    return waitFrames(1);
}

HeadlessRunner::Outcome HeadlessRunner::perform(const ScreenCommand& c) {
    engine_.screen() = c.screen;
    return Outcome::Next;
}

HeadlessRunner::Outcome HeadlessRunner::perform(const ClockCommand& c) {
    if (!hooks_.advanceClock)
        return fail("this build has no wall clock to advance");
    std::string error;
    if (!hooks_.advanceClock(c.seconds, error))
        return fail(error);
    return Outcome::Next;
}

HeadlessRunner::Outcome HeadlessRunner::perform(const ExpectCommand& c) {
    const auto result = ScriptChecks(engine_, hooks_, raises_).evaluate(c.check);
    // `found` is set only when the check does not hold, and then tells what was there instead.
    if (result.found)
        return fail("expected " + result.expected + ", found " + *result.found);
    return Outcome::Next;
}

HeadlessRunner::Outcome HeadlessRunner::perform(const UntilCommand& c) {
    const auto result = ScriptChecks(engine_, hooks_, raises_).evaluate(c.check);
    if (!result.found) {
        // Cleared so that the next `until` sets a deadline of its own.
        untilDeadline_ = -1;
        return Outcome::Next;
    }
    // Set on the first evaluation that does not hold and kept over the retries, so the time runs
    // from there.
    if (untilDeadline_ < 0)
        untilDeadline_ = engine_.time().realtime + c.seconds;
    // The small margin absorbs rounding in the summed frame times, which could otherwise cost one
    // more frame. The check was evaluated first, so one that comes true in the deadline frame
    // still passes.
    if (engine_.time().realtime + 1e-9 >= untilDeadline_) {
        untilDeadline_ = -1;
        return fail("expected " + result.expected + " within " + formatSeconds(c.seconds) +
                    " s, found " + *result.found);
    }
    return Outcome::Retry;
}

std::string HeadlessRunner::summary() const {
    std::ostringstream out;
    out << "summary: scene=" << engine_.activeScene().name() << " frames=" << frames_
        << " time=" << engine_.time().realtime;
    if (hooks_.summary)
        out << " " << hooks_.summary();
    // Before the script ends this reads "ok" as long as nothing has failed so far.
    if (!failure_.empty())
        out << " result=failed";
    else
        out << " result=ok";
    return out.str();
}

} // namespace app
