/*
 * Draws a frame: the main camera's view, then the insets such as the map, and leaves the GL state
 * the UI passes expect. Each frame draw() gathers the scene into `list_`, advances particles and
 * trails, and retakes the map's picture if the still set changed. Every view then goes through the
 * same two steps: uploadInstances culls, groups and packs what may show into one shared buffer,
 * and the draw methods read the ranges it left behind. Both steps read `lighting_`, which must
 * point at the lighting meant for that view before they run.
 */
#include "window/render/SceneRenderer.h"

#include "engine/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "platform/minimap/Minimap.h"
#include "platform/postfx/PostProcessStack.h"
#include "window/gl/Buffers.h"
#include "window/gl/Program.h"
#include "window/render/NoiseTile.h"
#include "window/render/SceneShaders.h"
#include "window/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <string>

namespace window {
namespace {

using Shape = engine::MeshRenderer::Shape;
using Pattern = engine::Material::Pattern;

const glm::vec4 kDefaultColor(0.7f, 0.7f, 0.7f, 1.0f);
const glm::vec4 kGroundColor(0.36f, 0.37f, 0.35f, 1.0f);
const glm::vec4 kGroundPattern(0.29f, 0.30f, 0.28f, 1.0f);
constexpr float kGroundPatternScale = 0.25f;
constexpr float kShadowHeight = 0.06f; // above the ground and the roads laid on it
constexpr float kShadowStrength = 0.38f;
// Shadows fade out towards a reach from the eye and are not drawn past it: a mesh's reach grows
// with its size (its bounding radius times this), from the least to the most.
constexpr float kShadowReachPerSize = 12.0f;
constexpr float kShadowReachLeast = 30.0f;
constexpr float kShadowReach = 100.0f;
// Meshes whose radius looks smaller than this many pixels shrink away, and are gone below the
// least: a lamp across the city is not worth its vertices.
constexpr float kWholeFromPixels = 4.0f;
constexpr float kGoneBelowPixels = 2.0f;
// Meshes submitted between hand-overs to the driver (see handOver).
constexpr std::size_t kHandOverInstances = 300;
// The fog's curve, 1 - e^(-k d / distance), stretched to reach 1 at the distance.
constexpr float kFogSteepness = 2.2f;
const glm::vec3 kWindowLight(1.0f, 0.84f, 0.55f);
// Clears both the map's inset and its cached picture, so the ground past the picture's edge
// matches what the picture shows where it is empty.
const glm::vec4 kMapBackground(0.16f, 0.18f, 0.2f, 1.0f);

glm::vec3 rgb(const glm::vec4& colour) {
    return glm::vec3(colour);
}

// Lets the driver start on what is submitted so far: a software rasteriser's threads then draw
// it while this thread goes on submitting, instead of all of it waiting for the frame's end.
void handOver() {
    glFlush();
}

// The direction must not be zero: normalising it would give NaN, which would spread into the
// shading and the shadow bounds.
glm::vec3 sunOf(const engine::Lighting& lighting) {
    return glm::normalize(lighting.sunDirection);
}

// A radius of 1 gives 12 and is raised to 30, a radius of 5 gives 60, and a radius of 10 gives 120
// and is held at 100. The shadow program gets the same three constants in drawShadows, so change
// them together.
float shadowReachOf(float radius) {
    return std::clamp(radius * kShadowReachPerSize, kShadowReachLeast, kShadowReach);
}

// Round meshes whose curve looks smaller than this many pixels take their coarse cut.
constexpr float kCoarseBelowPixels = 16.0f;

// Only these shapes switch to the coarse cut when they look small. The others are drawn fine at
// any distance, and use their coarse mesh just as the source of their shadow.
bool isRound(Shape shape) {
    return shape == Shape::Sphere || shape == Shape::Capsule || shape == Shape::Cylinder;
}

// The radius of a round mesh's widest section, in world units: its curve.
float roundRadius(Shape shape, const glm::mat4& toWorld) {
    // The length of a matrix column is the mesh's scale along that local axis, whatever its
    // rotation.
    const float x = glm::length(glm::vec3(toWorld[0])), z = glm::length(glm::vec3(toWorld[2]));
    if (shape == Shape::Sphere)
        return 0.5f * std::max({x, z, glm::length(glm::vec3(toWorld[1]))});
    // At a scale of 2 across, a cylinder's radius is 1 and a capsule's 0.5. The height is left
    // out, as it does not widen the curve.
    return (shape == Shape::Capsule ? 0.25f : 0.5f) * std::max(x, z);
}

} // namespace

// One shape's meshes, built once and shared by every view. Their vertex arrays start with the
// per-vertex attributes alone; drawInstances adds the per-instance ones, pointing into the shared
// instance buffer, before each draw.
struct SceneRenderer::ShapeBuffers {
    struct Mesh {
        gl::VertexArray vao;
        gl::Buffer vertices{GL_ARRAY_BUFFER};
        gl::Buffer indices{GL_ELEMENT_ARRAY_BUFFER};
        GLsizei indexCount = 0;
    };
    Mesh fine, coarse;
    Mesh shadow; // the coarse cut, positions only, each corner once: a box shades 8, not 24
    Mesh& of(Cut cut) { return cut == Cut::Fine ? fine : cut == Cut::Coarse ? coarse : shadow; }
};

namespace {

// Shadows, trails and particles: tested against the depth of what is drawn, written over it
// by alpha, and seen from both sides.
void useBlendedState() {
    // The depth writes stay off afterwards, so whoever clears or draws solid meshes next has to
    // turn them on again.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// The shape's corners without their normals, shared by the faces that meet there.
ShapeMesh weldedPositions(const ShapeMesh& shape) {
    ShapeMesh welded;
    std::vector<std::uint32_t> remap(shape.vertices.size());
    for (std::size_t i = 0; i < shape.vertices.size(); ++i) {
        const glm::vec3 p = shape.vertices[i].position;
        // An exact comparison: corners merge only if their positions are equal to the last bit.
        // The search is linear for each vertex, which suits small shapes built once at the start.
        const auto same = std::find_if(welded.vertices.begin(), welded.vertices.end(),
                                       [&](const ShapeVertex& v) { return v.position == p; });
        // When nothing matches, `same` is the end, so the index equals the current size: the very
        // slot the push below fills. With two corners welded so far, a new one gets index 2.
        remap[i] = static_cast<std::uint32_t>(same - welded.vertices.begin());
        if (same == welded.vertices.end())
            welded.vertices.push_back({p, glm::vec3(0.0f)});
    }
    for (std::uint32_t index : shape.indices)
        welded.indices.push_back(remap[index]);
    return welded;
}

template <class Mesh> void uploadMesh(Mesh& mesh, const ShapeMesh& built) {
    // The vertex array has to be bound first, because GL records the attribute layout and the
    // index buffer in whichever one is bound. Without it the layout would land in the mesh handled
    // before.
    mesh.vao.bind();
    mesh.vertices.upload(built.vertices.data(), built.vertices.size() * sizeof(ShapeVertex),
                         GL_STATIC_DRAW);
    gl::VertexArray::attribute(0, 3, sizeof(ShapeVertex), offsetof(ShapeVertex, position));
    gl::VertexArray::attribute(1, 3, sizeof(ShapeVertex), offsetof(ShapeVertex, normal));
    mesh.indices.upload(built.indices.data(), built.indices.size() * sizeof(std::uint32_t),
                        GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(built.indices.size());
}

} // namespace

// Needs a current GL context. Everything made here lasts as long as the renderer; later only the
// contents of the instance, particle and ribbon buffers and of the render targets change.
SceneRenderer::SceneRenderer() {
    const std::string lighting = shaders::kLighting;
    // A program's place in the array is the pattern's number: program 2 is compiled with PATTERN
    // defined as 2, and drawMeshes picks it by casting the Pattern to an index. Reordering the
    // enum therefore changes which shader branch a material gets.
    for (std::size_t p = 0; p < meshes_.size(); ++p)
        meshes_[p] = std::make_unique<gl::Program>(lighting + shaders::kMeshVertex,
                                                   "#define PATTERN " + std::to_string(p) + "\n" +
                                                       lighting + shaders::kMeshFragment);
    shadow_ = std::make_unique<gl::Program>(shaders::kShadowVertex, shaders::kShadowFragment);
    sky_ = std::make_unique<gl::Program>(shaders::kSkyVertex, shaders::kSkyFragment);
    aberration_ =
        std::make_unique<gl::Program>(shaders::kScreenVertex, shaders::kAberrationFragment);
    particle_ = std::make_unique<gl::Program>(shaders::kParticleVertex, shaders::kParticleFragment);
    ribbon_ = std::make_unique<gl::Program>(shaders::kRibbonVertex, shaders::kRibbonFragment);
    picture_ = std::make_unique<gl::Program>(shaders::kPictureVertex, shaders::kPictureFragment);

    instances_ = std::make_unique<gl::Buffer>(GL_ARRAY_BUFFER);
    for (int s = 0; s < engine::MeshRenderer::kShapeCount; ++s) {
        const ShapeMesh coarse = buildShape(static_cast<Shape>(s), ShapeDetail::Coarse);
        auto buffers = std::make_unique<ShapeBuffers>();
        uploadMesh(buffers->fine, buildShape(static_cast<Shape>(s), ShapeDetail::Fine));
        uploadMesh(buffers->coarse, coarse);
        uploadMesh(buffers->shadow, weldedPositions(coarse));
        shapes_[static_cast<std::size_t>(s)] = std::move(buffers);
    }

    // For draws that read no vertex attributes (sky, aberration and map picture): core GL still
    // wants a vertex array bound.
    emptyVao_ = std::make_unique<gl::VertexArray>();

    particleVao_ = std::make_unique<gl::VertexArray>();
    particleQuad_ = std::make_unique<gl::Buffer>(GL_ARRAY_BUFFER);
    particleData_ = std::make_unique<gl::Buffer>(GL_ARRAY_BUFFER);
    particleVao_->bind();
    // A unit square about its centre, in triangle strip order, so multiplying by a size gives a
    // sprite that wide.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    particleQuad_->upload(corners, sizeof(corners), GL_STATIC_DRAW);
    gl::VertexArray::attribute(0, 2, 2 * sizeof(float), 0);
    // The layout refers to the buffer bound when it is set, so each buffer goes in just before its
    // own attributes. The empty upload makes that link now; later uploads refill the same buffer
    // and the layout still holds.
    particleData_->upload(nullptr, 0);
    // One sprite is 8 floats, advancing once per instance: centre and size, then colour.
    // uploadParticles must write them in this order.
    gl::VertexArray::attribute(1, 4, 8 * sizeof(float), 0, true);
    gl::VertexArray::attribute(2, 4, 8 * sizeof(float), 4 * sizeof(float), true);

    ribbonVao_ = std::make_unique<gl::VertexArray>();
    ribbonData_ = std::make_unique<gl::Buffer>(GL_ARRAY_BUFFER);
    ribbonVao_->bind();
    ribbonData_->upload(nullptr, 0);
    // Position then colour, 7 floats a vertex. Trails and the map's markers both use this buffer,
    // so both must keep to that layout.
    gl::VertexArray::attribute(0, 3, 7 * sizeof(float), 0);
    gl::VertexArray::attribute(1, 4, 7 * sizeof(float), 3 * sizeof(float));
    glBindVertexArray(0);

    // 1024 texels over a period of 8 units make 128 texels a unit, so a cell of the finer octave,
    // 17 to a unit, still gets about 7 texels.
    const NoiseTile tile = NoiseTile::bake(1024);
    glGenTextures(1, &noiseTexture_);
    glBindTexture(GL_TEXTURE_2D, noiseTexture_);
    // Texels are single bytes with no padding between rows, whereas GL by default expects rows to
    // start at multiples of four bytes. The default is put back after the upload so other uploads
    // are not affected.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, tile.size, tile.size, 0, GL_RED, GL_UNSIGNED_BYTE,
                 tile.texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);

    offscreen_ = std::make_unique<gl::RenderTarget>();
    // GL keeps an error until it is read, so one check at the end covers the calls above.
    if (glGetError() != GL_NO_ERROR)
        throw std::runtime_error("the scene renderer's GL objects could not be made");
}

// Defined here because deleting the shapes needs the full ShapeBuffers type, which only this file
// has. The context must still be current, as the noise texture is a bare GL name freed by hand.
SceneRenderer::~SceneRenderer() {
    glDeleteTextures(1, &noiseTexture_);
}

// Both sides of `size` must be above zero, since the aspect ratio divides by the height. draw()
// ensures it by raising the framebuffer to at least 1 by 1 and skipping empty insets.
SceneRenderer::View SceneRenderer::viewOf(const engine::Camera& camera, glm::ivec2 size) {
    View v;
    v.view = camera.view();
    v.projection = camera.projection(static_cast<float>(size.x) / static_cast<float>(size.y));
    v.eye = camera.transform().position();
    v.orthographic = camera.orthographic;
    v.far = camera.farClip;
    v.groundReach = std::max(v.far, 100.0f) * 2.0f;
    // How many pixels one unit covers at distance 1: a 60 degree view 1080 pixels high gives 540 /
    // tan(30°), about 935, so a radius r at distance d looks r * 935 / d pixels big. An
    // orthographic view gets no value here, since size there does not depend on distance.
    if (!v.orthographic)
        v.pixelsPerUnit =
            0.5f * static_cast<float>(size.y) / std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    return v;
}

// Everything about an instance but its place, which uploadInstances fills in for each mesh. A mesh
// without a material gets plain grey.
SceneRenderer::Instance SceneRenderer::lookOf(const engine::Material* material) {
    if (!material)
        return {{}, kDefaultColor, glm::vec4(0.0f), glm::vec4(1.0f, 0.0f, 0.0f, 0.0f)};
    return {{},
            material->color,
            material->drawnPatternColor(),
            glm::vec4(material->patternScale, 0.0f, 0.0f, 0.0f)};
}

// A fog distance of zero or less means the camera's far plane. A longer one is cut to it (300 with
// a far plane at 200 gives 200), so meshes are wholly in fog before the far plane cuts them off.
float SceneRenderer::fogDistance(const View& view) const {
    return lighting_->fogDistance > 0.0f ? std::min(lighting_->fogDistance, view.far) : view.far;
}

void SceneRenderer::draw(const engine::Engine& engine, const UiLayout& layout) {
    stats_ = {};
    // Game time, so a paused game's particles and trails hold still.
    const double now = engine.activeScene().engine().time().time;
    // The first frame has no earlier time and advances nothing. Time running backwards also counts
    // as 0, and a long stall as a quarter of a second at most, so particles do not leap: from 10.0
    // to 12.0 gives 0.25.
    const float seconds =
        lastTime_ < 0.0 ? 0.0f : static_cast<float>(std::clamp(now - lastTime_, 0.0, 0.25));
    lastTime_ = now;
    list_.collect(engine);
    particles_.update(list_.particles(), seconds);
    trails_.update(list_.trails(), now);
    stats_.meshes = static_cast<int>(list_.meshCount());
    uploadParticles();

    const std::vector<const engine::Camera*> insets = engine::Camera::insetsOf(list_.cameras());
    // Only a map (a top view) reads the picture: a perspective inset has no use for it.
    const bool anyMap = std::any_of(insets.begin(), insets.end(),
                                    [](const engine::Camera* c) { return c->orthographic; });
    // Done before the main view because it binds another framebuffer and changes the viewport. The
    // default lighting is set first, matching what the insets use later, so the picture and the
    // moving meshes over it are lit alike.
    if (anyMap && !mapPicture_.current(list_.stillVersion())) {
        lighting_ = &defaultLighting_;
        takeMapPicture();
    }
    lighting_ = list_.lighting() ? list_.lighting() : &defaultLighting_;

    // A window of no size still counts as one pixel, which keeps the aspect ratio finite.
    const glm::ivec2 fb = glm::max(layout.framebuffer, glm::ivec2(1));
    const engine::Camera* main = engine::Camera::mainOf(list_.cameras());
    const auto* stack = main ? main->getComponent<PostProcessStack>() : nullptr;
    const bool aberration = stack && stack->isActiveAndEnabled() && stack->chromaticAberration;

    if (aberration)
        offscreen_->bind(fb);
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, fb.x, fb.y);
    // A scissor left on from earlier drawing would confine the clear below to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    // The sky is drawn only in perspective, so with an orthographic main camera this colour is the
    // background.
    const glm::vec3 horizon = rgb(lighting_->horizonColor);
    glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);
    glClearStencil(0);
    // glClear obeys the depth mask, and the blended passes leave it off; without this the old
    // depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    if (main) {
        const View view = viewOf(*main, fb);
        uploadInstances(view, Meshes::All);
        drawView(view, !view.orthographic);
        handOver();
    }
    if (aberration) {
        // Comes before the insets, so they are drawn over the finished image and the effect does
        // not touch them.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, fb.x, fb.y);
        drawAberration(stack->chromaticIntensity);
    }

    // The map is a chart, not a view: it reads the same by day and by night.
    lighting_ = &defaultLighting_;
    for (const engine::Camera* inset : insets) {
        const glm::vec4 screen = layout.toScreen(inset->placedRect(layout.placement));
        const int x = static_cast<int>(std::lround(screen.x));
        const int w = static_cast<int>(std::lround(screen.z));
        const int h = static_cast<int>(std::lround(screen.w));
        // With a framebuffer 1080 high, an inset 200 high whose top is 20 below the window's top
        // starts at 1080 - 20 - 200 = 860.
        const int y = fb.y - static_cast<int>(std::lround(screen.y)) - h; // GL counts from below
        if (w <= 0 || h <= 0)
            continue;
        const View view = viewOf(*inset, {w, h});
        // The cached picture already holds the still meshes and the ground, so a map with one
        // uploads only what moves and leaves the ground out. If nothing is still there is no
        // picture, and the map draws everything itself.
        const bool pictured = mapPicture_.taken() && view.orthographic;
        uploadInstances(view, pictured ? Meshes::Moving : Meshes::All);
        glViewport(x, y, w, h);
        // The viewport does not limit glClear; the scissor does, and it keeps the inset's clear
        // from wiping the main view.
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        glClearColor(kMapBackground.r, kMapBackground.g, kMapBackground.b, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (pictured)
            drawMapPicture(view);
        drawView(view, false, !pictured);
        if (view.orthographic)
            drawMapMarkers(engine, *inset, view, {w, h});
        glDisable(GL_SCISSOR_TEST);
    }

    // The state the UI passes draw in.
    glBindVertexArray(0);
    glUseProgram(0);
    glViewport(0, 0, fb.x, fb.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Expects `lighting_` to be set already. It leaves the window's framebuffer bound but the viewport
// at the picture's size, so the caller sets its own.
void SceneRenderer::takeMapPicture() {
    const std::optional<MapPicture::Framing> framing = MapPicture::frame(list_.batches());
    if (!framing) {
        // Forgets the picture of an earlier still set; otherwise the map would go on showing
        // meshes that are gone.
        mapPicture_.clear();
        return;
    }
    mapPicture_.begin(list_.stillVersion(), *framing);
    glViewport(0, 0, MapPicture::kSize, MapPicture::kSize);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kMapBackground.r, kMapBackground.g, kMapBackground.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    View view;
    view.view = framing->view;
    view.projection = framing->projection;
    view.eye = framing->eye;
    view.orthographic = true;
    view.far = framing->eye.y;
    // The first column runs from the picture's middle to its edge, so its length is half the side:
    // 151 gives a reach of 604, well past the picture.
    view.groundReach = 4.0f * glm::length(glm::vec3(framing->pictureToWorld[0]));
    uploadInstances(view, Meshes::Still);
    // Calls drawMeshes rather than drawView: trails and particles change from frame to frame and
    // must not be baked in.
    drawMeshes(view, true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::drawMapPicture(const View& view) {
    // With the depth test off GL writes no depth either, so the picture lies behind every moving
    // mesh drawn after it, whatever their heights.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    picture_->use();
    picture_->set("uViewProjection", view.projection * view.view);
    picture_->set("uPictureToWorld", mapPicture_.framing().pictureToWorld);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mapPicture_.texture());
    picture_->set("uPicture", 0);
    emptyVao_->bind();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats_.drawCalls;
}

void SceneRenderer::drawMapMarkers(const engine::Engine& engine, const engine::Camera& inset,
                                   const View& view, glm::ivec2 pixels) {
    // Nothing hides by depth here, so the order of adding decides what lies on top: goals, then
    // enemies, then the tracked targets.
    markers_.begin(view.projection * view.view, pixels);
    for (const glm::vec3& goal : list_.goalPoints())
        markers_.goal(goal);
    for (const engine::GameObject* enemy : engine.findWithTag("Enemy"))
        markers_.target(enemy->transform().position());
    // The tracked target over everything else, an arrow a tenth of the map across.
    for (const Minimap* map : list_.minimaps())
        if (const engine::GameObject* target = map->target.get();
            target && map->isActiveAndEnabled() && map->mapCamera.get() == &inset.gameObject()) {
            glm::vec3 heading = target->transform().forward();
            heading.y = 0.0f;
            // A target facing straight up or down has no heading on the ground, and normalising a
            // zero vector would give NaN, so it points along +z.
            heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : glm::vec3(0, 0, 1);
            markers_.arrow(target->transform().position(), heading, 0.1f * inset.orthographicSize,
                           map->markerColor);
        }
    const std::vector<float>& vertices = markers_.vertices();
    if (vertices.empty())
        return;
    useBlendedState();
    // useBlendedState has just turned the test on; markers have to show even over tall meshes.
    glDisable(GL_DEPTH_TEST);
    ribbon_->use();
    ribbon_->set("uViewProjection", glm::mat4(1.0f)); // built in the map's clip space
    ribbonVao_->bind();
    ribbonData_->upload(vertices.data(), vertices.size() * sizeof(float));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 7));
    ++stats_.drawCalls;
}

// Fills one buffer in a fixed order: mesh groups, the ground, then shadows shape by shape, and
// notes where each part starts in `groups_`, `ground_` and `shadows_`. These describe the last
// view uploaded, so a view must be drawn before the next one is uploaded.
void SceneRenderer::uploadInstances(const View& view, Meshes which) {
    instanceData_.clear();
    groups_.clear();
    for (auto& candidates : candidates_)
        candidates.clear();
    // Only what may show reaches the driver: on a software rasteriser every vertex costs. What
    // the fog hides wholly, and what looks smaller than a couple of pixels, is left out too.
    const Frustum frustum(view.projection * view.view);
    // Zero switches off both the fog test and the size test below, as a top view has no fog and
    // does not shrink with distance.
    const float hidden = view.orthographic ? 0.0f : fogDistance(view);
    // A ratio of radius to distance: at 935 pixels a unit it is 2 / 935, about 0.0021, so at 500
    // units a radius below roughly 1.07 is left out.
    const float tiny = view.pixelsPerUnit > 0.0f ? kGoneBelowPixels / view.pixelsPerUnit : 0.0f;
    const auto& batches = list_.batches();
    // A top view draws round meshes coarsely: from above they are a few texels across.
    const float coarseBelow =
        view.pixelsPerUnit > 0.0f ? kCoarseBelowPixels / view.pixelsPerUnit : 1e30f;
    // Candidates by shape, then pattern, then cut (fine or coarse).
    auto groupOf = [](Shape shape, Pattern pattern, bool coarse) {
        // Packs three choices into one index, undone below by / 2 and % 2. If there were 4
        // patterns, shape 2 with pattern 1 and the coarse cut would be (2 * 4 + 1) * 2 + 1 = 19;
        // going back, 19 % 2 = 1 is coarse, 9 / 4 = 2 the shape and 9 % 4 = 1 the pattern.
        return (static_cast<std::size_t>(shape) * engine::Material::kPatternCount +
                static_cast<std::size_t>(pattern)) *
                   2 +
               (coarse ? 1 : 0);
    };
    for (const InstanceBatch* batch : batches) {
        const auto pattern = batch->material ? batch->material->pattern : Pattern::Solid;
        const bool round = isRound(batch->shape);
        auto& fine = candidates_[groupOf(batch->shape, pattern, false)];
        auto& coarseCut = candidates_[groupOf(batch->shape, pattern, true)];
        for (std::size_t i = 0; i < batch->bounds.size(); ++i) {
            if (which != Meshes::All && (batch->still[i] != 0) != (which == Meshes::Still))
                continue;
            const Sphere& b = batch->bounds[i];
            if (!frustum.mayShow(b))
                continue;
            const float distance = glm::distance(b.centre, view.eye);
            // Measured to the mesh's nearest point, so a large mesh reaching out of the fog stays
            // in even if its centre is hidden.
            if (hidden > 0.0f && (distance - b.radius > hidden || b.radius < tiny * distance))
                continue;
            // At 935 pixels a unit and 100 units away, a round mesh with a radius under about 1.7
            // goes coarse. The floor on the distance keeps the limit above zero when the eye is at
            // the mesh's centre.
            const bool small = round && roundRadius(batch->shape, batch->transforms[i]) <
                                            coarseBelow * std::max(distance, 1e-3f);
            (small ? coarseCut : fine).push_back({distance, batch, static_cast<std::uint32_t>(i)});
        }
    }
    for (std::size_t g = 0; g < candidates_.size(); ++g) {
        auto& candidates = candidates_[g];
        if (candidates.empty())
            continue;
        // Nearest first, so what they hide fails the depth test before it is shaded.
        if (!view.orthographic)
            std::sort(
                candidates.begin(), candidates.end(),
                [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
        const std::size_t shapeAndPattern = g / 2;
        // The range starts at the buffer's present end, so it must be noted before the instances
        // are appended. The front candidate is the nearest only after the sort above; a top view
        // skips that and does not use the value.
        groups_.push_back({static_cast<Shape>(shapeAndPattern / engine::Material::kPatternCount),
                           static_cast<Pattern>(shapeAndPattern % engine::Material::kPatternCount),
                           g % 2 != 0 ? Cut::Coarse : Cut::Fine,
                           {instanceData_.size(), candidates.size()},
                           candidates.front().distance});
        // Neighbours from the same batch share a look, so it is worked out again only when the
        // batch changes; sorting by distance may mix batches.
        const InstanceBatch* looked = nullptr;
        Instance look{};
        for (const Candidate& c : candidates) {
            if (c.batch != looked) {
                look = lookOf(c.batch->material);
                looked = c.batch;
            }
            look.place = c.batch->rows[c.index];
            instanceData_.push_back(look);
        }
    }
    // Only the order of drawing changes. Each group carries its own range, so the instances stay
    // where they are in the buffer.
    if (!view.orthographic)
        std::stable_sort(groups_.begin(), groups_.end(),
                         [](const Group& a, const Group& b) { return a.nearest < b.nearest; });

    // The ground: a plane under the eye, snapped so its pattern stays put.
    const float reach = view.groundReach;
    // Moves in steps of 16 units: an eye at x = 37 puts the centre at 32, and one at -5 puts it at
    // -16.
    const glm::vec3 centre(std::floor(view.eye.x / 16.0f) * 16.0f, 0.0f,
                           std::floor(view.eye.z / 16.0f) * 16.0f);
    ground_ = {instanceData_.size(), 1};
    // Transposed so that indexing yields rows. The three sent are enough, since the fourth row of
    // such a matrix is 0, 0, 0, 1.
    const glm::mat4 plane = glm::transpose(
        glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(reach, 1.0f, reach)));
    instanceData_.push_back({{{plane[0], plane[1], plane[2]}},
                             kGroundColor,
                             kGroundPattern,
                             glm::vec4(kGroundPatternScale, 0.0f, 0.0f, 0.0f)});
    // A mesh out of sight may still throw its shadow into it; planes lie on the ground already.
    const glm::vec3 sun = sunOf(*lighting_);
    for (int shape = 0; shape < engine::MeshRenderer::kShapeCount; ++shape) {
        Range& range = shadows_[static_cast<std::size_t>(shape)];
        // Reset even for shapes skipped below, so no range from an earlier view survives.
        range = {instanceData_.size(), 0};
        if (view.orthographic || static_cast<Shape>(shape) == Shape::Plane)
            continue;
        for (const InstanceBatch* batch : batches) {
            // The batches are walked once per shape so that a shape's shadows end up side by side,
            // which lets one instanced draw cover them.
            if (static_cast<int>(batch->shape) != shape)
                continue;
            for (std::size_t i = 0; i < batch->bounds.size(); ++i)
                if (const Sphere shadow = shadowBoundsOf(batch->bounds[i], sun, kShadowHeight);
                    glm::distance(shadow.centre, view.eye) - shadow.radius <
                        shadowReachOf(batch->bounds[i].radius) &&
                    frustum.mayShow(shadow)) {
                    // The look stays empty: the shadow cut reads only the place.
                    instanceData_.push_back({batch->rows[i], {}, {}, {}});
                    ++range.count;
                }
        }
    }
    // Adds up over the frame's views, shadows included; the one taken off is the ground.
    stats_.instances += static_cast<int>(instanceData_.size() - 1);
    // The same buffer serves each view in turn. GL runs commands in order, so draws already
    // submitted still see the earlier contents.
    instances_->upload(instanceData_.data(), instanceData_.size() * sizeof(Instance));
}

// Runs once a frame, after the particles are updated and before any view is drawn; all views then
// share the result.
void SceneRenderer::uploadParticles() {
    // Sprites do not depend on the view: centre, size, colour.
    particleVertices_.clear();
    for (const auto& [key, entry] : particles_.entries()) {
        const engine::ParticleSystem& system = *entry.drawn;
        for (const Particle& p : entry.emitter.particles()) {
            // The share of its life a particle has spent: age 1 of 4 gives 0.25, so a size going
            // from 2 to 0 stands at 1.5.
            const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
            const float size = glm::mix(system.startSize, system.endSize, t);
            const glm::vec4 colour = glm::mix(system.startColor, system.endColor, t);
            particleVertices_.insert(particleVertices_.end(),
                                     {p.position.x, p.position.y, p.position.z, size, colour.r,
                                      colour.g, colour.b, colour.a});
        }
    }
    particleData_->upload(particleVertices_.data(), particleVertices_.size() * sizeof(float));
}

void SceneRenderer::drawInstances(Shape drawn, Cut cut, Range range) {
    if (range.count == 0)
        return;
    ShapeBuffers::Mesh& shape = shapes_[static_cast<std::size_t>(drawn)]->of(cut);
    shape.vao.bind();
    // Has to follow the vertex array and precede the attributes, which point into the array buffer
    // bound at that moment.
    instances_->bind();
    // The range is chosen by shifting the attributes' start, as the draw call itself counts
    // instances from 0. That is why they are set again for each draw.
    const std::size_t first = range.first * sizeof(Instance);
    for (GLuint row = 0; row < 3; ++row)
        gl::VertexArray::attribute(2 + row, 4, sizeof(Instance),
                                   first + offsetof(Instance, place) + row * sizeof(glm::vec4),
                                   true);
    if (cut != Cut::Shadow) {
        gl::VertexArray::attribute(5, 4, sizeof(Instance), first + offsetof(Instance, color), true);
        gl::VertexArray::attribute(6, 4, sizeof(Instance), first + offsetof(Instance, patternColor),
                                   true);
        gl::VertexArray::attribute(7, 4, sizeof(Instance), first + offsetof(Instance, pattern),
                                   true);
    }
    glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(range.count));
    ++stats_.drawCalls;
}

void SceneRenderer::setLighting(gl::Program& program, const View& view) {
    program.set("uSunDirection", sunOf(*lighting_));
    program.set("uSunColor", rgb(lighting_->sunColor));
    program.set("uSkyAmbient", rgb(lighting_->skyAmbient));
    program.set("uGroundAmbient", rgb(lighting_->groundAmbient));
    program.set("uEye", view.eye);
    program.set("uFogColor", rgb(lighting_->fogColor));
    // At a fog distance of 200 the density is 2.2 / 200 = 0.011, and at least 1 is assumed so it
    // stays finite. The curve alone would reach only 1 - e^-2.2, about 0.89, at that distance; the
    // scale below, about 1.12, lifts it to 1.
    program.set("uFogDensity",
                view.orthographic ? 0.0f : kFogSteepness / std::max(fogDistance(view), 1.0f));
    program.set("uFogScale", 1.0f / (1.0f - std::exp(-kFogSteepness)));
}

// Needs uploadInstances to have run for this same view. The blended passes come after the sky
// because they write no depth: a sky drawn later would paint over them wherever nothing solid lies
// behind.
void SceneRenderer::drawView(const View& view, bool withSky, bool withGround) {
    // Nearest first and the sky last, so hidden pixels fail the depth test before shading.
    drawMeshes(view, withGround);
    handOver();
    if (withSky)
        drawSky(view);
    drawShadows(view);
    drawTrails(view);
    drawParticles(view);
}

void SceneRenderer::drawSky(const View& view) {
    // On the far plane: it fills only what nothing covered.
    glEnable(GL_DEPTH_TEST);
    // The cleared depth is 1, the same as the far plane's, so a strict less-than would reject the
    // whole sky.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_->use();
    sky_->set("uInverseViewProjection", glm::inverse(view.projection * view.view));
    sky_->set("uEye", view.eye);
    sky_->set("uZenith", rgb(lighting_->zenithColor));
    sky_->set("uHorizon", rgb(lighting_->horizonColor));
    sky_->set("uSunDirection", sunOf(*lighting_));
    sky_->set("uSunColor", rgb(lighting_->sunColor));
    emptyVao_->bind();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void SceneRenderer::drawMeshes(const View& view, bool withGround) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // the view mirrors the scene (see Camera::view)
    // The noise stays on unit 1 throughout, leaving unit 0 active for the passes that bind their
    // own texture there.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, noiseTexture_);
    glActiveTexture(GL_TEXTURE0);
    // Ratios of radius to distance, as in uploadInstances: at 935 pixels a unit and 200 units
    // away, shrinking starts below a radius of about 0.86 and ends near 0.43. The lower one
    // matches the cut there, so a mesh does not pop out while still visible.
    const float whole = view.pixelsPerUnit > 0.0f ? kWholeFromPixels / view.pixelsPerUnit : 0.0f;
    const float gone = view.pixelsPerUnit > 0.0f ? kGoneBelowPixels / view.pixelsPerUnit : 0.0f;
    for (const auto& program : meshes_) {
        program->use();
        program->set("uViewProjection", view.projection * view.view);
        program->set("uNoise", 1);
        program->set("uNoisePeriod", static_cast<float>(NoiseTile::kPeriod));
        program->set("uShrink", gone);
        program->set("uFullSize", whole);
        program->set("uWindowLight", kWindowLight);
        program->set("uWindowGlow", lighting_->windowGlow);
        setLighting(*program, view);
    }
    // The loop above leaves the last program in use, so tracking starts from it; a wrong start
    // could skip a needed switch.
    gl::Program* current = meshes_.back().get();
    auto use = [&](Pattern pattern) -> gl::Program& {
        gl::Program* wanted = meshes_[static_cast<std::size_t>(pattern)].get();
        if (wanted != current)
            wanted->use();
        current = wanted;
        return *wanted;
    };

    std::size_t sinceHandOver = 0;
    for (const Group& group : groups_) {
        use(group.pattern);
        drawInstances(group.shape, group.cut, group.range);
        sinceHandOver += group.range.count;
        // Counted in whole groups: groups of 200, 150 and 400 hand over after the second, at 350,
        // and again after the third.
        if (sinceHandOver >= kHandOverInstances) {
            handOver();
            sinceHandOver = 0;
        }
    }
    if (!withGround)
        return;

    // After the meshes, pushed back a little so roads laid flat on it win.
    gl::Program& ground = use(Pattern::Noise);
    // The value stays in the program, which noise-patterned meshes share; the loop at the top sets
    // it anew on the next call.
    ground.set("uFullSize", 0.0f); // always whole, however far its centre
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    drawInstances(Shape::Plane, Cut::Fine, ground_);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::drawShadows(const View& view) {
    if (view.orthographic)
        return; // the map reads better without them
    useBlendedState();
    // Flattened on the ground, the faces towards the sun cover a convex mesh's shadow once and
    // so do the faces away from it: one half is enough, whichever way the eye looks at it.
    glEnable(GL_CULL_FACE);
    // Which side counts as the back depends on the clockwise front face that drawMeshes set, so
    // the meshes must be drawn first.
    glCullFace(GL_BACK);
    // Each ground pixel darkens once however many flattened triangles cover it.
    glEnable(GL_STENCIL_TEST);
    // The first triangle finds 0 and raises it to 1, so later ones on that pixel fail. This relies
    // on the stencil being cleared before each view.
    glStencilFunc(GL_EQUAL, 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulled towards the eye, the opposite of the ground's offset, so shadows do not flicker
    // against the surface they lie on.
    glPolygonOffset(-1.0f, -1.0f);
    shadow_->use();
    shadow_->set("uViewProjection", view.projection * view.view);
    shadow_->set("uSunDirection", sunOf(*lighting_));
    shadow_->set("uShadowHeight", kShadowHeight);
    shadow_->set("uShadowStrength", kShadowStrength);
    shadow_->set("uEye", view.eye);
    shadow_->set("uShadowReach", glm::vec2(kShadowReachLeast, kShadowReach));
    shadow_->set("uReachPerSize", kShadowReachPerSize);
    for (int shape = 0; shape < engine::MeshRenderer::kShapeCount; ++shape)
        drawInstances(static_cast<Shape>(shape), Cut::Shadow,
                      shadows_[static_cast<std::size_t>(shape)]);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
}

// Turns each trail into a flat ribbon turned towards the eye, so the vertices are built anew for
// every view. Trails all go into one list and one draw call.
void SceneRenderer::drawTrails(const View& view) {
    ribbonVertices_.clear();
    const glm::mat4 inverseView = glm::inverse(view.view);
    const glm::vec3 forward = -glm::vec3(inverseView[2]);
    for (const engine::TrailRenderer* trail : list_.trails()) {
        const auto& points = trails_.points(*trail);
        if (points.size() < 2)
            continue;
        const double newest = points.back().time;
        // Keeps the division below finite for a trail time of zero.
        const float span = std::max(trail->trailTime, 1e-3f);
        auto edge = [&](std::size_t i, glm::vec3& left, glm::vec3& right, glm::vec4& colour) {
            // The direction comes from the neighbours on both sides, or from the one there is at
            // an end: of 5 points, point 0 uses 0 and 1, point 2 uses 1 and 3, and point 4 uses 3
            // and 4.
            const std::size_t a = i == 0 ? 0 : i - 1;
            const std::size_t b = std::min(i + 1, points.size() - 1);
            const glm::vec3 along = points[b].position - points[a].position;
            const glm::vec3 toEye = view.orthographic ? -forward : view.eye - points[i].position;
            glm::vec3 side = glm::cross(along, toEye);
            const float length = glm::length(side);
            // Where the points coincide or run straight at the eye there is no sideways direction;
            // the ribbon narrows to nothing there instead of turning into NaN.
            side = length > 1e-6f ? side / length : glm::vec3(0.0f);
            // 0 at the object, 1 where the trail ends.
            const float t =
                std::clamp(static_cast<float>(newest - points[i].time) / span, 0.0f, 1.0f);
            // With a trail time of 2, a point half a second older than the newest has t = 0.25 and
            // is a quarter of the way from start to end width.
            const float width = glm::mix(trail->startWidth, trail->endWidth, t);
            colour = glm::mix(trail->startColor, trail->endColor, t);
            left = points[i].position - side * (width * 0.5f);
            right = points[i].position + side * (width * 0.5f);
        };
        auto push = [&](const glm::vec3& p, const glm::vec4& c) {
            ribbonVertices_.insert(ribbonVertices_.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
        };
        glm::vec3 l0, r0, l1, r1;
        glm::vec4 c0, c1;
        edge(0, l0, r0, c0);
        for (std::size_t i = 1; i < points.size(); ++i) {
            edge(i, l1, r1, c1);
            push(l0, c0), push(r0, c0), push(r1, c1);
            push(l0, c0), push(r1, c1), push(l1, c1);
            // The next segment starts from this one's far edge, so the ribbon has no gaps. A trail
            // of n points gives 6 * (n - 1) vertices.
            l0 = l1, r0 = r1, c0 = c1;
        }
    }
    if (ribbonVertices_.empty())
        return;
    useBlendedState();
    ribbon_->use();
    ribbon_->set("uViewProjection", view.projection * view.view);
    ribbonVao_->bind();
    ribbonData_->upload(ribbonVertices_.data(), ribbonVertices_.size() * sizeof(float));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ribbonVertices_.size() / 7));
    ++stats_.drawCalls;
}

void SceneRenderer::drawParticles(const View& view) {
    if (particleVertices_.empty())
        return;
    useBlendedState();
    // The inverse view's first two columns are the camera's right and up in the world; the sprites
    // are spread along them and so face it in any view.
    const glm::mat4 inverseView = glm::inverse(view.view);
    particle_->use();
    particle_->set("uViewProjection", view.projection * view.view);
    particle_->set("uCameraRight", glm::vec3(inverseView[0]));
    particle_->set("uCameraUp", glm::vec3(inverseView[1]));
    particleVao_->bind();
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4,
                          static_cast<GLsizei>(particleVertices_.size() / 8));
    ++stats_.drawCalls;
}

// Expects this frame's scene in the offscreen target and the window's framebuffer bound. Blending
// is off so the result replaces what is there.
void SceneRenderer::drawAberration(float intensity) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    aberration_->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, offscreen_->texture());
    aberration_->set("uScene", 0);
    aberration_->set("uIntensity", intensity);
    emptyVao_->bind();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

} // namespace window
