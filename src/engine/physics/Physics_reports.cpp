#include "engine/physics/Physics.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace engine {

std::vector<Physics::Report> Physics::updatePairs(const std::vector<Touch>& touches) {
    std::map<PairKey, Pair> next;
    std::vector<Report> reports;
    reports.reserve(touches.size());
    for (const Touch& touch : touches) {
        const PairKey key{touch.a->physicsId_, touch.b->physicsId_};
        Pair pair{Ref<Collider>(touch.a), Ref<Collider>(touch.b), touch.trigger};
        const auto old = pairs_.find(key);
        if (old != pairs_.end() && old->second.trigger == touch.trigger) {
            pairs_.erase(old);
            if (touch.trigger)
                reports.push_back({pair, &Component::onTriggerStay});
        } else {
            reports.push_back(
                {pair, touch.trigger ? &Component::onTriggerEnter : &Component::onCollisionEnter});
        }
        next.emplace(key, std::move(pair));
    }
    // What is left stopped touching (or turned from trigger to solid or back).
    for (const auto& [key, pair] : pairs_)
        if (pair.trigger)
            queueExit(pair);
    pairs_ = std::move(next);
    return reports;
}

void Physics::queueExit(const Pair& pair) {
    exits_.push_back(pair);
}

// Each exit leaves the queue before it is reported, so a handler that ends more pairs, or
// destroys a collider, never gets one reported twice.
void Physics::deliverExits(const std::function<bool(const Pair&)>& which) {
    for (;;) {
        const auto it = std::find_if(exits_.begin(), exits_.end(), which);
        if (it == exits_.end())
            return;
        const Pair pair = std::move(*it);
        exits_.erase(it);
        report(pair, &Component::onTriggerExit);
    }
}

void Physics::report(const Pair& pair, Hook hook) {
    tell(pair.a, pair.b, hook);
    tell(pair.b, pair.a, hook);
}

void Physics::tell(const Ref<Collider>& self, const Ref<Collider>& other, Hook hook) {
    const Collider* own = self.get();
    if (!own || !other)
        return;
    // A handler may add components or free the object: walk handles taken now.
    std::vector<Ref<Component>> targets;
    targets.reserve(own->gameObject().components().size());
    for (const auto& c : own->gameObject().components())
        targets.emplace_back(c.get());
    for (const auto& target : targets) {
        Collider* otherCollider = other.get();
        if (!otherCollider)
            return;
        if (Component* c = target.get(); c && c->isActiveAndEnabled())
            (c->*hook)(*otherCollider);
    }
}

} // namespace engine
