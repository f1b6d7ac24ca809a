/*
 * Gives UI text its scene fields and its setText operation. The alignment arrives as a name:
 * setAlignmentName() either converts it or keeps it quoted in badAlignment_, and validate()
 * reports what was kept.
 */
#include "engine/ui/Text.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

std::optional<Text::Alignment> Text::alignmentNamed(std::string_view name) {
    if (name == "left")
        return Alignment::Left;
    if (name == "center")
        return Alignment::Center;
    if (name == "right")
        return Alignment::Right;
    return std::nullopt;
}

// An unknown name leaves the current alignment in place, and a known one clears an earlier error.
void Text::setAlignmentName(std::string name) {
    if (const auto alignment = alignmentNamed(name)) {
        this->alignment = *alignment;
        badAlignment_.clear();
    } else {
        // The quotes keep this non-empty even for an empty name, which validate() relies on to
        // notice it.
        badAlignment_ = "\"" + name + "\"";
    }
}

void Text::validate(const Text& text, const ComponentCheck& check) {
    if (!text.badAlignment_.empty())
        check.fail("alignment",
                   "unknown alignment " + text.badAlignment_ + " (left, center or right)");
}

void Text::describe(TypeBuilder<Text>& b) {
    describeRect(b);
    b.field("text", &Text::text)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .positive()
        .property("alignment", &Text::setAlignmentName)
        .validate(&Text::validate)
        .op("setText", &Text::setText);
}

ENGINE_COMPONENT(Text);

} // namespace engine
