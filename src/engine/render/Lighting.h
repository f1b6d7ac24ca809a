#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>

namespace engine {

class ComponentCheck;

// The light and air a scene is drawn in: one sun, a sky/ground ambient, the sky's colours and
// distance fog. The window front end uses the last active one in scene order (active scene,
// then the kept one), so a level root can carry its own time of day; with none it uses these
// defaults. Colours are linear RGB; alpha is not used.
class Lighting : public Component {
public:
    static void describe(TypeBuilder<Lighting>& b);

    glm::vec3 sunDirection{0.45f, 0.8f, 0.3f}; // towards the sun; any length above 0
    glm::vec4 sunColor{1.0f, 0.95f, 0.85f, 1.0f};
    glm::vec4 skyAmbient{0.42f, 0.48f, 0.58f, 1.0f};    // light on faces turned up
    glm::vec4 groundAmbient{0.28f, 0.26f, 0.24f, 1.0f}; // light on faces turned down
    glm::vec4 zenithColor{0.22f, 0.42f, 0.78f, 1.0f};
    glm::vec4 horizonColor{0.72f, 0.80f, 0.88f, 1.0f};
    glm::vec4 fogColor{0.72f, 0.80f, 0.88f, 1.0f};
    // Where the fog hides everything; 0: at the drawing camera's far clip.
    float fogDistance = 0.0f;
    // 0 by day, 1 at night: how brightly the windows of building facades glow.
    float windowGlow = 0.0f;

private:
    static void validate(const Lighting& lighting, const ComponentCheck& check);
};

} // namespace engine
