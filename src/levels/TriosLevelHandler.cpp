/*
 * Runs a staged shooting and escape each time the object is activated, then hands over to the
 * first pick-up. A later call to ShowCriminals starts a separate fade to black and back, during
 * which the second pick-up is announced. Both sequences are routines that advance through waits,
 * and the fade keeps its progress in the field temp.
 */
#include "levels/TriosLevelHandler.h"

#include "engine/Log.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "platform/waypoints/WaypointFollower.h"

#include <algorithm>

namespace {
// Gives nullptr for a missing parent as well as for an index past the last child, so callers need
// only one check.
engine::GameObject* childOf(const engine::Ref<engine::GameObject>& parent, std::size_t index) {
    engine::GameObject* object = parent.get();
    return object && index < object->childCount() ? object->child(index) : nullptr;
}

void playClip(engine::GameObject* actor, const char* clip, engine::Log& log) {
    engine::ClipPlayer* player = actor ? actor->getComponent<engine::ClipPlayer>() : nullptr;
    if (player)
        player->play(clip);
    else
        log.write(std::string("TriosLevelHandler: no actor to play \"") + clip + "\"");
}
} // namespace

void TriosLevelHandler::onActivate() {
    startRoutine("PlayScene", PlayScene());
}

engine::Routine TriosLevelHandler::PlayScene() {
    engine::setActive(realCriminals, false);
    engine::setActive(dummyCriminals, true);
    engine::setActive(cutSceneCam, true);
    // The shot falls kShotLead before delayTime, so delayTime has to be larger than that lead for
    // the first wait to have any length.
    co_await engine::wait(delayTime - kShotLead);
    playClip(childOf(dummyCivilians, 0), "GotShot", log());
    co_await engine::wait(kShotToRun);
    // These raw pointers are looked up after the wait and used up before the next one, so they are
    // not held while other code can free the objects.
    engine::GameObject* runners[] = {childOf(dummyCriminals, 0), childOf(dummyCriminals, 1)};
    for (engine::GameObject* runner : runners)
        if (auto* follower = runner ? runner->getComponent<WaypointFollower>() : nullptr)
            follower->StartMoving();
    for (engine::GameObject* runner : runners)
        playClip(runner, "run", log());
    co_await engine::wait(kRunTime);
    engine::setActive(cutSceneCam, false);
    engine::setActive(dummyCriminals, false);
    engine::setActive(dummyCivilians, false);
    engine::setActive(pickingPosition1, true);
    engine::setActive(realCivilian, true);
    ShowLevelObjective.raise();
}

void TriosLevelHandler::ShowCriminals() {
    startRoutine("Fade", Fade());
    // Does not wait for the fade to finish; the routine goes on by itself over later frames.
    engine::setActive(realCivilian2, true);
}

void TriosLevelHandler::ShowPickingPosition() {
    engine::setActive(pickingPosition2, true);
}

void TriosLevelHandler::SetSound(bool) {}

void TriosLevelHandler::stepAlpha(engine::Image& image, float step) {
    temp = image.color;
    // The clamp absorbs an overshoot: alpha 0.9 with a step of 0.3 becomes 1.0, not 1.2.
    temp.a = std::clamp(temp.a + step, 0.0f, 1.0f);
    image.color = temp;
}

engine::Routine TriosLevelHandler::Fade() {
    engine::Image* image = blackImage.get();
    if (!image)
        co_return;
    image->gameObject().setActive(true);
    // Alpha starts at zero before the first wait, so the image is switched on fully transparent.
    temp.a = 0.0f;
    image->color = temp;
    co_await engine::wait(kBlackHold);
    // The image may have been freed during a wait: each step looks it up again.
    while (temp.a <= kFadedIn) {
        if (!(image = blackImage.get()))
            co_return;
        stepAlpha(*image, fadeAmount);
        co_await engine::wait(fadeDelay);
    }
    // Both announcements come between the two loops, while the screen is covered, so changes made
    // by listeners are hidden from view.
    OnExitPickingPosition.raise();
    SetPickUpPosition.raise(pickingPosition2.get());
    co_await engine::wait(kAtBlack);
    // The mirror case: alpha stops at 0, so kFadedOut must be above 0.
    while (temp.a >= kFadedOut) {
        if (!(image = blackImage.get()))
            co_return;
        stepAlpha(*image, -fadeAmount);
        co_await engine::wait(fadeDelay);
    }
    // The last wait may have outlived the image too, hence one more lookup before switching it
    // off.
    if ((image = blackImage.get()))
        image->gameObject().setActive(false);
}

void TriosLevelHandler::describe(engine::TypeBuilder<TriosLevelHandler>& type) {
    type.field("cutSceneCam", &TriosLevelHandler::cutSceneCam)
        .required()
        .field("dummyCriminals", &TriosLevelHandler::dummyCriminals)
        .required()
        .field("dummyCivilians", &TriosLevelHandler::dummyCivilians)
        .required()
        .field("pickingPosition1", &TriosLevelHandler::pickingPosition1)
        .required()
        .field("realCivilian", &TriosLevelHandler::realCivilian)
        .required()
        .field("realCriminals", &TriosLevelHandler::realCriminals)
        .required()
        .field("pickingPosition2", &TriosLevelHandler::pickingPosition2)
        .required()
        .field("realCivilian2", &TriosLevelHandler::realCivilian2)
        .required()
        .field("delayTime", &TriosLevelHandler::delayTime)
        .field("fadeAmount", &TriosLevelHandler::fadeAmount)
        .positive()
        .field("fadeDelay", &TriosLevelHandler::fadeDelay)
        .field("blackImage", &TriosLevelHandler::blackImage)
        .required()
        .field("temp", &TriosLevelHandler::temp)
        .op("ShowCriminals", &TriosLevelHandler::ShowCriminals)
        .op("ShowPickingPosition", &TriosLevelHandler::ShowPickingPosition)
        .op("SetSound", &TriosLevelHandler::SetSound);
}

ENGINE_COMPONENT(TriosLevelHandler);
