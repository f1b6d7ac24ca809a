#pragma once
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "window/UiLayout.h"
#include "window/render/DrawList.h"
#include "window/render/Frustum.h"
#include "window/render/MapMarkers.h"
#include "window/render/MapPicture.h"
#include "window/render/ParticleField.h"
#include "window/render/TrailHistory.h"

#include <array>
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {
class Camera;
class Engine;
} // namespace engine

namespace window {

namespace gl {
class Buffer;
class Program;
class RenderTarget;
class VertexArray;
} // namespace gl

// Draws the 3D view of both scenes: sky, ground, meshes (instanced by shape and material) with
// their shadows, trails and particles, in the light of the scene's Lighting, the main camera's
// post step, then the cameras that have a rectangle of their own, placed by their anchors (the
// minimap: a cached picture of the still meshes with what moves drawn over it, then its markers).
// Needs a current GL 3.3 core (or ES 3.0) context.
class SceneRenderer {
public:
    SceneRenderer(); // compiles shaders, builds shape meshes; throws std::runtime_error on failure
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears and draws into the default framebuffer of layout.framebuffer size. Leaves depth
    // test off, blending on (src alpha, one minus src alpha), viewport = whole framebuffer.
    void draw(const engine::Engine& engine, const UiLayout& layout);

    struct Stats {
        int drawCalls = 0;
        int meshes = 0;
        int instances = 0; // meshes and shadows drawn after culling, all views
    };
    Stats stats() const { return stats_; } // of the last draw
    // Whether the top-down picture of the still meshes is held: taken for the first map inset.
    bool holdsMapPicture() const { return mapPicture_.taken(); }

private:
    struct ShapeBuffers;
    struct View {
        glm::mat4 view{1.0f}, projection{1.0f};
        glm::vec3 eye{0.0f};
        bool orthographic = false;
        float far = 1000.0f;
        float groundReach = 2000.0f; // the ground's side
        // Pixels a unit at distance 1 covers; 0 for views that draw everything whatever its size.
        float pixelsPerUnit = 0.0f;
    };
    // Which meshes a view takes: the map draws the still ones once into its picture.
    enum class Meshes { All, Moving, Still };

    // A run of the instance buffer.
    struct Range {
        std::size_t first = 0, count = 0;
    };
    // One drawn mesh as the instance buffer holds it: where it is and how its material looks.
    // Materials travel with their meshes, so every mesh of one shape and pattern is one call
    // whatever its colour: on a software driver each call costs as much as many meshes.
    struct Instance {
        InstanceRows place;
        glm::vec4 color;
        glm::vec4 patternColor;
        glm::vec4 pattern; // x: the pattern's repeats per world unit
    };
    // Which cut of a shape a call draws: lit finely or coarsely, or welded for shadows.
    enum class Cut { Fine, Coarse, Shadow };
    // The meshes of one shape and cut drawn with one pattern's program, nearest first.
    struct Group {
        engine::MeshRenderer::Shape shape;
        engine::Material::Pattern pattern;
        Cut cut;
        Range range;
        float nearest = 0.0f; // its nearest mesh's distance
    };
    // A mesh that may show, met while sorting a view's instances into groups.
    struct Candidate {
        float distance;
        const InstanceBatch* batch;
        std::uint32_t index;
    };
    static constexpr std::size_t kGroupCount =
        engine::MeshRenderer::kShapeCount * engine::Material::kPatternCount * 2;

    static View viewOf(const engine::Camera& camera, glm::ivec2 size);
    // An instance in the material's look, placed nowhere yet; nullptr: the default grey.
    static Instance lookOf(const engine::Material* material);
    void uploadParticles();
    void uploadInstances(const View& view, Meshes which);
    void drawView(const View& view, bool withSky, bool withGround = true);
    void takeMapPicture();
    void drawMapPicture(const View& view);
    // Goals, targets, then the tracked target's arrow over the map `inset` draws.
    void drawMapMarkers(const engine::Engine& engine, const engine::Camera& inset, const View& view,
                        glm::ivec2 pixels);
    float fogDistance(const View& view) const;
    void drawInstances(engine::MeshRenderer::Shape shape, Cut cut, Range range);
    void drawSky(const View& view);
    void drawMeshes(const View& view, bool withGround);
    void drawShadows(const View& view);
    void drawTrails(const View& view);
    void drawParticles(const View& view);
    void drawAberration(float intensity);
    void setLighting(gl::Program& program, const View& view);

    // One lit program a material pattern.
    std::array<std::unique_ptr<gl::Program>, engine::Material::kPatternCount> meshes_;
    std::unique_ptr<gl::Program> shadow_, sky_, aberration_, particle_, ribbon_, picture_;
    std::array<std::unique_ptr<ShapeBuffers>, engine::MeshRenderer::kShapeCount> shapes_;
    std::unique_ptr<gl::Buffer> instances_, particleQuad_, particleData_, ribbonData_;
    std::unique_ptr<gl::VertexArray> emptyVao_, particleVao_, ribbonVao_;
    std::unique_ptr<gl::RenderTarget> offscreen_;
    GLuint noiseTexture_ = 0;

    DrawList list_;
    ParticleField particles_;
    TrailHistory trails_;
    MapPicture mapPicture_;
    MapMarkers markers_;
    const engine::Lighting defaultLighting_; // today's light, for scenes without a Lighting
    const engine::Lighting* lighting_ = &defaultLighting_; // this pass's
    // One view's instances: its groups' meshes, the ground, then the shadows of each shape.
    std::vector<Instance> instanceData_;
    std::vector<Group> groups_; // drawn in this order, nearest first
    std::array<Range, engine::MeshRenderer::kShapeCount> shadows_;
    std::array<std::vector<Candidate>, kGroupCount> candidates_; // by group, reused
    Range ground_;
    std::vector<float> particleVertices_, ribbonVertices_;
    double lastTime_ = -1.0;
    Stats stats_;
};

} // namespace window
