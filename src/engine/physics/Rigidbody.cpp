/*
 * Collects forces for the next physics step and ties the body's registration to its activation.
 * Accepted forces add up in force_, which Physics takes and clears when it integrates; activating
 * adds the body to the physics and deactivating removes it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"

#include <cmath>
#include <sstream>

namespace engine {

void Rigidbody::addForce(const glm::vec3& force) {
    if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z)) {
        log().write("Rigidbody on " + gameObject().path() + ": addForce ignored, force not finite");
        return;
    }
    // Written as a negation so that a NaN mass is refused too.
    if (!(mass > 0.0f)) {
        std::ostringstream line;
        line << "Rigidbody on " << gameObject().path() << ": addForce ignored, mass " << mass
             << " is not positive";
        log().write(line.str());
        return;
    }
    force_ += force;
}

void Rigidbody::onActivate() {
    engine().physics().addBody(*this);
}

void Rigidbody::onDeactivate() {
    // Without this, a force still pending at deactivation would act in the first step after the
    // body is activated again.
    force_ = glm::vec3(0.0f);
    engine().physics().removeBody(*this);
}

void Rigidbody::describe(TypeBuilder<Rigidbody>& type) {
    type.field("isKinematic", &Rigidbody::isKinematic)
        .field("velocity", &Rigidbody::velocity)
        .field("mass", &Rigidbody::mass)
        .field("useGravity", &Rigidbody::useGravity)
        .field("drag", &Rigidbody::drag);
}

ENGINE_COMPONENT(Rigidbody);

} // namespace engine
