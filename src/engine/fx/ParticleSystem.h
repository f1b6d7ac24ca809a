#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

namespace engine {

// A particle effect; the window front end draws what it emits.
class ParticleSystem : public Component {
public:
    static void describe(TypeBuilder<ParticleSystem>& b);

    void play();
    void stop() { emitting_ = false; }
    // Emitting and on an active object.
    bool isEmitting() const { return emitting_ && isActiveAndEnabled(); }
    int playCount() const { return playCount_; }

private:
    bool emitting_ = false; // the scene's value: emitting from the start
    int playCount_ = 0;
};

} // namespace engine
