#pragma once
#include "engine/ui/UiElement.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ComponentCheck;

// A picture of the UI: a sprite tinted by a colour, filled from 0 (empty) to 1 (full).
// How the fill shows is `fillMethod`: not at all, a bar growing sideways or upwards, or a
// wedge sweeping round the centre.
class Image : public UiElement {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial };
    // Where the fill starts. Horizontal: Left or Right; vertical: Bottom or Top; radial: the
    // edge the sweep starts from (Top is twelve o'clock).
    enum class FillOrigin { Left, Right, Bottom, Top };

    static void describe(TypeBuilder<Image>& b);
    static std::optional<FillMethod> fillMethodNamed(std::string_view name);
    static std::optional<FillOrigin> fillOriginNamed(std::string_view name);

    glm::vec4 color{1.0f};
    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    std::optional<FillOrigin> fillOrigin; // unset: left, bottom or top for the method
    bool clockwise = true;                // radial only

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount); // clamped to 0..1
    // The origin in effect for the fill method.
    FillOrigin origin() const;

private:
    static void validate(const Image& image, const ComponentCheck& check);
    void setFillMethodName(std::string name);
    void setFillOriginName(std::string name);

    float fillAmount_ = 1.0f;
    // A scene's unknown names, kept for the load to report.
    std::string badFillMethod_;
    std::string badFillOrigin_;
};

} // namespace engine
