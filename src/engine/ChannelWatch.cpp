/*
 * Keeps the names of channels and the one watcher that sees their raises. Channel::raise asks
 * watching() first, then has describe() turn each argument into a WatchedArg through the small
 * makers at the end, and hands the result to report(). Names and watcher are shared by the whole
 * process, and nothing here locks them.
 */
#include "engine/ChannelWatch.h"

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <set>

namespace engine {
namespace {
// Function-local statics: channels register while the program's statics are being built.
std::set<std::string, std::less<>>& registeredNames() {
    static std::set<std::string, std::less<>> names;
    return names;
}
ChannelWatch::Watcher& currentWatcher() {
    static ChannelWatch::Watcher watcher;
    return watcher;
}
} // namespace

bool ChannelWatch::known(std::string_view channel) {
    return registeredNames().find(channel) != registeredNames().end();
}

std::vector<std::string> ChannelWatch::names() {
    return {registeredNames().begin(), registeredNames().end()};
}

void ChannelWatch::setWatcher(Watcher watcher) {
    // Read before the move below, which leaves the parameter unspecified. An empty watcher gives
    // false, and raises then skip building arguments.
    watching_ = static_cast<bool>(watcher);
    currentWatcher() = std::move(watcher);
}

void ChannelWatch::registerName(const char* channel) {
    // A name registered twice is kept once, as the set's own copy.
    registeredNames().emplace(channel);
}

void ChannelWatch::report(const char* channel, const std::vector<WatchedArg>& args) {
    if (const auto& watcher = currentWatcher())
        watcher(channel, args);
}

WatchedArg ChannelWatch::flag(bool value) {
    WatchedArg arg;
    arg.kind = WatchedArg::Kind::Flag;
    arg.flag = value;
    return arg;
}

WatchedArg ChannelWatch::number(double value) {
    WatchedArg arg;
    arg.kind = WatchedArg::Kind::Number;
    arg.number = value;
    return arg;
}

WatchedArg ChannelWatch::text(std::string_view value) {
    WatchedArg arg;
    arg.kind = WatchedArg::Kind::Text;
    arg.text = std::string(value);
    return arg;
}

WatchedArg ChannelWatch::point(const glm::vec3& value) {
    WatchedArg arg;
    arg.kind = WatchedArg::Kind::Point;
    arg.point = value;
    return arg;
}

WatchedArg ChannelWatch::object(const GameObject* object) {
    WatchedArg arg;
    arg.kind = WatchedArg::Kind::Object;
    arg.text = object && object->isAlive() ? object->path() : "null";
    return arg;
}

WatchedArg ChannelWatch::component(const Component* component) {
    // Reported by its object's path, so two components of one object look the same.
    return object(component && component->isAlive() ? &component->gameObject() : nullptr);
}

} // namespace engine
