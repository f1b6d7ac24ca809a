/*
 * Keeps the bool parameters as name and value pairs found by linear search. Names stay unique
 * because setBool overwrites a match and returns before it can append, so getBool may stop at the
 * first hit.
 */
#include "engine/anim/Animator.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void Animator::describe(TypeBuilder<Animator>& b) {
    b.field("controller", &Animator::controller).op("setEnabled", &Component::setEnabled);
}

void Animator::setBool(const std::string& name, bool value) {
    for (auto& [key, current] : bools_)
        if (key == name) {
            current = value;
            return;
        }
    bools_.emplace_back(name, value);
}

bool Animator::getBool(const std::string& name) const {
    for (const auto& [key, value] : bools_)
        if (key == name)
            return value;
    return false;
}

ENGINE_COMPONENT(Animator);

} // namespace engine
