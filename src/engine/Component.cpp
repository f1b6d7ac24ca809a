#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <cstdint>
#include <mutex>
#include <string_view>
#include <unordered_set>

namespace engine {
namespace {
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};
// Every name ever given; nodes never move, so pointers into the set stay valid.
const std::string& intern(const std::string& name) {
    static std::mutex mutex;
    static auto* names = new std::unordered_set<std::string, NameHash, std::equal_to<>>;
    std::lock_guard lock(mutex);
    return *names->insert(name).first;
}
} // namespace

const std::string* Component::TypeName::shared(const std::string& name) {
    return &intern(name);
}

const std::string& Component::TypeName::get() const {
    static const std::string none;
    return name_ ? *name_ : none;
}

void Component::onFrame() {
    wantsFrame_ = false;
}
void Component::onLateFrame() {
    wantsLateFrame_ = false;
}
void Component::onPhysicsStep() {
    wantsPhysicsStep_ = false;
}

Transform& Component::transform() const {
    return gameObject().transform();
}
Time& Component::time() const {
    return engine().time();
}
Log& Component::log() const {
    return engine().log();
}
Prefs& Component::prefs() const {
    return engine().prefs();
}
Random& Component::random() const {
    return engine().random();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (object_)
        engine().syncComponent(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    return startRoutine({}, std::move(routine));
}

RoutineHandle Component::startRoutine(std::string name, Routine routine) {
    if (!active_ && !creating_) {
        log().write("Routine " + (name.empty() ? std::string("(unnamed)") : name) +
                    " not started: " + object_->path() + " is inactive");
        return {};
    }
    ranRoutine_ = true;
    return engine().routines().start(this, std::move(name), std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    engine().routines().stop(handle);
}
void Component::stopRoutine(const std::string& name) {
    engine().routines().stop(this, name);
}
void Component::stopAllRoutines() {
    engine().routines().stopAll(this);
}

} // namespace engine
