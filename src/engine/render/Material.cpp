/*
 * Maps pattern names to patterns and works out the colour a pattern is drawn in. An unknown name
 * is not reported when it is set: setPatternName() keeps it in badPattern_, and validate() reports
 * it later.
 */
#include "engine/render/Material.h"

#include "engine/scene/ComponentRegistry.h"

#include <cstdint>

namespace engine {

// Names match exactly, so `Stripes` with a capital is unknown.
std::optional<Material::Pattern> Material::patternNamed(std::string_view name) {
    if (name == "solid")
        return Pattern::Solid;
    if (name == "stripes")
        return Pattern::Stripes;
    if (name == "checker")
        return Pattern::Checker;
    if (name == "panels")
        return Pattern::Panels;
    if (name == "noise")
        return Pattern::Noise;
    if (name == "windows")
        return Pattern::Windows;
    return std::nullopt;
}

void Material::setPatternName(std::string name) {
    if (const auto named = patternNamed(name)) {
        pattern = *named;
        badPattern_.clear();
    } else {
        // `pattern` keeps its previous value. The added quotes make even an empty name leave a
        // non-empty mark for validate().
        badPattern_ = "\"" + std::move(name) + "\"";
    }
}

glm::vec4 Material::drawnPatternColor() const {
    if (mainTexture.empty())
        return patternColor;
    // FNV-1a: the same skin name gives the same tint in every run.
    std::uint32_t hash = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash between platforms.
    for (const char ch : mainTexture)
        hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
    const glm::vec3 tint(static_cast<float>(hash & 0xff) / 255.0f,
                         static_cast<float>((hash >> 8) & 0xff) / 255.0f,
                         static_cast<float>((hash >> 16) & 0xff) / 255.0f);
    // Mixes 60% patternColor with 40% tint: a channel of 0.5 with a tint of 1.0 becomes 0.7. Alpha
    // stays as set.
    return {glm::mix(glm::vec3(patternColor), tint, 0.4f), patternColor.a};
}

void Material::validate(const Material& material, const ComponentCheck& check) {
    if (!material.badPattern_.empty())
        check.fail("pattern", "unknown pattern " + material.badPattern_ +
                                  " (solid, stripes, checker, panels, noise or windows)");
}

void Material::describe(TypeBuilder<Material>& b) {
    b.field("color", &Material::color)
        .field("mainTexture", &Material::mainTexture)
        .property("pattern", &Material::setPatternName)
        .field("patternColor", &Material::patternColor)
        .field("patternScale", &Material::patternScale)
        .positive()
        .validate(&Material::validate);
}

ENGINE_COMPONENT(Material);

} // namespace engine
