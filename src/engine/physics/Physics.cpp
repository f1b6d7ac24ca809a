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
    collider.physicsId_ = nextColliderId_++;
    index_.add(collider, collider.physicsId_);
}

void Physics::removeCollider(Collider& collider) {
    const std::uint64_t id = collider.physicsId_;
    collider.physicsId_ = 0;
    index_.remove(collider);
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == id || it->first.second == id) {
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
    index_.bodyChanged(body.gameObject());
}

void Physics::removeBody(Rigidbody& body) {
    std::erase_if(bodies_, [&](const Ref<Rigidbody>& b) { return b.get() == &body; });
    index_.bodyChanged(body.gameObject());
}

void Physics::transformMoved(GameObject& object) {
    index_.moved(object);
}

void Physics::step(double dt) {
    if (stepping_) {
        engine_.log().write("Physics step ignored: already inside a physics step");
        return;
    }
    if (!(dt > 0.0) || !std::isfinite(dt)) {
        std::ostringstream line;
        line << "Physics step ignored: step length " << dt
             << " is not a positive number of seconds";
        engine_.log().write(line.str());
        return;
    }
    struct SteppingScope {
        bool& flag;
        explicit SteppingScope(bool& f) : flag(f) { flag = true; }
        ~SteppingScope() { flag = false; }
    } scope(stepping_);
    integrate(static_cast<float>(dt));

    // Nothing below calls out of the physics until the reports, so raw pointers hold.
    index_.refreshAll();
    const std::vector<Touch> touches = findTouches();
    for (const Touch& touch : touches)
        if (!touch.trigger)
            separate(touch);
    const std::vector<Report> reports = updatePairs(touches);

    // Exits that handlers of the reports below cause wait for the next step.
    deliverExits([](const Pair&) { return true; });
    for (const Report& r : reports)
        report(r.pair, r.hook);
}

// Each collider on a body looks around itself; two on bodies meet once, from the older side.
std::vector<Physics::Touch> Physics::findTouches() const {
    std::vector<Touch> touches;
    for (std::size_t slot = 0; slot < index_.slotCount(); ++slot) {
        const ColliderIndex::Entry& self = index_.entry(static_cast<int>(slot));
        if (!self.collider || !self.body)
            continue;
        const Aabb around{self.bounds.min - glm::vec3(kTouchTolerance),
                          self.bounds.max + glm::vec3(kTouchTolerance)};
        index_.tree().query(around, [&](int near) {
            const ColliderIndex::Entry& other = index_.entry(near);
            if (other.body == self.body)
                return; // parts of one body never meet, nor does a collider meet itself
            if (other.body && other.serial < self.serial)
                return;
            if (!self.bounds.overlaps(other.bounds))
                return;
            const bool selfFirst = self.serial < other.serial;
            const ColliderIndex::Entry& a = selfFirst ? self : other;
            const ColliderIndex::Entry& b = selfFirst ? other : self;
            if (const auto contact = findContact(a.shape, b.shape))
                touches.push_back({a.collider, b.collider, a.body, b.body,
                                   a.collider->isTrigger || b.collider->isTrigger, *contact});
        });
    }
    // In activation order of the older collider, then of the other, as reports go out.
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
        return std::pair(x.a->physicsId_, x.b->physicsId_) <
               std::pair(y.a->physicsId_, y.b->physicsId_);
    });
    return touches;
}

} // namespace engine
