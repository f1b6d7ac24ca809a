/*
 * Turns touches on the page's canvas into numbered pointers on the input queue. The constructor
 * registers one callback for four touch events with the object's own address as its data, so the
 * object must stay where it is until the destructor takes the callbacks off. The callback hands
 * each changed finger to change(), which converts the position and queues a down, move or up.
 * pointers_ ties the browser's touch identifier to a pointer number from the down until the up or
 * cancel.
 */
#include "window/input/BrowserTouch.h"

#include "window/input/GlfwInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <set>

namespace window {
namespace {

constexpr const char* kCanvas = "#canvas";

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto* touch = static_cast<BrowserTouch*>(data);
    using Phase = BrowserTouch::Phase;
    const Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Phase::down
                        : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Phase::move
                        : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Phase::up
                                                             : Phase::cancel;
    // The list also holds fingers that merely rest on the screen; without the isChanged test,
    // lifting one finger would lift the others too.
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (point.isChanged)
            touch->change(phase, point.identifier, point.targetX, point.targetY);
    }
    return EM_TRUE; // no scrolling, zooming or mouse events made of it
}

} // namespace

BrowserTouch::BrowserTouch(GlfwInput& input) : input_(input) {
    // Emscripten's GLFW makes mouse events of touches, so a finger would arrive twice. Removal
    // needs the same function and capture flag, and works only once GLFW has added its listeners.
    EM_ASM({
        var canvas = Module['canvas'];
        canvas.removeEventListener('touchstart', GLFW.onMouseButtonDown, true);
        canvas.removeEventListener('touchmove', GLFW.onMousemove, true);
        canvas.removeEventListener('touchend', GLFW.onMouseButtonUp, true);
        canvas.removeEventListener('touchcancel', GLFW.onMouseButtonUp, true);
    });
    emscripten_set_touchstart_callback(kCanvas, this, false, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, false, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, false, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, false, onTouch);
}

BrowserTouch::~BrowserTouch() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, false, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, false, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, false, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, false, nullptr);
}

void BrowserTouch::change(Phase phase, long finger, double x, double y) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    // Touch positions are in CSS pixels while the canvas's drawing buffer can have another size,
    // so the conversion gets both.
    const glm::vec2 point =
        GlfwInput::toReference({x, y}, {static_cast<int>(cssWidth), static_cast<int>(cssHeight)},
                               {width, height}, input_.layout());
    auto found = pointers_.find(finger);
    if (phase == Phase::down) {
        if (found != pointers_.end())
            return;
        std::set<int> used;
        for (const auto& [id, pointer] : pointers_)
            used.insert(pointer);
        // The lowest free number from 1: with 1 and 3 down, the next finger gets 2.
        int pointer = 1;
        while (used.count(pointer))
            ++pointer;
        pointers_[finger] = pointer;
        input_.queue().pointerDown(pointer, point);
        return;
    }
    if (found == pointers_.end())
        return;
    if (phase == Phase::move) {
        input_.queue().pointerMove(found->second, point);
        return;
    }
    // A cancelled touch (the browser took it over) lets go off every control: no click.
    constexpr float kNowhere = -1e6f;
    input_.queue().pointerUp(found->second, phase == Phase::cancel ? glm::vec2(kNowhere) : point);
    pointers_.erase(found);
}

} // namespace window
