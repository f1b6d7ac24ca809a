#include "window/render/MapGoals.h"

#include "engine/GameObject.h"
#include "levels/DestinationPoint.h"
#include "levels/DropPerson.h"
#include "levels/FinalSpotHandler.h"
#include "levels/PickUpHandler.h"

namespace window {
namespace {

// The point puts its marker away once it is done: from then on the map leaves it out.
std::optional<glm::vec3> markerOf(const engine::Ref<engine::GameObject>& marker) {
    const engine::GameObject* shown = marker.get();
    if (!shown || !shown->activeInHierarchy())
        return std::nullopt;
    return shown->transform().position();
}

} // namespace

std::optional<glm::vec3> goalPointOf(const engine::Component& component) {
    if (const auto* pickUp = dynamic_cast<const PickUpHandler*>(&component))
        return markerOf(pickUp->mapPoint);
    if (const auto* drop = dynamic_cast<const DropPerson*>(&component))
        return markerOf(drop->mapPoint);
    if (dynamic_cast<const FinalSpotHandler*>(&component) ||
        dynamic_cast<const DestinationPoint*>(&component))
        return component.transform().position();
    return std::nullopt;
}

} // namespace window
