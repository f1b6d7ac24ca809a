#include "engine/ui/Image.h"

#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::describe(TypeBuilder<Image>& b) {
    describeRect(b);
    b.field("color", &Image::color)
        .field("sprite", &Image::sprite)
        .property("fillAmount", &Image::setFillAmount)
        .op("setFillAmount", &Image::setFillAmount);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

ENGINE_COMPONENT(Image);

} // namespace engine
