/*
 * Fills the scene with a grid of boxes for load tests, placed by the main camera's position and
 * its heading flattened to the ground. The materials are made first, because the boxes take
 * pointers to them in turn: boxes 0 and 4 share one. A count of zero or less leaves the scene
 * untouched.
 */
#include "window/render/BoxField.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <cmath>
#include <string>

namespace window {

void addBoxField(engine::Engine& engine, int count) {
    if (count <= 0)
        return;
    engine::GameObject& root = engine.createObject("BoxField");
    const std::array<glm::vec4, 4> colours{
        glm::vec4(0.85f, 0.3f, 0.25f, 1.0f), glm::vec4(0.25f, 0.55f, 0.85f, 1.0f),
        glm::vec4(0.9f, 0.75f, 0.2f, 1.0f), glm::vec4(0.35f, 0.75f, 0.4f, 1.0f)};
    std::array<engine::Material*, colours.size()> materials{};
    engine::GameObject& palette = engine.createObject("Materials", &root);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        auto& m = engine.createObject("Material" + std::to_string(i), &palette)
                      .addComponent<engine::Material>();
        m.color = colours[i];
        m.pattern = i % 2 ? engine::Material::Pattern::Checker : engine::Material::Pattern::Solid;
        m.patternColor = glm::vec4(glm::vec3(colours[i]) * 0.6f, 1.0f);
        materials[i] = &m;
    }

    // A square grid ahead of the camera on the ground, 2 units apart.
    glm::vec3 origin(0.0f), forward(0.0f, 0.0f, 1.0f), right(1.0f, 0.0f, 0.0f);
    if (const engine::Camera* camera = engine::Camera::main(engine)) {
        origin = camera->transform().position();
        // Without its height a camera looking straight up or down has almost no heading left to
        // normalise; `forward` then stays at +z.
        glm::vec3 ahead = camera->transform().forward();
        ahead.y = 0.0f;
        if (glm::length(ahead) > 1e-4f)
            forward = glm::normalize(ahead);
        // For a forward of (0, 0, -1) the cross product is (-1, 0, 0), and the sign change makes
        // right (1, 0, 0).
        right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward)) * -1.0f;
        origin.y = 0.0f;
    }
    // Rounding up makes room for every box: 10 boxes give a side of 4 and rows of 4, 4 and 2.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const float spacing = 2.0f;
    for (int i = 0; i < count; ++i) {
        const int row = i / side;
        const int column = i % side;
        engine::GameObject& box = engine.createObject("Box" + std::to_string(i), &root);
        // Centres the columns on the camera's line: a side of 4 puts them at -3, -1, 1 and 3.
        const float across =
            (static_cast<float>(column) - 0.5f * static_cast<float>(side - 1)) * spacing;
        const float along = 6.0f + static_cast<float>(row) * spacing;
        // The half unit of height stands a unit box on the ground at y = 0.
        box.transform().localPosition =
            origin + right * across + forward * along + glm::vec3(0.0f, 0.5f, 0.0f);
        auto& mesh = box.addComponent<engine::MeshRenderer>();
        mesh.mesh = "box";
        mesh.material.reset(materials[static_cast<std::size_t>(i) % materials.size()]);
    }
}

} // namespace window
