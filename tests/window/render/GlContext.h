#pragma once
// epoxy first: it must come before any other GL header.
#include <epoxy/gl.h>

#include <GLFW/glfw3.h>

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rendertest {

// A hidden GLFW window with a current GL 3.3 core context, for drawing tests under a display.
class GlContext {
public:
    GlContext(int width, int height) : width_(width), height_(height) {
        if (!glfwInit())
            return;
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        window_ = glfwCreateWindow(width, height, "render test", nullptr, nullptr);
        if (window_)
            glfwMakeContextCurrent(window_);
    }
    ~GlContext() {
        if (window_)
            glfwDestroyWindow(window_);
        glfwTerminate();
    }
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    explicit operator bool() const { return window_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // RGBA of the default framebuffer; `y` counts from the top like the reference layout.
    glm::ivec4 pixel(int x, int y) const {
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    std::vector<unsigned char> frame() const {
        std::vector<unsigned char> all(static_cast<std::size_t>(width_ * height_ * 4));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
        return all;
    }

private:
    int width_, height_;
    GLFWwindow* window_ = nullptr;
};

inline bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// A suite of drawing tests sharing one hidden window of W x H pixels, `context`: opening and
// closing one per test is slow and flaky.
template <int W, int H> class SharedContext : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (hasDisplay())
            context = new GlContext(W, H);
    }
    static void TearDownTestSuite() {
        delete context;
        context = nullptr;
    }
    static inline GlContext* context = nullptr;
};

} // namespace rendertest

// Skips a drawing test where there is no display to open a context on.
#define RENDERTEST_NEED_DISPLAY()                                                                  \
    do {                                                                                           \
        if (!rendertest::hasDisplay())                                                             \
            GTEST_SKIP() << "no DISPLAY: drawing tests run under Xvfb";                            \
    } while (false)
