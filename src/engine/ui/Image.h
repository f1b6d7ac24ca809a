#pragma once
#include "engine/ui/UiElement.h"

#include <string>

namespace engine {

// A picture of the UI: a sprite tinted by a colour, filled from 0 (empty) to 1 (full).
class Image : public UiElement {
public:
    static void describe(TypeBuilder<Image>& b);

    glm::vec4 color{1.0f};
    std::string sprite;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount); // clamped to 0..1

private:
    float fillAmount_ = 1.0f;
};

} // namespace engine
