#pragma once
#include "engine/Ref.h"

#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

namespace engine {
class TrailRenderer;
} // namespace engine

namespace window {

struct TrailPoint {
    glm::vec3 position;
    double time; // game time it was laid down
};

// The recent positions of each trail's object, newest last, kept for the trail's time.
class TrailHistory {
public:
    // Lays a point at each emitting trail's object (when it has moved), drops the points older
    // than the trail's time, and forgets trails no longer drawn.
    void update(const std::vector<const engine::TrailRenderer*>& trails, double now);

    // Points of a trail drawn this frame, oldest first; empty for an unknown one.
    const std::vector<TrailPoint>& points(const engine::TrailRenderer& trail) const;

private:
    struct Entry {
        engine::Ref<const engine::TrailRenderer> trail;
        std::vector<TrailPoint> points;
        bool seen = false;
    };
    std::unordered_map<const void*, Entry> entries_;
};

} // namespace window
