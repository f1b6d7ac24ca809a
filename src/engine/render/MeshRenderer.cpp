/*
 * Resolves a renderer's shape name and material, and builds the matrix that places the unit shape
 * in the world. A bad shape name is held by the setter until validate reports it at load.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistry.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

std::optional<MeshRenderer::Shape> MeshRenderer::shapeNamed(std::string_view name) {
    if (name == "box")
        return Shape::Box;
    if (name == "sphere")
        return Shape::Sphere;
    if (name == "capsule")
        return Shape::Capsule;
    if (name == "cylinder")
        return Shape::Cylinder;
    if (name == "plane")
        return Shape::Plane;
    if (name == "wedge")
        return Shape::Wedge;
    return std::nullopt;
}

void MeshRenderer::setShapeName(std::string name) {
    if (const auto named = shapeNamed(name)) {
        shape = *named;
        badShape_.reset();
    } else {
        // The shape drawn so far stays. A null pointer means the last name was good, so even an
        // empty name has to allocate here.
        badShape_ = std::make_unique<std::string>("\"" + std::move(name) + "\"");
    }
}

const Material* MeshRenderer::drawnMaterial() const {
    if (const Material* shared = material.get())
        return shared;
    // This may be null as well, so callers must handle a renderer without a material.
    return gameObject().getComponent<Material>();
}

glm::mat4 MeshRenderer::shapeMatrix() const {
    // The last factor acts on a point first, so the shape is scaled, then turned, then moved. With
    // size 2 and offset 3 along x, a corner at 0.5 goes to 1 and then to 4. Scaling after the turn
    // would skew the shape.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), offset);
    if (rotation != glm::vec3(0.0f))
        local *= glm::mat4_cast(quatFromEuler(rotation));
    return glm::scale(local, size);
}

glm::mat4 MeshRenderer::shapeToWorld() const {
    // The object's own transform acts last, so offset and size are themselves moved, turned and
    // scaled with the object.
    return transform().localToWorld() * shapeMatrix();
}

void MeshRenderer::validate(const MeshRenderer& renderer, const ComponentCheck& check) {
    if (renderer.badShape_)
        check.fail("shape", "unknown shape " + *renderer.badShape_ +
                                " (box, sphere, capsule, cylinder, plane or wedge)");
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& b) {
    b.field("mesh", &MeshRenderer::mesh)
        .property("shape", &MeshRenderer::setShapeName)
        .field("size", &MeshRenderer::size)
        .field("offset", &MeshRenderer::offset)
        .field("rotation", &MeshRenderer::rotation)
        .field("material", &MeshRenderer::material)
        .validate(&MeshRenderer::validate)
        .op("setEnabled", &Component::setEnabled);
}

ENGINE_COMPONENT(MeshRenderer);

} // namespace engine
