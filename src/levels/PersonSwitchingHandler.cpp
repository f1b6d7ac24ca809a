/*
 * Hides the lying figures of the current level and shows the figure in the hand that goes with
 * them. The pairs sit in one constant table of member pointers, so a level is added or changed
 * there without touching the methods. SwitchPersons reads the level number from the shared game
 * state, searches the table for it and applies the matching row to its own object references. A
 * level without a row leaves the scene as it is.
 */
#include "levels/PersonSwitchingHandler.h"

#include "engine/scene/ComponentRegistry.h"
#include "state/GameConstants.h"

#include <initializer_list>

namespace {
using Handler = PersonSwitchingHandler;
using Member = PersonSwitchingHandler::GameObjectRef PersonSwitchingHandler::*;

// One row of the table. Pointers to members name a field rather than an object, so the same
// constant rows serve whichever handler instance runs the swap.
struct Swap {
    int level;
    // A list, because some levels have two figures to hide for one to show. It is only a view of
    // its elements, which live as long as the static table; a row built as a local must not be
    // kept after its scope ends.
    std::initializer_list<Member> hidden;
    Member shown;
};

// By level number; the digits in the field names are not the level numbers.
const Swap kSwaps[] = {
    {1, {&Handler::level2LyingPerson}, &Handler::level2PersonInHand},
    {2, {&Handler::level5LyingPerson}, &Handler::level5PersonInHand},
    {4, {&Handler::level3LyingPerson}, &Handler::level3PersonInHand},
    {6, {&Handler::level4LyingPerson}, &Handler::level4PersonInHand},
    {7, {&Handler::level6LyingPerson}, &Handler::level6PersonInHand},
    {9, {&Handler::level1LyingPerson}, &Handler::level1PersonInHand},
    {11, {&Handler::level8LyingPerson}, &Handler::level8PersonInHand},
    {12, {&Handler::level9LyingPerson}, &Handler::level9PersonInHand},
    {13, {&Handler::level13LyingPerson}, &Handler::level13PersonInHand},
    {14,
     {&Handler::level14LyingPerson1, &Handler::level14LyingPerson2},
     &Handler::level14PersonInHand},
    {15,
     {&Handler::level15LyingPerson1, &Handler::level15LyingPerson2},
     &Handler::level15PersonInHand},
    {16,
     {&Handler::level16LyingPerson1, &Handler::level16LyingPerson2},
     &Handler::level16PersonInHand},
};
} // namespace

// At level 2, for example, the second row matches, so level5LyingPerson is hidden and
// level5PersonInHand is shown. At level 14 both lying figures are hidden before the one in the
// hand appears. At level 3 no row matches and nothing is switched.
void PersonSwitchingHandler::SwitchPersons() {
    // Refreshed on each call, so a value loaded into the field earlier does not affect the choice.
    currentLevel = GameConstants::currentLevel;
    for (const Swap& swap : kSwaps) {
        if (swap.level != currentLevel)
            continue;
        for (Member lying : swap.hidden)
            engine::setActive(this->*lying, false);
        engine::setActive(this->*swap.shown, true);
        // Level numbers must stay unique in the table: a second row for the same level would not
        // be reached.
        return;
    }
}

// Works on the level 14 figure alone and does not consult currentLevel.
void PersonSwitchingHandler::HidePersonInHand() {
    engine::setActive(level14PersonInHand, false);
}

void PersonSwitchingHandler::describe(engine::TypeBuilder<PersonSwitchingHandler>& type) {
    type.field("level1LyingPerson", &Handler::level1LyingPerson)
        .field("level1PersonInHand", &Handler::level1PersonInHand)
        .field("level2LyingPerson", &Handler::level2LyingPerson)
        .field("level2PersonInHand", &Handler::level2PersonInHand)
        .field("level3LyingPerson", &Handler::level3LyingPerson)
        .field("level3PersonInHand", &Handler::level3PersonInHand)
        .field("level4LyingPerson", &Handler::level4LyingPerson)
        .field("level4PersonInHand", &Handler::level4PersonInHand)
        .field("level5LyingPerson", &Handler::level5LyingPerson)
        .field("level5PersonInHand", &Handler::level5PersonInHand)
        .field("level6LyingPerson", &Handler::level6LyingPerson)
        .field("level6PersonInHand", &Handler::level6PersonInHand)
        .field("level8LyingPerson", &Handler::level8LyingPerson)
        .field("level8PersonInHand", &Handler::level8PersonInHand)
        .field("level9LyingPerson", &Handler::level9LyingPerson)
        .field("level9PersonInHand", &Handler::level9PersonInHand)
        .field("level13LyingPerson", &Handler::level13LyingPerson)
        .field("level13PersonInHand", &Handler::level13PersonInHand)
        .field("level14LyingPerson1", &Handler::level14LyingPerson1)
        .field("level14LyingPerson2", &Handler::level14LyingPerson2)
        .field("level14PersonInHand", &Handler::level14PersonInHand)
        .field("level15LyingPerson1", &Handler::level15LyingPerson1)
        .field("level15LyingPerson2", &Handler::level15LyingPerson2)
        .field("level15PersonInHand", &Handler::level15PersonInHand)
        .field("level16LyingPerson1", &Handler::level16LyingPerson1)
        .field("level16LyingPerson2", &Handler::level16LyingPerson2)
        .field("level16PersonInHand", &Handler::level16PersonInHand)
        .field("currentLevel", &Handler::currentLevel)
        .op("SwitchPersons", &Handler::SwitchPersons)
        .op("HidePersonInHand", &Handler::HidePersonInHand);
}

ENGINE_COMPONENT(PersonSwitchingHandler);
