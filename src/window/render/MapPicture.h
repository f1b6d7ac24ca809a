#pragma once
#include "window/gl/Buffers.h"
#include "window/render/DrawList.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace window {

// The minimap's cached top view of the still meshes (see DrawList), taken once over the whole
// area they cover and remade only when the still set changes; the map then draws this picture
// and, over it, only what moves.
class MapPicture {
public:
    static constexpr int kSize = 2048; // texels a side: about half a metre over a 1 km city

    // How the picture is taken: straight down over the still meshes' square on the ground.
    struct Framing {
        glm::mat4 view{1.0f}, projection{1.0f};
        glm::vec3 eye{0.0f};
        glm::mat4 pictureToWorld{1.0f}; // the picture's -1..1 square onto the ground (y = 0)
    };
    // Nothing still: nothing to take.
    static std::optional<Framing> frame(const std::vector<const InstanceBatch*>& batches);

    bool current(std::uint64_t stillVersion) const { return taken_ && version_ == stillVersion; }
    // Binds the target for drawing the picture of `stillVersion` with `framing`.
    void begin(std::uint64_t stillVersion, const Framing& framing);
    void clear() { taken_ = false; }

    bool taken() const { return taken_; }
    const Framing& framing() const { return framing_; }
    GLuint texture() const { return target_.texture(); }

private:
    gl::RenderTarget target_;
    Framing framing_;
    std::uint64_t version_ = 0;
    bool taken_ = false;
};

} // namespace window
