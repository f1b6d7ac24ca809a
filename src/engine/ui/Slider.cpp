/*
 * Keeps a number within a range and tells bindings when it changes. Pointer input goes through
 * slideTo(), which maps x to a value and hands it to setValue(), the one place here that raises
 * onValueChanged.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Accepts the bounds in either order, as std::clamp requires low <= high; NaN becomes the lower
// bound.
float clampTo(float value, float a, float b) {
    if (std::isnan(value))
        return std::min(a, b);
    return std::clamp(value, std::min(a, b), std::max(a, b));
}
} // namespace

void Slider::describe(TypeBuilder<Slider>& b) {
    describeRect(b);
    // The scene sets the value without raising the event: nothing is live while it builds.
    b.field("value", &Slider::value_)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .event("onValueChanged", &Slider::onValueChanged, OperationInfo::Arg::Float)
        .op("setValue", &Slider::setValue);
}

float Slider::value() const {
    return clampTo(value_, minValue, maxValue);
}

void Slider::setValue(float value) {
    const float next = clampTo(value, minValue, maxValue);
    // Compares with the clamped value: if value_ is 5 in a range of 0 to 1, setting 1 raises
    // nothing.
    if (next == this->value())
        return;
    value_ = next;
    const auto bindings = onValueChanged.bindings; // a binding may change this slider's event
    for (const Binding& b : bindings) {
        // Looked up on each turn, because an earlier binding may have freed this target.
        Component* target = b.target.get();
        if (!target)
            continue;
        const bool passed = b.operation->arg == OperationInfo::Arg::Float &&
                            std::holds_alternative<std::monostate>(b.argument);
        b.operation->invoke(*target, passed ? Argument(next) : b.argument);
    }
}

void Slider::slideTo(glm::vec2 point) {
    if (!(rect.z > 0.0f))
        return; // no width to measure along
    // With rect.x 100 and width 200, a point at 150 gives 0.25, which is 2.5 in a range of 0 to
    // 10.
    const float along = std::clamp((point.x - rect.x) / rect.z, 0.0f, 1.0f);
    setValue(minValue + (maxValue - minValue) * along);
}

ENGINE_COMPONENT(Slider);

} // namespace engine
