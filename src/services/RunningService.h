#pragma once
#include "engine/Engine.h"

// The running game's service of type T (an SDK, its settings), for the static facades, which
// have no engine of their own; null when no engine runs or none of that type is set.
// Components use `engine().services()` instead.
template <class T> T* runningService() {
    auto* engine = engine::Engine::current();
    return engine ? engine->services().get<T>() : nullptr;
}
