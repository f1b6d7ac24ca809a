#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ComponentCheck;

// A material shared by the meshes that name its object: a colour, a main texture by name and a
// generated pattern the window front end draws in place of a texture picture. Changing a value
// shows on every mesh that uses the material.
class Material : public Component {
public:
    // Windows: building facades, a floor of windows every 3 m (over patternScale) on the walls and
    // a plain roof; the panes are patternColor by day and glow with the Lighting's windowGlow.
    enum class Pattern { Solid, Stripes, Checker, Panels, Noise, Windows };
    static constexpr int kPatternCount = 6;

    static void describe(TypeBuilder<Material>& b);
    static std::optional<Pattern> patternNamed(std::string_view name);

    glm::vec4 color{1.0f};
    std::string mainTexture;
    Pattern pattern = Pattern::Solid;
    glm::vec4 patternColor{0.0f, 0.0f, 0.0f, 1.0f}; // the pattern's second colour
    float patternScale = 1.0f;                      // repeats per world unit

    // The pattern's second colour as drawn: a named main texture (a skin) tints it, so
    // switching skins shows.
    glm::vec4 drawnPatternColor() const;

private:
    static void validate(const Material& material, const ComponentCheck& check);
    void setPatternName(std::string name);

    std::string badPattern_; // a scene's unknown name, kept for the load to report
};

} // namespace engine
