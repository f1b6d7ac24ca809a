#pragma once
#include "engine/ui/UiElement.h"

#include <string>

namespace engine {

// A line of UI text.
class Text : public UiElement {
public:
    static void describe(TypeBuilder<Text>& b);

    std::string text;
    glm::vec4 color{1.0f};

    void setText(std::string value) { text = std::move(value); }
};

} // namespace engine
