/*
 * Keeps a list of timed positions per trail by mark and sweep: update marks the entries unseen,
 * ages and extends those in the given list, then erases the rest. New points go at the back with
 * the current time, so `now` must not run backwards if the lists are to stay oldest first.
 */
#include "window/render/TrailHistory.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/fx/TrailRenderer.h"

#include <algorithm>

namespace window {
namespace {
// Closer points add nothing to the ribbon's shape.
constexpr float kMinStep = 0.05f;
} // namespace

void TrailHistory::update(const std::vector<const engine::TrailRenderer*>& trails, double now) {
    for (auto& [key, entry] : entries_)
        entry.seen = false;
    for (const engine::TrailRenderer* trail : trails) {
        auto it = entries_.find(trail);
        if (it != entries_.end() && !it->second.trail) { // a new trail at a freed one's address
            entries_.erase(it);
            it = entries_.end();
        }
        if (it == entries_.end())
            it = entries_
                     .emplace(trail,
                              Entry{engine::Ref<const engine::TrailRenderer>(trail), {}, false})
                     .first;
        Entry& entry = it->second;
        entry.seen = true;
        const double oldest = now - std::max(0.0f, trail->trailTime);
        std::erase_if(entry.points, [&](const TrailPoint& p) { return p.time < oldest; });
        // A trail that stopped emitting keeps its points, which run out by age over later calls.
        if (!trail->emitting || trail->trailTime <= 0.0f)
            continue;
        const glm::vec3 at = trail->transform().position();
        // Measured from the last point laid, so slow movement adds up: at 0.02 a call, the third
        // call reaches 0.06 and lays a point.
        if (!entry.points.empty() && glm::distance(entry.points.back().position, at) < kMinStep)
            entry.points.back().time = now; // resting: the head stays fresh
        else
            entry.points.push_back({at, now});
    }
    std::erase_if(entries_, [](const auto& item) { return !item.second.seen; });
}

const std::vector<TrailPoint>& TrailHistory::points(const engine::TrailRenderer& trail) const {
    // Lets an unknown trail return a reference too. A known trail's reference lasts only until
    // update erases its entry.
    static const std::vector<TrailPoint> none;
    const auto it = entries_.find(&trail);
    return it == entries_.end() ? none : it->second.points;
}

} // namespace window
