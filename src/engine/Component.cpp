#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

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
Engine& Component::engine() const {
    return gameObject().engine();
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
