/*
 * Runs the fixed physics step over the registered colliders and bodies. A step moves the bodies,
 * takes a snapshot of the colliders, finds the touching pairs, pushes solid ones apart and only
 * then reports, exits first. The overlaps in pairs_ carry over between steps, while exits_ holds
 * trigger exits until a step or a collider's destruction delivers them.
 */
#include "engine/physics/Physics.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

Physics::Physics(Engine& engine) : engine_(engine) {}
Physics::~Physics() = default;

void Physics::addCollider(Collider& collider) {
    // Each activation takes a fresh serial, so a collider switched off and on again does not match
    // pairs from its earlier registration.
    collider.physicsId_ = nextColliderId_++;
    colliders_.emplace_back(&collider);
}

void Physics::removeCollider(Collider& collider) {
    // Saved before the reset to 0, since the loop below finds the collider's pairs by this serial.
    const std::uint64_t id = collider.physicsId_;
    collider.physicsId_ = 0;
    std::erase_if(colliders_, [&](const Ref<Collider>& c) { return c.get() == &collider; });
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == id || it->first.second == id) {
            // Solid pairs have no exit hook, so they are dropped silently.
            if (it->second.trigger)
                queueExit(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

void Physics::forgetCollider(Collider& collider) {
    // Last moment the collider can be handed to the other side's exit.
    deliverExits([&](const Pair& p) { return p.a == &collider || p.b == &collider; });
}

void Physics::addBody(Rigidbody& body) {
    bodies_.emplace_back(&body);
}

void Physics::removeBody(Rigidbody& body) {
    std::erase_if(bodies_, [&](const Ref<Rigidbody>& b) { return b.get() == &body; });
}

void Physics::step(double dt) {
    // A handler may call step() again; a nested run would change the pairs while the outer step is
    // still reporting.
    if (stepping_) {
        engine_.log().write("Physics step ignored: already inside a physics step");
        return;
    }
    // Written as !(dt > 0.0) so that NaN is refused along with zero and negative steps.
    if (!(dt > 0.0) || !std::isfinite(dt)) {
        std::ostringstream line;
        line << "Physics step ignored: step length " << dt
             << " is not a positive number of seconds";
        engine_.log().write(line.str());
        return;
    }
    // Clears the flag on every way out, also when a handler throws; otherwise all later steps
    // would be ignored.
    struct SteppingScope {
        bool& flag;
        explicit SteppingScope(bool& f) : flag(f) { flag = true; }
        ~SteppingScope() { flag = false; }
    } scope(stepping_);
    integrate(static_cast<float>(dt));

    // Nothing below calls out of the physics until the reports, so raw pointers hold.
    std::vector<Entry> entries;
    entries.reserve(colliders_.size());
    for (const auto& ref : colliders_) {
        Collider* collider = ref.get();
        if (!collider)
            continue;
        Shape shape = collider->worldShape();
        const Aabb box = bounds(shape);
        entries.push_back({collider, std::move(shape), box, collider->attachedRigidbody()});
    }
    // The touches point into entries, which must not grow or move from here on.
    const std::vector<Touch> touches = findTouches(entries);
    for (const Touch& touch : touches)
        if (!touch.trigger)
            separate(touch);
    // All reports are collected before the first handler runs, because handlers may add or remove
    // colliders.
    const std::vector<Report> reports = updatePairs(touches);

    // Exits that handlers of the reports below cause wait for the next step.
    deliverExits([](const Pair&) { return true; });
    for (const Report& r : reports)
        report(r.pair, r.hook);
}

std::vector<Physics::Touch> Physics::findTouches(const std::vector<Entry>& entries) const {
    std::vector<Touch> touches;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = entries[i];
        // Starting at i + 1 visits each pair once and keeps a as the collider activated earlier.
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            const Entry& b = entries[j];
            if (!a.body && !b.body)
                continue;
            if (a.body == b.body)
                continue; // parts of one body never meet
            // The cheap box test spares most distant pairs the exact contact search.
            if (!a.bounds.overlaps(b.bounds))
                continue;
            if (const auto contact = findContact(a.shape, b.shape))
                touches.push_back(
                    {&a, &b, a.collider->isTrigger || b.collider->isTrigger, *contact});
        }
    }
    return touches;
}

} // namespace engine
