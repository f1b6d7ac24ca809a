/*
 * Steers a dial toward the nearest step of the level still to be done. Each late frame counts down
 * to the next search; when it is due, the scene trees are walked for the best-ranked goal and the
 * main camera is looked up, and both are held in goal_ and view_ for the frames between. The held
 * goal then decides whether the dial shows, and the knob and distance text are worked out afresh
 * from the current positions.
 */
#include "hud/GoalPointer.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/DestinationPoint.h"
#include "levels/DropPerson.h"
#include "levels/FinalSpotHandler.h"
#include "levels/PickUpHandler.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

// The goals in the order a level asks for them; a point already reached is no goal.
enum Rank { PickUp, Drop, Final, Destination, None };

// An object with several of these components takes the first one not yet reached. A destination
// point has no `once` test, so it counts for as long as it is active.
Rank rankOf(const engine::GameObject& object) {
    if (auto* point = object.getComponent<PickUpHandler>(); point && !point->once)
        return PickUp;
    if (auto* point = object.getComponent<DropPerson>(); point && !point->once)
        return Drop;
    if (auto* point = object.getComponent<FinalSpotHandler>(); point && !point->once)
        return Final;
    if (object.getComponent<DestinationPoint>())
        return Destination;
    return None;
}

} // namespace

glm::vec2 GoalPointer::knobCentre(glm::vec2 centre, float radius, float angle) {
    // Screen y grows downwards: straight ahead is the top of the ring.
    return centre + radius * glm::vec2(std::sin(angle), -std::cos(angle));
}

engine::GameObject* GoalPointer::currentGoal() const {
    engine::GameObject* best = nullptr;
    // None is the largest rank, so objects without a goal never win. The strict comparison keeps
    // the first of equals: after a Drop (1) a PickUp (0) takes over, but a second PickUp does not.
    Rank bestRank = None;
    std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& object) {
        if (!object.activeInHierarchy())
            return;
        if (const Rank rank = rankOf(object); rank < bestRank) {
            best = &object;
            bestRank = rank;
        }
        for (const auto& child : object.children())
            visit(*child);
    };
    for (engine::Scene* scene : {&engine().activeScene(), &engine().keptScene()})
        for (const auto& root : scene->roots())
            visit(*root);
    return best;
}

void GoalPointer::onActivate() {
    goal_.reset();
    view_.reset();
    // A countdown of zero makes the first late frame search at once.
    untilSearch_ = 0.0f;
    engine::setActive(dial, false);
}

void GoalPointer::onLateFrame() {
    untilSearch_ -= time().unscaledDeltaTime();
    if (untilSearch_ <= 0.0f) {
        untilSearch_ = searchInterval;
        goal_.reset(currentGoal());
        view_.reset(engine::Camera::main(engine()));
    }
    engine::GameObject* goal = goal_.get();
    // A goal switched off between searches hides the dial now. One that is reached but stays
    // active is dropped at the next search.
    if (goal && !goal->activeInHierarchy())
        goal = nullptr;
    engine::setActive(dial, goal != nullptr);
    if (goal)
        point(*goal);
}

void GoalPointer::point(const engine::GameObject& goal) {
    const engine::GameObject* from = engine().findOneWithTag("Player");
    const engine::Camera* camera = view_.get();
    const engine::Transform* view =
        camera && camera->isActiveAndEnabled() ? &camera->gameObject().transform() : nullptr;
    if (!view && from)
        view = &from->transform();
    if (!view)
        return;
    const glm::vec3 origin = from ? from->transform().position() : view->position();
    const glm::vec3 toGoal = goal.transform().position() - origin;
    // Height is left out: a goal 30 along x, 40 along z and 100 up reads "50 m".
    const glm::vec2 flat(toGoal.x, toGoal.z);

    if (auto* text = distance.get())
        text->text = std::to_string(static_cast<long>(std::lround(glm::length(flat)))) + " m";

    engine::Image* knobImage = knob.get();
    engine::Image* ringImage = ring.get();
    if (!knobImage || !ringImage)
        return;
    const glm::vec3 ahead = view->forward(), side = view->right();
    // Sine part first, cosine part second: a goal straight ahead gives 0, one directly to the
    // right gives pi/2.
    const float angle =
        std::atan2(toGoal.x * side.x + toGoal.z * side.z, toGoal.x * ahead.x + toGoal.z * ahead.z);
    const glm::vec4 r = ringImage->rect;
    const glm::vec2 at = knobCentre({r.x + r.z * 0.5f, r.y + r.w * 0.5f}, radius, angle);
    glm::vec4& k = knobImage->rect;
    k.x = at.x - k.z * 0.5f;
    k.y = at.y - k.w * 0.5f;
}

void GoalPointer::describe(engine::TypeBuilder<GoalPointer>& type) {
    type.field("dial", &GoalPointer::dial)
        .required()
        .field("ring", &GoalPointer::ring)
        .required()
        .field("knob", &GoalPointer::knob)
        .required()
        .field("distance", &GoalPointer::distance)
        .required()
        .field("radius", &GoalPointer::radius)
        .positive()
        .field("searchInterval", &GoalPointer::searchInterval)
        .positive();
}

ENGINE_COMPONENT(GoalPointer);
