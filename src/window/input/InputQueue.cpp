/*
 * Holds input events in arrival order and hands them out once a frame, to the panels or to the
 * game. Each pointer id is remembered as the game's or a panel's from its press, and that decides
 * where its moves and release go. Changes made to the game's pointers are also written as script
 * lines, while keys and pads are given the same recorder through the bindings. A frame may stop
 * early and leave the rest of its events queued for the next one.
 */
#include "window/input/InputQueue.h"

#include "engine/Engine.h"
#include "engine/ui/PointerRouter.h"
#include "window/input/ControlBindings.h"

#include <GLFW/glfw3.h>

namespace window {
namespace {

// Gives "touch", the phase, the pointer id, x and y, parted by spaces. Cancel lines are built
// elsewhere, as they carry no point.
std::string touchLine(const char* phase, int pointer, glm::vec2 point) {
    return std::string("touch ") + phase + " " + std::to_string(pointer) + " " +
           exactNumber(point.x) + " " + exactNumber(point.y);
}

// The point as the control holding the pointer sees it in the 16:9 layout: a recorded session
// replays headless at 16:9, where anchored controls sit where they were authored.
glm::vec2 recordedPoint(const engine::PointerRouter& router, int pointer, glm::vec2 point) {
    // Needs the router to know the holder, so callers ask after a down but before an up. Without a
    // holder the point is recorded as it came.
    if (const engine::UiElement* element = router.holder(pointer))
        return router.placement().toElement(*element, point);
    return point;
}

} // namespace

void InputQueue::pointerDown(int pointer, glm::vec2 point) {
    events_.push_back({Event::Kind::PointerDown, pointer, true, point});
}

void InputQueue::pointerMove(int pointer, glm::vec2 point) {
    events_.push_back({Event::Kind::PointerMove, pointer, true, point});
}

void InputQueue::pointerUp(int pointer, glm::vec2 point) {
    events_.push_back({Event::Kind::PointerUp, pointer, false, point});
}

void InputQueue::key(int key, bool down) {
    events_.push_back({Event::Kind::Key, key, down});
}

void InputQueue::padButton(int button, bool down) {
    events_.push_back({Event::Kind::PadButton, button, down});
}

void InputQueue::padAxis(int axis, float value) {
    events_.push_back({Event::Kind::PadAxis, axis, false, glm::vec2(0.0f), value});
}

void InputQueue::focusLost() {
    events_.push_back({Event::Kind::FocusLost});
}

void InputQueue::apply(engine::Engine& engine, PanelInput& panels, engine::PointerRouter& router,
                       ControlBindings& bindings, const Record& record) {
    router.forgetInactive();
    // The queue is emptied before anything is applied, so whatever is put back below is all that
    // remains of this batch.
    std::vector<Event> events = std::move(events_);
    events_.clear();
    // A tap quicker than a frame (a key or finger down and up between two frames) would be
    // gone before the game looked: its release, and what came after, wait for the next frame.
    std::set<std::pair<int, int>> wentDown; // (source, code)
    // Keeps equal codes from different devices apart: key 0, pad button 0 and pointer 0 become (0,
    // 0), (1, 0) and (2, 0).
    auto source = [](const Event& e) {
        return e.kind == Event::Kind::Key ? 0 : e.kind == Event::Kind::PadButton ? 1 : 2;
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        const bool release =
            e.kind == Event::Kind::PointerUp ||
            ((e.kind == Event::Kind::Key || e.kind == Event::Kind::PadButton) && !e.down);
        if (release && wentDown.count({source(e), e.code})) {
            // Example: with key down, key up and key down queued, only the first is applied now;
            // the other two go back in order, and later input lines up behind them. Skipping just
            // the release would let later events overtake it.
            events_.assign(events.begin() + static_cast<std::ptrdiff_t>(i), events.end());
            return;
        }
        if (e.kind == Event::Kind::PointerDown ||
            ((e.kind == Event::Kind::Key || e.kind == Event::Kind::PadButton) && e.down))
            wentDown.insert({source(e), e.code});
        switch (e.kind) {
        // Only neighbouring moves of the same pointer merge: of three in a row the last is
        // applied, but moves of two fingers that alternate all are. A move just before a release
        // is kept.
        case Event::Kind::PointerMove:
            // Only where the pointer ends up in this frame counts.
            if (i + 1 < events.size() && events[i + 1].kind == Event::Kind::PointerMove &&
                events[i + 1].code == e.code)
                break;
            [[fallthrough]];
        case Event::Kind::PointerDown:
        case Event::Kind::PointerUp:
            applyPointer(e, panels, router, record);
            break;
        case Event::Kind::Key:
            // Releases are tested before the modal check, so a key pressed before a panel opened
            // is still let go in the bindings.
            if (!e.down) {
                bindings.keyUp(e.code, engine, record);
            } else if (e.code == GLFW_KEY_F1) {
                panels.toggleHelp();
            } else if (panels.modal()) {
                if (e.code == GLFW_KEY_ESCAPE)
                    panels.dismiss();
                else if (e.code == GLFW_KEY_ENTER || e.code == GLFW_KEY_KP_ENTER)
                    panels.confirmExit();
            } else {
                bindings.keyDown(e.code, engine, record);
            }
            break;
        case Event::Kind::PadButton:
            if (!e.down) {
                bindings.padButton(e.code, false, engine, record);
            } else if (panels.modal()) {
                if (e.code == GLFW_GAMEPAD_BUTTON_B)
                    panels.dismiss();
                else if (e.code == GLFW_GAMEPAD_BUTTON_A)
                    panels.confirmExit();
            } else {
                bindings.padButton(e.code, true, engine, record);
            }
            break;
        case Event::Kind::PadAxis:
            // While a panel is modal the event is passed on as 0, not skipped, so a stick moved
            // meanwhile reads as centred.
            bindings.padAxis(e.code, panels.modal() ? 0.0f : e.value, engine, record);
            break;
        case Event::Kind::FocusLost:
            // The game's holds are cancelled rather than released at a point. Panel pointers are
            // just forgotten: the panels get no pointerUp for them, and a later up with that id
            // goes to nobody.
            for (int pointer : gamePointers_) {
                router.cancel(pointer);
                record("touch cancel " + std::to_string(pointer));
            }
            gamePointers_.clear();
            panelPointers_.clear();
            bindings.focusLost(engine, record);
            break;
        }
    }
}

void InputQueue::applyPointer(const Event& e, PanelInput& panels, engine::PointerRouter& router,
                              const Record& record) {
    const int id = e.code;
    switch (e.kind) {
    case Event::Kind::PointerDown:
        // Erasing first keeps an id in at most one of the two sets, so its next release has one
        // receiver.
        if (gamePointers_.erase(id)) { // its up was lost: the old hold still ends
            router.cancel(id);
            record("touch cancel " + std::to_string(id));
        }
        panelPointers_.erase(id);
        if (panels.modal()) {
            panels.pointerDown(e.point);
            // Under a modal panel the pointer becomes the panel's whatever pointerDown returned,
            // so a press beside the panel cannot reach the game.
            panelPointers_.insert(id);
        } else if (panels.pointerDown(e.point)) {
            panelPointers_.insert(id);
        } else {
            router.down(id, e.point);
            gamePointers_.insert(id);
            record(touchLine("down", id, recordedPoint(router, id, e.point)));
        }
        break;
    case Event::Kind::PointerMove:
        // Moves of a panel's pointer are ignored; panels hear of presses and releases only.
        if (gamePointers_.count(id)) {
            router.move(id, e.point);
            record(touchLine("move", id, recordedPoint(router, id, e.point)));
        }
        break;
    default:
        if (panelPointers_.erase(id)) {
            panels.pointerUp(e.point);
        } else if (gamePointers_.erase(id)) {
            // Worked out before router.up, while the router can still name the control that holds
            // the pointer.
            const glm::vec2 recorded = recordedPoint(router, id, e.point);
            router.up(id, e.point);
            record(touchLine("up", id, recorded));
        }
        break;
    }
}

} // namespace window
