/*
 * Flies an aircraft round a loop of waypoints and fires at the player on a timer. Each frame turns
 * and moves the aircraft first, so a shot uses its new position and heading. A shot is a single
 * ray with an immediate result, and its damage goes through the AircraftDamage record of whatever
 * it strikes.
 */
#include "platform/flight/EnemyAircraft.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/flight/AircraftDamage.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

void EnemyAircraft::onActivate() {
    // The first shot comes a full interval after activation.
    cooldown_ = fireInterval;
}

void EnemyAircraft::onFrame() {
    const float dt = time().deltaTime();
    if (dt <= 0.0f)
        return;
    fly(dt);
    cooldown_ -= dt;
    if (cooldown_ <= 0.0f) {
        // The floor of 0.05 s holds even for a zero interval. The timer restarts rather than
        // catching up, so a long frame gives one attempt.
        cooldown_ = std::max(fireInterval, 0.05f);
        shoot();
    }
}

void EnemyAircraft::fly(float dt) {
    engine::Transform& body = transform();
    // With an empty path or an unset waypoint the aircraft flies straight on.
    engine::GameObject* point = next_ < path.size() ? path[next_].get() : nullptr;
    if (point) {
        const glm::vec3 offset = point->transform().position() - body.position();
        if (glm::length(offset) <= reach) {
            // Wraps round: after index 2 of three points comes 0. Turning resumes next frame.
            next_ = (next_ + 1) % path.size();
        } else {
            // Turn towards the waypoint by at most turnRate this frame.
            const glm::vec3 wanted = glm::normalize(offset);
            const glm::vec3 forward = body.forward();
            // Rounding can push the dot product just past 1, where acos gives NaN.
            const float angle = std::acos(std::clamp(glm::dot(forward, wanted), -1.0f, 1.0f));
            const float maxTurn = glm::radians(turnRate) * dt;
            glm::vec3 axis = glm::cross(forward, wanted);
            if (angle > 1e-4f) {
                // A waypoint dead ahead was ruled out by the angle test, so a vanishing axis means
                // it lies behind.
                if (glm::length(axis) < 1e-5f)
                    axis = glm::vec3(0, 1, 0); // straight behind: turn flat
                const glm::quat turn =
                    glm::angleAxis(std::min(angle, maxTurn), glm::normalize(axis));
                // The turn is in world space, so it goes on the left. Normalizing stops rounding
                // errors from building up.
                body.setRotation(glm::normalize(turn * body.rotation()));
            }
        }
    }
    body.setPosition(body.position() + body.forward() * (speed * dt));
}

// The timer has already restarted, so an attempt that ends early here still costs the interval.
void EnemyAircraft::shoot() {
    engine::GameObject* player = engine().findOneWithTag("Player");
    if (!player)
        return;
    const glm::vec3 from = transform().position();
    const glm::vec3 offset = player->transform().position() - from;
    const float distance = glm::length(offset);
    // The lower bound also guards the division below.
    if (distance < 1e-3f || distance > range)
        return;
    const glm::vec3 direction = offset / distance;
    // Both are unit vectors, so the dot is the cosine of the angle between them. fireCone is
    // measured from the nose to one side: 10 allows 10 degrees either way.
    if (glm::dot(direction, transform().forward()) < std::cos(glm::radians(fireCone)))
        return;
    // Counted and heard before the ray is cast, so misses count as well.
    ++shots_;
    if (engine::AudioSource* sound = fireSound.get())
        sound->playOneShot();
    // The first thing struck takes the shot, so an obstacle can shield the player.
    const auto hit = engine().physics().raycast(from, direction, range, false, &gameObject());
    if (!hit || !hit->gameObject)
        return;
    // The ray may strike a child part, so the record is sought up the parents. The tag is tested
    // on the record's own object, which spares other enemies.
    if (AircraftDamage* record = AircraftDamage::find(*hit->gameObject.get()))
        if (!record->gameObject().compareTag("Enemy"))
            record->ApplyDamage(damage);
}

void EnemyAircraft::describe(engine::TypeBuilder<EnemyAircraft>& type) {
    type.field("path", &EnemyAircraft::path)
        .field("speed", &EnemyAircraft::speed)
        .field("turnRate", &EnemyAircraft::turnRate)
        .field("reach", &EnemyAircraft::reach)
        .field("range", &EnemyAircraft::range)
        .field("fireCone", &EnemyAircraft::fireCone)
        .field("fireInterval", &EnemyAircraft::fireInterval)
        .field("damage", &EnemyAircraft::damage)
        .field("fireSound", &EnemyAircraft::fireSound);
}

ENGINE_COMPONENT(EnemyAircraft);
