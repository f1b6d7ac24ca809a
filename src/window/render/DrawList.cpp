/*
 * Walks the active and the kept scene once a frame and sorts what it finds into lists for drawing.
 * World matrices are built on the way down from parent to child, and meshes are grouped by shape
 * and material. A record per mesh lasts between frames and tells which have stood still long
 * enough. The still version goes up when that set changes, so users of the lists can compare it
 * with the one they last saw.
 */
#include "window/render/DrawList.h"

#include "engine/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "levels/DestinationPoint.h"
#include "levels/DropPerson.h"
#include "levels/FinalSpotHandler.h"
#include "levels/PickUpHandler.h"
#include "platform/minimap/Minimap.h"
#include "window/render/MapGoals.h"

#include <glm/gtc/matrix_transform.hpp>
#include <optional>

namespace window {

void DrawList::collect(const engine::Engine& engine) {
    // Groups gone from the scene are dropped: their material may have been freed.
    for (auto it = byKey_.begin(); it != byKey_.end();) {
        // A batch empty here got no mesh in the last collect. The others are cleared but keep
        // their memory, so a group that vanishes stays empty for one frame and is erased in the
        // next.
        InstanceBatch& batch = it->second;
        if (batch.transforms.empty()) {
            it = byKey_.erase(it);
            continue;
        }
        batch.transforms.clear();
        batch.rows.clear();
        batch.bounds.clear();
        batch.still.clear();
        ++it;
    }
    order_.clear();
    particles_.clear();
    trails_.clear();
    cameras_.clear();
    minimaps_.clear();
    goalPoints_.clear();
    lighting_ = nullptr;
    meshes_ = 0;
    // Raised before the walk, so that records stamped with this number are those met in it.
    ++frame_;
    stillChanged_ = false;
    for (const engine::Scene* scene : {&engine.activeScene(), &engine.keptScene()})
        for (const auto& root : scene->roots())
            visit(*root, glm::mat4(1.0f));
    // Meshes not met this time are gone: forget them, so a freed renderer's address is new.
    if (seen_.size() > meshes_)
        std::erase_if(seen_, [&](const auto& entry) {
            const Seen& s = entry.second;
            // Losing a still mesh changes the set, though add never sees it again.
            stillChanged_ = stillChanged_ || (s.frame != frame_ && s.still);
            return s.frame != frame_;
        });
    if (stillChanged_)
        ++stillVersion_;
}

// An empty batch is on its first use this frame and joins the draw order. The caller must add a
// transform straight away, or the next call would list the batch twice. The stored address stays
// good because unordered_map does not move its elements when it grows.
InstanceBatch& DrawList::batchFor(const Key& key) {
    InstanceBatch& batch = byKey_[key];
    if (batch.transforms.empty()) {
        batch.shape = key.shape;
        batch.material = key.material;
        order_.push_back(&batch);
    }
    return batch;
}

void DrawList::add(const engine::MeshRenderer& mesh, const glm::mat4& toWorld) {
    const Key key{mesh.shape, mesh.drawnMaterial()};
    auto [found, isNew] = seen_.try_emplace(&mesh);
    Seen& s = found->second;
    const bool changed = isNew || s.key != key || s.toWorld != toWorld;
    if (changed) {
        // The first sighting fills the record but is no move; a later change of matrix, shape or
        // material marks the mesh for good.
        s.moved = s.moved || !isNew;
        s.key = key;
        s.toWorld = toWorld;
        // glm matrices are indexed by column, so the transpose gives rows. The fourth is left out,
        // being 0, 0, 0, 1 for such placements.
        const glm::mat4 t = glm::transpose(toWorld);
        s.rows = {{t[0], t[1], t[2]}};
        s.bounds = boundsOf(toWorld);
        s.stillFor = 0;
    } else if (s.frame + 1 != frame_) {
        s.stillFor = 0; // hidden for a while: it comes back as new
    }
    s.frame = frame_;
    // The first sighting already counts as 1, so an unchanged mesh turns still in its 90th
    // collect. The count stops there.
    if (s.stillFor < kStillFrames)
        ++s.stillFor;
    // Example: a unit box at scale 1 has a bounds radius of 0.5 * (1 + 1 + 1) = 1.5 and just
    // qualifies.
    const bool still =
        !s.moved && s.stillFor >= kStillFrames && s.bounds.radius >= kStillLeastRadius;
    stillChanged_ = stillChanged_ || still != s.still;
    s.still = still;

    InstanceBatch& batch = batchFor(key);
    batch.transforms.push_back(toWorld);
    batch.rows.push_back(s.rows);
    batch.bounds.push_back(s.bounds);
    batch.still.push_back(still ? 1 : 0);
    ++meshes_;
}

// An inactive object ends the walk for its whole subtree. Its own components are taken before its
// children, which sets the draw order.
void DrawList::visit(const engine::GameObject& object, const glm::mat4& parentToWorld) {
    if (!object.activeInHierarchy())
        return;
    const engine::Transform& t = object.transform();
    const glm::mat4 toWorld =
        glm::scale(glm::translate(parentToWorld, t.localPosition) * glm::mat4_cast(t.localRotation),
                   t.localScale);
    for (const auto& c : object.components()) {
        const engine::Component* component = c.get();
        if (!component->isActiveAndEnabled())
            continue;
        // The kind is the type's place in the Kinds list, so the enum must keep the same order,
        // with the goal types last.
        switch (const int kind = kinds_.of(*component)) {
        case Kinds::kNone:
            break;
        case kMesh: {
            const auto& mesh = Kinds::as<kMesh>(*component);
            add(mesh, toWorld * mesh.shapeMatrix());
            break;
        }
        case kParticles:
            particles_.push_back(&Kinds::as<kParticles>(*component));
            break;
        case kTrail:
            trails_.push_back(&Kinds::as<kTrail>(*component));
            break;
        case kLighting:
            // Later finds replace earlier ones, so a Lighting in the kept scene wins over one in
            // the active scene.
            lighting_ = &Kinds::as<kLighting>(*component);
            break;
        case kMinimap:
            minimaps_.push_back(&Kinds::as<kMinimap>(*component));
            break;
        case kCamera:
            if (const auto& camera = Kinds::as<kCamera>(*component); camera.shows())
                cameras_.push_back(&camera);
            break;
        default:
            if (kind >= kFirstGoal)
                if (const std::optional<glm::vec3> goal = goalPointOf(*component))
                    goalPoints_.push_back(*goal);
        }
    }
    for (const auto& child : object.children())
        visit(*child, toWorld);
}

} // namespace window
