/*
 * Checks how a slider limits its value and reports changes to its bindings. Two operations record
 * the arguments they receive, one as float and one as int, so a test sees both how often a change
 * was raised and what was passed.
 */
#include "engine/ui/Slider.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        slider.minValue = 0.0f;
        slider.maxValue = 2.0f;
    }

    // Leaving the argument out makes the binding receive the slider's new value; giving one fixes
    // what it receives.
    void bind(const engine::OperationInfo& op, engine::Argument argument = {}) {
        slider.onValueChanged.bindings.push_back(
            {engine::Ref<engine::Component>(&slider), &op, std::move(argument)});
    }

    std::vector<float> passed;
    std::vector<int> fixed;
    // The bindings point to these operations, so they are declared before engine and outlive the
    // slider. std::get throws if an argument of another type arrives.
    engine::OperationInfo takesFloat{"volume", engine::OperationInfo::Arg::Float,
                                     [this](engine::Component&, const engine::Argument& a) {
                                         passed.push_back(std::get<float>(a));
                                     }};
    engine::OperationInfo takesInt{"level", engine::OperationInfo::Arg::Int,
                                   [this](engine::Component&, const engine::Argument& a) {
                                       fixed.push_back(std::get<int>(a));
                                   }};
    engine::Engine engine;
    engine::Slider& slider = engine.createObject("Volume").addComponent<engine::Slider>();
};

TEST_F(SliderTest, ChangeCallsFloatBindingsWithTheNewValue) {
    bind(takesFloat);
    bind(takesInt, 3);
    slider.setValue(0.75f);
    EXPECT_EQ(passed, (std::vector<float>{0.75f}));
    EXPECT_EQ(fixed, (std::vector<int>{3})); // a binding with its own argument keeps it
}

TEST_F(SliderTest, BindingWithItsOwnFloatKeepsIt) {
    bind(takesFloat, 0.5f);
    slider.setValue(1.5f);
    EXPECT_EQ(passed, (std::vector<float>{0.5f}));
}

TEST_F(SliderTest, ValueIsClampedAndAnUnchangedValueRaisesNothing) {
    bind(takesFloat);
    // The range ends at 2, so 5 is stored and passed on as 2. The following 3 changes nothing and
    // stays silent, and -1 becomes 0, which makes two calls in all.
    slider.setValue(5.0f);
    slider.setValue(3.0f); // clamps to the same 2
    slider.setValue(-1.0f);
    EXPECT_EQ(passed, (std::vector<float>{2.0f, 0.0f}));
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

TEST_F(SliderTest, NarrowingTheRangeKeepsTheValueInside) {
    slider.setValue(1.8f);
    // The limit is written without a call to setValue, so value() itself has to answer 1 although
    // 1.8 was set.
    slider.maxValue = 1.0f;
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

} // namespace
