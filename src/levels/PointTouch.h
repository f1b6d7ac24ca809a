#pragma once
#include <cstddef>

namespace engine {
class Collider;
class GameObject;
class Log;
} // namespace engine

// What the transport points share: who touched them and the figure they hide.
namespace PointTouch {
// The body behind a collider that touched a point: the collider's object, or the object of
// the body it is attached to.
engine::GameObject& bodyOf(engine::Collider& collider);
// The touching collider or its body is tagged "Player".
bool isPlayer(engine::Collider& collider);
// Turns off every drawing of the figure at child `index` of `point` (a figure is often built of
// several parts); without one, writes one log line naming the point and the child.
void hideFigure(engine::GameObject& point, std::size_t index, engine::Log& log);
} // namespace PointTouch
