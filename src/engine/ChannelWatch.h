#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class GameObject;

// One argument of a watched raise, in the form an outside check compares it.
struct WatchedArg {
    enum class Kind { Number, Flag, Text, Object, Point };
    Kind kind = Kind::Text;
    double number = 0.0;
    bool flag = false;
    std::string text; // a text, or an object's path ("null" for none)
    glm::vec3 point{0.0f};
};

// Lets an outside observer (the headless runner) see raises of the game's named channels
// without being a handler: watching never makes a channel non-empty, and a raise skipped
// because nobody listens is not seen.
class ChannelWatch {
public:
    using Watcher =
        std::function<void(const std::string& channel, const std::vector<WatchedArg>& args)>;

    // Names registered by the channels themselves ("Publisher.Channel").
    static bool known(std::string_view channel);
    static std::vector<std::string> names();
    // One watcher at a time; an empty one stops watching.
    static void setWatcher(Watcher watcher);

    static bool watching() { return watching_; }
    static void registerName(const char* channel);
    static void report(const char* channel, const std::vector<WatchedArg>& args);

    // The watched form of one channel argument.
    template <class T> static WatchedArg describe(const T& value) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, bool>) {
            return flag(value);
        } else if constexpr (std::is_arithmetic_v<U> || std::is_enum_v<U>) {
            return number(static_cast<double>(value));
        } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
            return text(std::string_view(value));
        } else if constexpr (std::is_same_v<U, glm::vec3>) {
            return point(value);
        } else if constexpr (std::is_pointer_v<U> &&
                             std::is_base_of_v<GameObject,
                                               std::remove_cv_t<std::remove_pointer_t<U>>>) {
            return object(value);
        } else if constexpr (std::is_pointer_v<U> &&
                             std::is_base_of_v<Component,
                                               std::remove_cv_t<std::remove_pointer_t<U>>>) {
            return component(value);
        } else {
            static_assert(sizeof(U) == 0, "give this channel argument type a watched form");
        }
    }

private:
    static WatchedArg flag(bool value);
    static WatchedArg number(double value);
    static WatchedArg text(std::string_view value);
    static WatchedArg point(const glm::vec3& value);
    static WatchedArg object(const GameObject* object);
    static WatchedArg component(const Component* component);

    static inline bool watching_ = false; // constant-initialised: safe during static init
};

} // namespace engine
