#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ComponentCheck;
class Material;

// Draws one of the built-in shapes at its object; switched with setEnabled. The shape is
// unit-sized (it fits a 1x1x1 box round the origin), stretched by `size`, turned by `rotation`
// (degrees) and moved by `offset`, all in the object's local space. `mesh` names what the
// figure stands for in the game's data.
class MeshRenderer : public Component {
public:
    enum class Shape { Box, Sphere, Capsule, Cylinder, Plane, Wedge };
    static constexpr int kShapeCount = 6;

    static void describe(TypeBuilder<MeshRenderer>& b);
    static std::optional<Shape> shapeNamed(std::string_view name);

    std::string mesh;
    Shape shape = Shape::Box;
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};
    glm::vec3 rotation{0.0f};
    // The shared material; when unset, a Material on the renderer's own object, if any.
    Ref<Material> material;

    bool drawn() const { return isActiveAndEnabled(); }
    const Material* drawnMaterial() const;
    // Unit shape space to the object's local space, and to world space.
    glm::mat4 shapeMatrix() const;
    glm::mat4 shapeToWorld() const;

private:
    static void validate(const MeshRenderer& renderer, const ComponentCheck& check);
    void setShapeName(std::string name);

    // A scene's unknown name, kept for the load to report; a renderer rarely has one, so it
    // costs a pointer rather than a string.
    std::unique_ptr<std::string> badShape_;
};

} // namespace engine
