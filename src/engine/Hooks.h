#pragma once
#include <type_traits>

namespace engine {

class Component;

// Which of Component's hooks a type may act in: false only where the type visibly keeps the
// base's own. What no component can act in is skipped: a type without onStart or the per-frame
// hooks never goes on the engine's lists, an unload without onDestroy makes no onDestroy pass.
struct Hooks {
    bool start = true;
    bool frame = true;
    bool lateFrame = true;
    bool physicsStep = true;
    bool destroy = true;
};

namespace hooks_detail {
template <class Own> constexpr bool acts() {
    return !std::is_same_v<Own, void (Component::*)()>;
}
} // namespace hooks_detail

// A private override cannot be named here: such a hook keeps the default, "may act".
template <class T> constexpr Hooks hooksOf() {
    Hooks hooks;
    if constexpr (requires { &T::onStart; })
        hooks.start = hooks_detail::acts<decltype(&T::onStart)>();
    if constexpr (requires { &T::onFrame; })
        hooks.frame = hooks_detail::acts<decltype(&T::onFrame)>();
    if constexpr (requires { &T::onLateFrame; })
        hooks.lateFrame = hooks_detail::acts<decltype(&T::onLateFrame)>();
    if constexpr (requires { &T::onPhysicsStep; })
        hooks.physicsStep = hooks_detail::acts<decltype(&T::onPhysicsStep)>();
    if constexpr (requires { &T::onDestroy; })
        hooks.destroy = hooks_detail::acts<decltype(&T::onDestroy)>();
    return hooks;
}

} // namespace engine
