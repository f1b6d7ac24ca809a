/*
 * Works out who touched a transport point and finds the figure drawn there, using only its
 * arguments and keeping no state.
 */
#include "levels/PointTouch.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

#include <string>

namespace PointTouch {

engine::GameObject& bodyOf(engine::Collider& collider) {
    if (engine::Rigidbody* body = collider.attachedRigidbody())
        return body->gameObject();
    return collider.gameObject();
}

bool isPlayer(engine::Collider& collider) {
    // Both objects are checked because the tag may sit on the collider's own object or on the body
    // that carries it.
    return collider.gameObject().compareTag("Player") || bodyOf(collider).compareTag("Player");
}

engine::MeshRenderer* figure(engine::GameObject& point, std::size_t index, engine::Log& log) {
    engine::GameObject* child = point.child(index);
    engine::MeshRenderer* drawing =
        child ? child->getComponentInChildren<engine::MeshRenderer>(true) : nullptr;
    // A missing child and a child without a renderer both end here; the message tells them apart.
    if (!drawing)
        log.write(point.path() + ": child " + std::to_string(index) +
                  (child ? " has no figure model" : " is missing") + "; its figure stays shown");
    return drawing;
}

} // namespace PointTouch
