#pragma once
#include <glm/glm.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Engine;
class PointerRouter;
} // namespace engine

namespace window {

class ControlBindings;

// What the input needs of the window's own panels (the help, the exit dialog, the ad panels).
class PanelInput {
public:
    virtual ~PanelInput() = default;
    virtual bool modal() const = 0;                // a panel covers the game
    virtual bool pointerDown(glm::vec2 point) = 0; // true when a panel took it
    virtual bool pointerUp(glm::vec2 point) = 0;
    virtual void toggleHelp() = 0;
    virtual void confirmExit() = 0;
    virtual void dismiss() = 0;
};

// Any type with those members (window::Overlays) seen as PanelInput.
template <class Panels> class PanelsOf final : public PanelInput {
public:
    explicit PanelsOf(Panels& panels) : panels_(panels) {}
    bool modal() const override { return panels_.modal(); }
    bool pointerDown(glm::vec2 point) override { return panels_.pointerDown(point); }
    bool pointerUp(glm::vec2 point) override { return panels_.pointerUp(point); }
    void toggleHelp() override { panels_.toggleHelp(); }
    void confirmExit() override { panels_.confirmExit(); }
    void dismiss() override { panels_.dismiss(); }

private:
    Panels& panels_;
};

// Input events as the window reports them, kept until the engine's input phase applies them:
// nothing reaches the game at poll time. Pointers are in reference coordinates (mouse 0,
// touches 1 and up); keys are GLFW key codes, pad buttons and axes GLFW gamepad codes.
//
// Applying: F1 toggles the help; while a panel is modal it gets the pointers, Escape (pad B)
// dismisses it and Enter (pad A) confirms the exit dialog, and the game gets none of these; a
// pointer a panel takes stays the panel's until it goes up. Everything else goes to the pointer
// router and the control bindings, and each change made to the game is reported as a
// runner-script line. Key and pointer releases always reach whoever got the press, so no hold
// outlives its key or finger; a release that arrives in the same frame as its press waits, with
// everything after it, for the next frame, so even the quickest tap is held for one frame.
class InputQueue {
public:
    using Record = std::function<void(const std::string& line)>;

    void pointerDown(int pointer, glm::vec2 point);
    void pointerMove(int pointer, glm::vec2 point);
    void pointerUp(int pointer, glm::vec2 point);
    void key(int key, bool down);
    void padButton(int button, bool down);
    void padAxis(int axis, float value);
    void focusLost();
    bool empty() const { return events_.empty(); }

    void apply(engine::Engine& engine, PanelInput& panels, engine::PointerRouter& router,
               ControlBindings& bindings, const Record& record);

private:
    struct Event {
        enum class Kind { PointerDown, PointerMove, PointerUp, Key, PadButton, PadAxis, FocusLost };
        Kind kind;
        int code = 0;
        bool down = false;
        glm::vec2 point{0.0f};
        float value = 0.0f;
    };

    void applyPointer(const Event& e, PanelInput& panels, engine::PointerRouter& router,
                      const Record& record);

    std::vector<Event> events_;
    std::set<int> gamePointers_;  // down through the router
    std::set<int> panelPointers_; // taken by a panel
};

} // namespace window
