#pragma once

// Shader bodies of the 3D view, in the part of GLSL that desktop GL 3.3 core and GL ES 3.0
// share; gl::shaderHeader() supplies the version line.
namespace window::shaders {

// Sun and ambient light for a normal, and distance fog that hides everything at the fog's
// distance (uFogDensity is 0 for views without fog).
inline constexpr const char* kLighting = R"(
uniform vec3 uSunDirection; // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogScale; // stretches the curve so it reaches 1 at the fog's distance

vec3 light(vec3 normal) {
    float sun = max(dot(normal, uSunDirection), 0.0);
    return mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5) + uSunColor * sun;
}

vec3 fogged(vec3 colour, vec3 world) {
    float fog = (1.0 - exp(-uFogDensity * distance(world, uEye))) * uFogScale;
    return mix(colour, uFogColor, clamp(fog, 0.0, 1.0));
}
)";

// Light is worked out per vertex (flat faces have one normal) and fog per pixel (the ground is
// one big quad). Far meshes too small to see shrink to nothing towards their centre before
// they are dropped, so they fade out instead of popping: uShrink is the apparent size (radius
// over distance) below which a mesh vanishes and uFullSize the one from which it is whole.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// The model matrix comes as its first three rows (the last is 0 0 0 1).
layout(location = 2) in vec4 aModelRow0;
layout(location = 3) in vec4 aModelRow1;
layout(location = 4) in vec4 aModelRow2;
// The material's look travels with the mesh.
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aPatternColor;
layout(location = 7) in vec4 aPattern; // x: the pattern's repeats per world unit
uniform mat4 uViewProjection;
uniform float uShrink;
uniform float uFullSize;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLight;
flat out vec4 vColor;
flat out vec4 vPatternColor;
flat out float vPatternScale;
void main() {
    vec4 position = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aModelRow0, position), dot(aModelRow1, position),
                      dot(aModelRow2, position));
    vec3 centre = vec3(aModelRow0.w, aModelRow1.w, aModelRow2.w);
    // Inverse-transpose of a rotation times a scale, without a per-vertex inverse.
    vec3 squared = aModelRow0.xyz * aModelRow0.xyz + aModelRow1.xyz * aModelRow1.xyz +
                   aModelRow2.xyz * aModelRow2.xyz;
    if (uFullSize > 0.0) {
        float size = 0.5 * sqrt(squared.x + squared.y + squared.z) /
                     max(distance(centre, uEye), 1e-3);
        world = centre + (world - centre) * clamp((size - uShrink) / (uFullSize - uShrink),
                                                  0.0, 1.0);
    }
    vec3 n = aNormal / max(squared, vec3(1e-8));
    n = normalize(vec3(dot(aModelRow0.xyz, n), dot(aModelRow1.xyz, n), dot(aModelRow2.xyz, n)));
    vNormal = n;
    vLight = light(n);
    vWorld = world;
    vColor = aColor;
    vPatternColor = aPatternColor;
    vPatternScale = aPattern.x;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Patterns stand in for textures: 0 solid, 1 stripes, 2 checker, 3 panels, 4 noise, 5 windows,
// laid out in world space on the face's own plane so stretched shapes keep their scale. PATTERN
// is defined per program: a software rasteriser pays for every branch a pixel could take.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLight;
flat in vec4 vColor;
flat in vec4 vPatternColor;
flat in float vPatternScale;
uniform sampler2D uNoise; // the noise pattern baked over uNoisePeriod, repeating
uniform float uNoisePeriod;
uniform vec3 uWindowLight; // a lit pane's colour at night
uniform float uWindowGlow;
out vec4 fragColor;

void main() {
    float amount = 0.0;
    float glow = 0.0;
    if (PATTERN != 0) {
        vec3 a = abs(vNormal);
        vec2 uv = a.y > max(a.x, a.z) ? vWorld.xz : (a.x > a.z ? vWorld.zy : vWorld.xy);
        uv *= vPatternScale;
        if (PATTERN == 1) {
            amount = step(0.5, fract(uv.y));
        } else if (PATTERN == 2) {
            amount = mod(floor(uv.x) + floor(uv.y), 2.0);
        } else if (PATTERN == 3) {
            // Windows on the walls, a plain roof.
            vec2 cell = fract(uv);
            float window = step(0.2, cell.x) * step(cell.x, 0.8) * step(0.3, cell.y) *
                           step(cell.y, 0.8);
            amount = a.y > 0.7 ? 0.0 : window;
        } else if (PATTERN == 4) {
            amount = texture(uNoise, uv / uNoisePeriod).r;
        } else if (PATTERN == 5) {
            // A floor and a bay every 3 m; some rooms are dark at night.
            vec2 cell = uv / 3.0;
            vec2 inCell = fract(cell);
            float pane = step(0.2, inCell.x) * step(inCell.x, 0.8) * step(0.25, inCell.y) *
                         step(inCell.y, 0.8);
            amount = a.y > 0.7 ? 0.0 : pane;
            float lit = fract(sin(dot(floor(cell), vec2(12.9898, 78.233))) * 43758.5453);
            glow = amount * step(lit, 0.65) * uWindowGlow;
        }
    }
    vec3 albedo = mix(vColor.rgb, vPatternColor.rgb, amount * vPatternColor.a);
    vec3 colour = mix(albedo * vLight, uWindowLight, glow);
    fragColor = vec4(fogged(colour, vWorld), vColor.a);
}
)";

// The map's picture of the still scene laid on the ground where it was taken from above.
inline constexpr const char* kPictureVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uPictureToWorld; // the picture's clip square (-1 to 1) onto the ground
out vec2 vTexel;
void main() {
    // A strip of four corners.
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vTexel = corner * 0.5 + 0.5;
    gl_Position = uViewProjection * (uPictureToWorld * vec4(corner, 0.0, 1.0));
}
)";

inline constexpr const char* kPictureFragment = R"(
in vec2 vTexel;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uPicture, vTexel).rgb, 1.0);
}
)";

// The meshes flattened onto the ground along the sun's rays: their shadows.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModelRow0;
layout(location = 3) in vec4 aModelRow1;
layout(location = 4) in vec4 aModelRow2;
uniform mat4 uViewProjection;
uniform vec3 uSunDirection;
uniform float uShadowHeight;
uniform vec3 uEye;
uniform vec2 uShadowReach; // the smallest and the largest reach
uniform float uReachPerSize;
out float vFade;
void main() {
    vec4 position = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aModelRow0, position), dot(aModelRow1, position),
                      dot(aModelRow2, position));
    float height = max(world.y, 0.0);
    vec3 ground = world - uSunDirection * (height / max(uSunDirection.y, 0.1));
    ground.y = uShadowHeight;
    // Small meshes' shadows end nearer: far off they are a few pixels not worth blending.
    vec3 size = vec3(length(aModelRow0.xyz), length(aModelRow1.xyz), length(aModelRow2.xyz));
    float reach = clamp(0.5 * length(size) * uReachPerSize, uShadowReach.x, uShadowReach.y);
    float far = smoothstep(reach * 0.6, reach, distance(ground, uEye));
    vFade = clamp(1.0 - height / 60.0, 0.0, 1.0) * (1.0 - far);
    gl_Position = uViewProjection * vec4(ground, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(
in float vFade;
uniform float uShadowStrength;
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0, 0.0, 0.02, uShadowStrength * vFade);
}
)";

// A triangle over the whole view; the sky shades the direction through each pixel.
inline constexpr const char* kScreenVertex = R"(
out vec2 vScreen;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vScreen = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Just inside the far plane so it passes a depth test against the cleared depth; the point on
// the far plane is linear across the screen, so the vertices find it for every pixel.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec4 vFar;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFar = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    gl_Position = vec4(corner, 0.99999, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec4 vFar;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    // Cheap curves: it covers half the screen, and pow() is dear on a software rasteriser.
    vec3 direction = vFar.xyz / vFar.w - uEye;
    direction *= inversesqrt(dot(direction, direction));
    vec3 colour = mix(uHorizon, uZenith, sqrt(clamp(direction.y, 0.0, 1.0)));
    float sun = max(dot(direction, uSunDirection), 0.0);
    sun *= sun; // to the 256th
    sun *= sun;
    sun *= sun;
    sun *= sun;
    sun *= sun;
    sun *= sun;
    sun *= sun;
    sun *= sun;
    fragColor = vec4(colour + uSunColor * sun, 1.0);
}
)";

// Red and blue read a little apart from green, growing towards the edges.
inline constexpr const char* kAberrationFragment = R"(
in vec2 vScreen;
uniform sampler2D uScene;
uniform float uIntensity;
out vec4 fragColor;
void main() {
    vec2 shift = (vScreen - 0.5) * uIntensity * 0.03;
    float r = texture(uScene, vScreen + shift).r;
    float g = texture(uScene, vScreen).g;
    float b = texture(uScene, vScreen - shift).b;
    fragColor = vec4(r, g, b, 1.0);
}
)";

// Camera-facing round sprites, one instance a particle.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCentreSize.w;
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner) * 2.0;
    float alpha = vColor.a * (1.0 - smoothstep(0.5, 1.0, r));
    if (alpha <= 0.003)
        discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

// Trails: ribbons built on the CPU, one colour a vertex.
inline constexpr const char* kRibbonVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kRibbonFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

} // namespace window::shaders
