#pragma once
#include "engine/Ref.h"
#include "engine/ui/UiPlacement.h"

#include <glm/glm.hpp>
#include <map>

namespace engine {

class Engine;
class UiElement;

// The UI's event system: mouse and touch pointers, each with an id, in the 1920x1080 reference
// layout (grown to the screen's shape by the placement), routed to the UI elements of both
// scenes. Hits are tested on each element's placed rect, as it is drawn; the element's own hooks
// get the point in its authored rect's frame.
//
// A pointer that goes down is taken by the topmost element under it that takes pointers or
// blocks them. Topmost is the last in scene order (an object's components, then its children,
// in order), the kept scene counting as drawn over the active one, as the UI pass draws them.
// A blocking element that takes no pointers swallows the pointer. The element keeps the
// pointer until it goes up, wherever it is dragged; one that goes inactive (or is freed) loses
// it without further calls, as its own onDeactivate ends the hold.
class PointerRouter {
public:
    explicit PointerRouter(Engine& engine);

    // The screen's shape; 16:9 until set, where placed and authored rects are the same.
    void setPlacement(const UiPlacement& placement) { placement_ = placement; }
    const UiPlacement& placement() const { return placement_; }

    void down(int pointer, glm::vec2 point);
    void move(int pointer, glm::vec2 point);
    void up(int pointer, glm::vec2 point);
    // The pointer lets go as if dragged off its element: a held control gets its release, no click.
    void cancel(int pointer);
    // Every pointer down is cancelled.
    void releaseAll();

    // Lets the elements that went inactive since the last call lose their pointers for good,
    // even if they come back while the pointer is still down. Call once per input phase.
    void forgetInactive();

    bool isDown(int pointer) const { return pointers_.count(pointer) != 0; }
    // The element holding the pointer, or nullptr (none, or it went inactive).
    UiElement* holder(int pointer) const;
    // The element a pointer going down at `point` would meet, or nullptr.
    UiElement* hit(glm::vec2 point) const;

private:
    struct Pointer {
        Ref<UiElement> element;
        glm::vec2 last{0.0f};
    };

    static UiElement* live(const Pointer& pointer);

    Engine& engine_;
    UiPlacement placement_;
    std::map<int, Pointer> pointers_;
};

} // namespace engine
