/*
 * Resolves a touching collider to its body, tests the player tag on both, and hides a figure by
 * disabling the mesh renderers in its subtree.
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
    // Either object may carry the tag: a collider on an untagged child still counts through its
    // tagged body.
    return collider.gameObject().compareTag("Player") || bodyOf(collider).compareTag("Player");
}

namespace {
// Inactive parts count too: the figure is hidden for good, whatever is shown later.
int hideDrawings(engine::GameObject& object) {
    int hidden = 0;
    for (engine::MeshRenderer* drawing : object.getComponents<engine::MeshRenderer>()) {
        drawing->setEnabled(false);
        ++hidden;
    }
    // The recursion sums the subtree: a bare parent with two parts of one renderer each returns 0
    // + 1 + 1 = 2.
    for (const auto& part : object.children())
        hidden += hideDrawings(*part);
    return hidden;
}
} // namespace

void hideFigure(engine::GameObject& point, std::size_t index, engine::Log& log) {
    engine::GameObject* child = point.child(index);
    if (child && hideDrawings(*child) > 0)
        return;
    log.write(point.path() + ": child " + std::to_string(index) +
              (child ? " has no figure model" : " is missing") + "; its figure stays shown");
}

} // namespace PointTouch
