#pragma once
// epoxy first: it must come before any other GL header.
#include <epoxy/gl.h>

#include "window/Screenshot.h"

#include <cstdlib>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rendertest {

// A colour target of one size in the current GL context, bound, viewed whole and cleared to
// black while it lives; what is drawn is read back once and then looked at pixel by pixel.
class Offscreen {
public:
    Offscreen(int width, int height) : width_(width), height_(height) {
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ~Offscreen() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &colour_);
    }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool complete() const {
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // Takes what is drawn so far; pixel() reads from it.
    void readBack() {
        pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    }
    // RGBA, with the origin at the top left as the reference layout has it.
    glm::ivec4 pixel(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
        return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
    }
    // Written when IRONSHIFT_UI_SNAPSHOTS names a folder, to look at by eye.
    void snapshot(const std::string& name) const {
        if (const char* folder = std::getenv("IRONSHIFT_UI_SNAPSHOTS")) {
            EXPECT_TRUE(window::writeScreenshot(std::string(folder) + "/" + name + ".png", width_,
                                                height_));
        }
    }
    glm::ivec2 size() const { return {width_, height_}; }

private:
    int width_, height_;
    GLuint framebuffer_ = 0, colour_ = 0;
    std::vector<unsigned char> pixels_;
};

} // namespace rendertest
