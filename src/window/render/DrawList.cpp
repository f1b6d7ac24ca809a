/*
 * Walks the object trees of both scenes and sorts their active components into mesh batches,
 * particle systems and trails. Batches live in a map that survives between calls, while `order_`
 * points into it in first-seen order, so each `collect` replaces the lists handed out before.
 */
#include "window/render/DrawList.h"

#include "engine/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Material.h"

#include <glm/gtc/matrix_transform.hpp>

namespace window {

void DrawList::collect(const engine::Engine& engine) {
    // Groups gone from the scene are dropped: their material may have been freed.
    for (auto it = byKey_.begin(); it != byKey_.end();) {
        // A group still empty here got no mesh in the previous call, so it is erased one call
        // after its last mesh vanished. Clearing the others keeps their capacity.
        if (it->second.transforms.empty())
            it = byKey_.erase(it);
        else
            (it++)->second.transforms.clear();
    }
    order_.clear();
    particles_.clear();
    trails_.clear();
    meshes_ = 0;
    for (const engine::Scene* scene : {&engine.activeScene(), &engine.keptScene()})
        for (const auto& root : scene->roots())
            visit(*root, glm::mat4(1.0f));
}

void DrawList::visit(const engine::GameObject& object, const glm::mat4& parentToWorld) {
    if (!object.activeInHierarchy())
        return;
    const engine::Transform& t = object.transform();
    // A point is scaled first, then rotated, then moved, and only then placed by the parent.
    const glm::mat4 toWorld =
        glm::scale(glm::translate(parentToWorld, t.localPosition) * glm::mat4_cast(t.localRotation),
                   t.localScale);
    for (const auto& c : object.components()) {
        const engine::Component* component = c.get();
        if (!component->isActiveAndEnabled())
            continue;
        if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(component)) {
            const Key key{mesh->shape, mesh->drawnMaterial()};
            InstanceBatch& batch = byKey_[key];
            // Empty means this is the group's first mesh in this call, so it enters `order_` once.
            // The pointer holds while the map grows, since an unordered_map does not move its
            // elements when it rehashes.
            if (batch.transforms.empty()) {
                batch.shape = key.shape;
                batch.material = key.material;
                order_.push_back(&batch);
            }
            batch.transforms.push_back(toWorld * mesh->shapeMatrix());
            ++meshes_;
        } else if (const auto* system = dynamic_cast<const engine::ParticleSystem*>(component)) {
            particles_.push_back(system);
        } else if (const auto* trail = dynamic_cast<const engine::TrailRenderer*>(component)) {
            trails_.push_back(trail);
        }
    }
    for (const auto& child : object.children())
        visit(*child, toWorld);
}

} // namespace window
