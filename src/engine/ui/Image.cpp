/*
 * Turns the fill settings of a scene file into an Image's state and checks that they fit together.
 * The name setters run as fields are set and do not fail; they keep an unknown name aside, and
 * validate() later reports it through the check, where the field can be named.
 */
#include "engine/ui/Image.h"

#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// The quotes keep even an empty name from giving an empty string, so an empty badFillMethod_ or
// badFillOrigin_ means there is nothing to report.
std::string quotedOrEmpty(std::string name) {
    return "\"" + std::move(name) + "\"";
}
} // namespace

std::optional<Image::FillMethod> Image::fillMethodNamed(std::string_view name) {
    if (name == "none")
        return FillMethod::None;
    if (name == "horizontal")
        return FillMethod::Horizontal;
    if (name == "vertical")
        return FillMethod::Vertical;
    if (name == "radial")
        return FillMethod::Radial;
    return std::nullopt;
}

std::optional<Image::FillOrigin> Image::fillOriginNamed(std::string_view name) {
    if (name == "left")
        return FillOrigin::Left;
    if (name == "right")
        return FillOrigin::Right;
    if (name == "bottom")
        return FillOrigin::Bottom;
    if (name == "top")
        return FillOrigin::Top;
    return std::nullopt;
}

void Image::setFillMethodName(std::string name) {
    // A known name also clears an earlier bad one. An unknown name leaves fillMethod as it was.
    if (const auto method = fillMethodNamed(name)) {
        fillMethod = *method;
        badFillMethod_.clear();
    } else {
        badFillMethod_ = quotedOrEmpty(std::move(name));
    }
}

void Image::setFillOriginName(std::string name) {
    if (const auto origin = fillOriginNamed(name)) {
        fillOrigin = *origin;
        badFillOrigin_.clear();
    } else {
        badFillOrigin_ = quotedOrEmpty(std::move(name));
    }
}

Image::FillOrigin Image::origin() const {
    if (fillOrigin)
        return *fillOrigin;
    // No origin was set, so the method picks one; None shares Left with Horizontal.
    switch (fillMethod) {
    case FillMethod::Vertical:
        return FillOrigin::Bottom;
    case FillMethod::Radial:
        return FillOrigin::Top;
    default:
        return FillOrigin::Left;
    }
}

void Image::validate(const Image& image, const ComponentCheck& check) {
    checkAnchors(image, check);
    if (!image.badFillMethod_.empty())
        check.fail("fillMethod", "unknown fill method " + image.badFillMethod_ +
                                     " (none, horizontal, vertical or radial)");
    if (!image.badFillOrigin_.empty())
        check.fail("fillOrigin",
                   "unknown fill origin " + image.badFillOrigin_ + " (left, right, bottom or top)");
    // An unset origin fits every method, because origin() derives it from the method.
    if (!image.fillOrigin)
        return;
    const bool sideways =
        *image.fillOrigin == FillOrigin::Left || *image.fillOrigin == FillOrigin::Right;
    // Left with a vertical fill fails, as does Top with a horizontal one. None and Radial accept
    // all four origins.
    if ((image.fillMethod == FillMethod::Horizontal && !sideways) ||
        (image.fillMethod == FillMethod::Vertical && sideways))
        check.fail("fillOrigin", "a " + std::string(image.fillMethod == FillMethod::Horizontal
                                                        ? "horizontal fill starts left or right"
                                                        : "vertical fill starts bottom or top"));
}

void Image::describe(TypeBuilder<Image>& b) {
    describeRect(b);
    // The fill amount and both names go through setters, so scene values are clamped or translated
    // rather than stored as given.
    b.field("color", &Image::color)
        .field("sprite", &Image::sprite)
        .property("fillAmount", &Image::setFillAmount)
        .property("fillMethod", &Image::setFillMethodName)
        .property("fillOrigin", &Image::setFillOriginName)
        .field("clockwise", &Image::clockwise)
        .validate(&Image::validate)
        .op("setFillAmount", &Image::setFillAmount);
}

void Image::setFillAmount(float amount) {
    // NaN is caught first because std::clamp would hand it back unchanged. Otherwise 1.5 becomes 1
    // and -0.2 becomes 0.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

ENGINE_COMPONENT(Image);

} // namespace engine
