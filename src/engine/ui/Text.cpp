#include "engine/ui/Text.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void Text::describe(TypeBuilder<Text>& b) {
    describeRect(b);
    b.field("text", &Text::text).field("color", &Text::color).op("setText", &Text::setText);
}

ENGINE_COMPONENT(Text);

} // namespace engine
