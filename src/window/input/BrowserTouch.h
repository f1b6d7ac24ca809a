#pragma once
#include <map>

namespace window {

class GlfwInput;

// A page's touches as pointers of the window's input: each finger on the canvas is a pointer of
// its own (1 and up, the lowest free one; the mouse is 0), so a thumb on the stick and another
// on Fire act at once, through the same queue and router as the mouse. Takes the touches from
// the canvas wholly: the browser neither scrolls nor zooms for them, makes no mouse events of
// them, and emscripten's GLFW no longer reads the first finger as the mouse.
class BrowserTouch {
public:
    explicit BrowserTouch(GlfwInput& input);
    ~BrowserTouch();
    BrowserTouch(const BrowserTouch&) = delete;
    BrowserTouch& operator=(const BrowserTouch&) = delete;

    enum class Phase { down, move, up, cancel };
    // One finger's change, at its place in CSS pixels from the canvas's top left.
    void change(Phase phase, long finger, double x, double y);

private:
    GlfwInput& input_;
    std::map<long, int> pointers_; // browser touch identifier → pointer
};

} // namespace window
