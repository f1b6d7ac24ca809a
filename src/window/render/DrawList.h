#pragma once
#include "engine/render/MeshRenderer.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class Material;
class ParticleSystem;
class TrailRenderer;
} // namespace engine

namespace window {

// The meshes of one shape and material, drawn in one instanced call.
struct InstanceBatch {
    engine::MeshRenderer::Shape shape = engine::MeshRenderer::Shape::Box;
    const engine::Material* material = nullptr; // nullptr: the default grey
    std::vector<glm::mat4> transforms;          // unit shape to world, one per mesh
};

// What a frame draws, gathered from both scenes in scene order: the drawn meshes grouped by
// (shape, material) in the order each group first appears, and the particle systems and trails
// on active objects. Pointers stay valid until the scene changes.
class DrawList {
public:
    void collect(const engine::Engine& engine);

    const std::vector<const InstanceBatch*>& batches() const { return order_; }
    const std::vector<const engine::ParticleSystem*>& particles() const { return particles_; }
    const std::vector<const engine::TrailRenderer*>& trails() const { return trails_; }
    std::size_t meshCount() const { return meshes_; }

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

    void visit(const engine::GameObject& object, const glm::mat4& parentToWorld);

    // Kept from frame to frame so steady scenes reuse their storage.
    std::unordered_map<Key, InstanceBatch, KeyHash> byKey_;
    std::vector<const InstanceBatch*> order_;
    std::vector<const engine::ParticleSystem*> particles_;
    std::vector<const engine::TrailRenderer*> trails_;
    std::size_t meshes_ = 0;
};

} // namespace window
