/*
 * Checks that an image's fill amount stays within 0 and 1, whether it is set directly or through
 * the field that the component registry offers to scenes.
 */
#include "engine/ui/Image.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct FillCase {
    float set;
    float expected;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.set << " -> " << c.expected;
}

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, FillAmountIsClampedToZeroOne) {
    engine::Engine engine;
    auto& image = engine.createObject("Bar").addComponent<engine::Image>();
    image.setFillAmount(GetParam().set);
    EXPECT_FLOAT_EQ(image.fillAmount(), GetParam().expected);
}

// Infinity goes to the upper end like other large values. NaN needs a case of its own: it compares
// false with everything, so a clamp made of plain comparisons could let it through, and 0 is
// expected.
INSTANTIATE_TEST_SUITE_P(Fill, ImageFillTest,
                         ::testing::Values(FillCase{0.3f, 0.3f}, FillCase{-0.5f, 0.0f},
                                           FillCase{1.5f, 1.0f}, FillCase{0.0f, 0.0f},
                                           FillCase{1.0f, 1.0f},
                                           FillCase{std::numeric_limits<float>::infinity(), 1.0f},
                                           FillCase{std::nanf(""), 0.0f}));

TEST(ImageTest, SceneSetFillGoesThroughTheClamp) {
    const engine::ComponentType* type = engine::ComponentRegistry::instance().find("Image");
    ASSERT_NE(type, nullptr);
    const engine::FieldInfo* fill = type->field("fillAmount");
    ASSERT_NE(fill, nullptr);
    engine::Image image;
    const float value = 3.0f;
    // The setter receives the value's address, so value is a float like the field. Writing 3 must
    // end as 1, not be stored as it is.
    fill->set(image, &value);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
}

} // namespace
