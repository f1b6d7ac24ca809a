#pragma once
#include "engine/ui/UiElement.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ComponentCheck;

// A line of UI text, wrapped and shrunk to fit its rectangle by the window front end.
class Text : public UiElement {
public:
    enum class Alignment { Left, Center, Right };

    static void describe(TypeBuilder<Text>& b);
    static std::optional<Alignment> alignmentNamed(std::string_view name);

    std::string text;
    glm::vec4 color{1.0f};
    float fontSize = 40.0f; // reference pixels, the most it is drawn at
    Alignment alignment = Alignment::Center;

    void setText(std::string value) { text = std::move(value); }

private:
    static void validate(const Text& text, const ComponentCheck& check);
    void setAlignmentName(std::string name);

    std::string badAlignment_; // a scene's unknown name, kept for the load to report
};

} // namespace engine
