/*
 * Finds the UI element under a pointer and keeps the two paired in pointers_ from down() until
 * up() or cancel(). Points arrive in the placed layout, where hits are tested, and are converted
 * with toElement() before an element's hook sees them. Hooks can call back into the router, so the
 * map is brought up to date before they run.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/Engine.h"
#include "engine/ui/UiElement.h"

#include <vector>

namespace engine {
namespace {

// The last element in scene order under the point that takes or blocks pointers.
void findTopmost(const GameObject& object, const UiPlacement& placement, glm::vec2 point,
                 UiElement*& found) {
    // An inactive object hides its whole subtree from pointers.
    if (!object.activeInHierarchy())
        return;
    // A later match overwrites found, so children win over their parent's components and later
    // siblings over earlier ones.
    for (const auto& component : object.components()) {
        auto* element = dynamic_cast<UiElement*>(component.get());
        if (element && element->isActiveAndEnabled() &&
            rectContains(placement.place(*element), point) &&
            (element->blocksPointer || element->takesPointer()))
            found = element;
    }
    for (const auto& child : object.children())
        findTopmost(*child, placement, point, found);
}

} // namespace

PointerRouter::PointerRouter(Engine& engine) : engine_(engine) {}

UiElement* PointerRouter::hit(glm::vec2 point) const {
    UiElement* found = nullptr;
    // Both scenes share found, and the kept scene comes second so that its elements win.
    for (Scene* scene : {&engine_.activeScene(), &engine_.keptScene()})
        for (const auto& root : scene->roots())
            findTopmost(*root, placement_, point, found);
    return found;
}

UiElement* PointerRouter::live(const Pointer& pointer) {
    UiElement* element = pointer.element.get();
    return element && element->isActiveAndEnabled() ? element : nullptr;
}

UiElement* PointerRouter::holder(int pointer) const {
    const auto it = pointers_.find(pointer);
    return it == pointers_.end() ? nullptr : live(it->second);
}

void PointerRouter::forgetInactive() {
    // Only the element is dropped. The entry stays, so isDown() remains true until the pointer
    // goes up, while holder() gives nullptr.
    for (auto& [id, pointer] : pointers_)
        if (!live(pointer))
            pointer.element.reset();
}

void PointerRouter::down(int pointer, glm::vec2 point) {
    forgetInactive();
    if (isDown(pointer))
        cancel(pointer); // a lost up: the old hold must still end
    UiElement* element = hit(point);
    if (element && !element->takesPointer())
        element = nullptr; // a blocking background swallows it
    // Stored even without an element, so the pointer counts as down and later moves over other
    // elements do not reach them.
    pointers_[pointer] = Pointer{Ref<UiElement>(element), point};
    if (element)
        element->pointerDown(placement_.toElement(*element, point));
}

void PointerRouter::move(int pointer, glm::vec2 point) {
    forgetInactive();
    const auto it = pointers_.find(pointer);
    if (it == pointers_.end())
        return;
    // Remembered for cancel(), which is given no point of its own.
    it->second.last = point;
    if (UiElement* element = live(it->second))
        element->pointerDrag(placement_.toElement(*element, point));
}

void PointerRouter::up(int pointer, glm::vec2 point) {
    const auto it = pointers_.find(pointer);
    if (it == pointers_.end())
        return;
    forgetInactive();
    const Pointer held = it->second;
    pointers_.erase(it); // before the call: its bindings may press or release again
    if (UiElement* element = live(held))
        element->pointerUp(placement_.toElement(*element, point),
                           rectContains(placement_.place(*element), point));
}

void PointerRouter::cancel(int pointer) {
    const auto it = pointers_.find(pointer);
    if (it == pointers_.end())
        return;
    // Copied because erasing destroys the entry. Passing false for over makes this a release away
    // from the element.
    const Pointer held = it->second;
    pointers_.erase(it);
    if (UiElement* element = live(held))
        element->pointerUp(placement_.toElement(*element, held.last), false);
}

void PointerRouter::releaseAll() {
    // The ids are collected first because cancel() erases from the map. An id that a hook has
    // already ended is simply skipped by cancel().
    std::vector<int> ids;
    for (const auto& [id, pointer] : pointers_)
        ids.push_back(id);
    for (int id : ids)
        cancel(id);
}

} // namespace engine
