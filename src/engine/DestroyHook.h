#pragma once
#include <type_traits>

namespace engine {

class Component;

// Whether component type T may do something in onDestroy: false only when T visibly keeps the
// base's empty one. Unloads skip the onDestroy pass over objects and scenes with none.
template <class T> constexpr bool mayHaveDestroyHook() {
    if constexpr (requires { &T::onDestroy; })
        return !std::is_same_v<decltype(&T::onDestroy), void (Component::*)()>;
    else
        return true; // overridden out of sight
}

} // namespace engine
