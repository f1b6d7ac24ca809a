#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>

namespace engine {

class ComponentCheck;

// A particle effect; the window front end draws what it emits. The visual fields below only
// shape the picture: the particles themselves live in the front end, never in the game's state.
class ParticleSystem : public Component {
public:
    static void describe(TypeBuilder<ParticleSystem>& b);

    void play();
    void stop() { emitting_ = false; }
    // Emitting and on an active object.
    bool isEmitting() const { return emitting_ && isActiveAndEnabled(); }
    int playCount() const { return playCount_; }

    glm::vec4 startColor{1.0f, 0.75f, 0.3f, 1.0f};
    glm::vec4 endColor{0.4f, 0.4f, 0.4f, 0.0f}; // faded to at the end of a particle's life
    float startSize = 0.5f;                     // world units
    float endSize = 1.0f;
    float rate = 30.0f;     // particles a second while emitting
    float lifetime = 1.0f;  // seconds
    float speed = 3.0f;     // world units a second at birth
    float spread = 25.0f;   // degrees off the object's up axis
    float gravity = 0.0f;   // world units a second squared, downwards
    int maxParticles = 500; // the oldest make way past this

private:
    static void validate(const ParticleSystem& system, const ComponentCheck& check);

    bool emitting_ = false; // the scene's value: emitting from the start
    int playCount_ = 0;
};

} // namespace engine
