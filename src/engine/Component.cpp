/*
 * Carries out what a component asks of its engine: shared services, enabling and routines. These
 * go through the engine pointer kept on the component, so it must be on an object first, though
 * setEnabled also works before that. Type names sit apart in one mutex-guarded table, filled by
 * nameType and read by typeName.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <cstdint>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {
struct TypeNames {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::string> byType;
};
TypeNames& typeNames() {
    static auto* names = new TypeNames; // never destroyed: components may outlive static state
    return *names;
}
} // namespace

void Component::nameType(const std::type_info& type, const std::string& name) {
    TypeNames& names = typeNames();
    std::lock_guard lock(names.mutex);
    // The first name wins: a type registered as "A" and then "B" keeps "A".
    names.byType.try_emplace(type, name);
}

const std::string& Component::typeName() const {
    static const std::string none;
    if (!madeByRegistry_)
        return none;
    TypeNames& names = typeNames();
    std::lock_guard lock(names.mutex);
    // Entries are never removed, and nodes keep their place as the map grows.
    const auto found = names.byType.find(typeid(*this));
    return found == names.byType.end() ? none : found->second;
}

void Component::onFrame() {
    // Once this is cleared, the engine's runList marks its lists dirty, and compactLists then
    // drops the component from this one.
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
    // Without an object the flag is only stored.
    if (object_)
        engine().syncComponent(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    return startRoutine({}, std::move(routine));
}

RoutineHandle Component::startRoutine(std::string name, Routine routine) {
    // During onCreate active_ is still false, so creating_ lets routines start there;
    // updateComponent stops them if the component ends up inactive.
    if (!active_ && !creating_) {
        log().write("Routine " + (name.empty() ? std::string("(unnamed)") : name) +
                    " not started: " + object_->path() + " is inactive");
        return {};
    }
    // On deactivation the engine calls stopAll only when this is set.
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
