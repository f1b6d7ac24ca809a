/*
 * Reads the framebuffer back into memory, turns it over row by row and hands it to stb_image_write
 * as an opaque PNG.
 */
#include "window/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <vector>

namespace window {

bool writeScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0)
        return false;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
    // Alignment 1 packs rows without padding, matching `row`; GL keeps the setting after this
    // function returns.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom up; a PNG's top down. The window has no use for alpha.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        // With a height of 3, output row 0 takes source row 2 and output row 2 takes source row 0.
        const unsigned char* from = pixels.data() + row * static_cast<std::size_t>(height - 1 - y);
        unsigned char* to = flipped.data() + row * static_cast<std::size_t>(y);
        for (std::size_t x = 0; x < row; x += 4) {
            to[x] = from[x];
            to[x + 1] = from[x + 1];
            to[x + 2] = from[x + 2];
            to[x + 3] = 255;
        }
    }
    return stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) !=
           0;
}

} // namespace window
