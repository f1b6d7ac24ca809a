#include "engine/physics/Physics.h"

namespace engine {

void Physics::step(double) {
    (void)engine_;
}

} // namespace engine
