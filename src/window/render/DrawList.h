#pragma once
#include "engine/ComponentKinds.h"
#include "engine/render/MeshRenderer.h"
#include "window/render/Frustum.h"

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class Engine;
class GameObject;
class Lighting;
class Material;
class ParticleSystem;
class TrailRenderer;
} // namespace engine
class DestinationPoint;
class DropPerson;
class FinalSpotHandler;
class Minimap;
class PickUpHandler;

namespace window {

// A mesh's unit-shape-to-world matrix as its first three rows, as the instance buffer holds it.
struct InstanceRows {
    glm::vec4 rows[3];
};

// The meshes of one shape and material, drawn in one instanced call. The lists run in step,
// one entry a mesh.
struct InstanceBatch {
    engine::MeshRenderer::Shape shape = engine::MeshRenderer::Shape::Box;
    const engine::Material* material = nullptr; // nullptr: the default grey
    std::vector<glm::mat4> transforms;          // unit shape to world
    std::vector<InstanceRows> rows;
    std::vector<Sphere> bounds;
    std::vector<std::uint8_t> still; // 1: part of the still set (see DrawList)
};

// What a frame draws, gathered from both scenes in scene order: the drawn meshes grouped by
// (shape, material) in the order each group first appears, the particle systems and trails on
// active objects, the cameras that show, the minimaps, the goal points a map marks (see
// goalPointOf) and the last active Lighting. Pointers stay valid until the scene changes.
//
// A mesh is still once it has been drawn for kStillFrames frames in a row without its world
// matrix, shape or material changing; one that ever moved is never still again while it stays
// in the scene. Meshes smaller than kStillLeastRadius are never still: from above they are a
// few texels, and the figures that stand a while and then walk or go would have the picture
// remade again and again. The still set changes when a mesh joins it or a still mesh moves or
// goes; pictures of the still set (the minimap's) are remade only then.
class DrawList {
public:
    static constexpr int kStillFrames = 90;
    static constexpr float kStillLeastRadius = 1.5f; // of its bounds, in world units

    void collect(const engine::Engine& engine);

    const std::vector<const InstanceBatch*>& batches() const { return order_; }
    const std::vector<const engine::ParticleSystem*>& particles() const { return particles_; }
    const std::vector<const engine::TrailRenderer*>& trails() const { return trails_; }
    const engine::Lighting* lighting() const { return lighting_; }
    const std::vector<const engine::Camera*>& cameras() const { return cameras_; }
    const std::vector<const Minimap*>& minimaps() const { return minimaps_; }
    const std::vector<glm::vec3>& goalPoints() const { return goalPoints_; }
    std::size_t meshCount() const { return meshes_; }
    // Counts each collect that changed the still set.
    std::uint64_t stillVersion() const { return stillVersion_; }

private:
    struct Key {
        engine::MeshRenderer::Shape shape;
        const engine::Material* material;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>{}(k.material) * 7u + static_cast<std::size_t>(k.shape);
        }
    };
    // What the last frames saw of one mesh.
    struct Seen {
        Key key;
        glm::mat4 toWorld;
        InstanceRows rows;
        Sphere bounds;
        std::uint64_t frame = 0; // the last collect that met it
        int stillFor = 0;        // collects in a row unchanged
        bool moved = false;      // changed since it first appeared
        bool still = false;      // counted in the still set
    };

    void visit(const engine::GameObject& object, const glm::mat4& parentToWorld);
    void add(const engine::MeshRenderer& mesh, const glm::mat4& toWorld);
    InstanceBatch& batchFor(const Key& key);

    // What visit looks for; a goal kind is any of the points a map marks.
    using Kinds =
        engine::ComponentKinds<engine::MeshRenderer, engine::ParticleSystem, engine::TrailRenderer,
                               engine::Lighting, Minimap, engine::Camera, PickUpHandler, DropPerson,
                               FinalSpotHandler, DestinationPoint>;
    enum Kind { kMesh, kParticles, kTrail, kLighting, kMinimap, kCamera, kFirstGoal };

    Kinds kinds_;
    // Kept from frame to frame so steady scenes reuse their storage.
    std::unordered_map<Key, InstanceBatch, KeyHash> byKey_;
    std::unordered_map<const engine::MeshRenderer*, Seen> seen_;
    std::vector<const InstanceBatch*> order_;
    std::vector<const engine::ParticleSystem*> particles_;
    std::vector<const engine::TrailRenderer*> trails_;
    std::vector<const engine::Camera*> cameras_;
    std::vector<const Minimap*> minimaps_;
    std::vector<glm::vec3> goalPoints_;
    const engine::Lighting* lighting_ = nullptr;
    std::size_t meshes_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t stillVersion_ = 0;
    bool stillChanged_ = false;
};

} // namespace window
