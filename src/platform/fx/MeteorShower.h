#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>

// A meteor shower: meteors fall from a source point for a while, then the effect frees its own
// object. A copy plays by itself in the first frame it exists, so whoever creates it can set the
// source point right after creating it.
class MeteorShower : public engine::Component {
public:
    float lifetime = 6.0f; // seconds of game time the shower lasts before its object is freed

    void setSourcePoint(const glm::vec3& point) {
        sourcePoint_ = point;
        hasSource_ = true;
    }
    // Where the meteors come from: the point set, or the effect's own position until one is.
    glm::vec3 sourcePoint() const;
    bool isPlaying() const { return playing_; }

    static void describe(engine::TypeBuilder<MeteorShower>& type);

    void onStart() override;

private:
    glm::vec3 sourcePoint_{0.0f};
    bool hasSource_ = false;
    bool playing_ = false;
};
