// Which meshes the minimap may keep in its cached picture: those that hold still.
#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "window/render/DrawList.h"

#include <gtest/gtest.h>

namespace {

using window::DrawList;

class StillSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        block = &engine.createObject("Block");
        block->addComponent<engine::MeshRenderer>().size = glm::vec3(6, 10, 6);
        car = &engine.createObject("Car");
        car->transform().localPosition = glm::vec3(15, 0, 0);
        auto& body = car->addComponent<engine::MeshRenderer>();
        body.shape = engine::MeshRenderer::Shape::Sphere;
        body.size = glm::vec3(2, 1.5f, 4.5f);
        engine.step();
    }
    void collect(int times) {
        for (int i = 0; i < times; ++i)
            list.collect(engine);
    }
    // Whether the mesh on `object` is drawn this frame, and whether it counts as still.
    struct State {
        bool drawn = false, still = false;
    };
    State state(const engine::GameObject& object) const {
        const glm::vec3 at = object.transform().position();
        for (const auto* batch : list.batches())
            for (std::size_t i = 0; i < batch->transforms.size(); ++i)
                if (glm::vec3(batch->transforms[i][3]) == at)
                    return {true, batch->still[i] != 0};
        return {};
    }

    engine::Engine engine;
    DrawList list;
    engine::GameObject* block = nullptr;
    engine::GameObject* car = nullptr;
};

TEST_F(StillSetTest, MeshesJoinAfterHoldingStillAndLeaveForGoodOnceTheyMove) {
    collect(DrawList::kStillFrames - 1);
    EXPECT_FALSE(state(*block).still); // not long enough yet
    const auto before = list.stillVersion();
    collect(1);
    EXPECT_TRUE(state(*block).still);
    EXPECT_TRUE(state(*car).still);
    EXPECT_NE(list.stillVersion(), before);

    // Holding still changes nothing: a picture taken now stays good.
    const auto settled = list.stillVersion();
    collect(10);
    EXPECT_EQ(list.stillVersion(), settled);

    // The car drives off: out of the set at once, and not back in after it stops.
    car->transform().localPosition.x += 1.0f;
    collect(1);
    EXPECT_FALSE(state(*car).still);
    EXPECT_TRUE(state(*car).drawn);
    EXPECT_NE(list.stillVersion(), settled);
    const auto drove = list.stillVersion();
    collect(3 * DrawList::kStillFrames);
    EXPECT_FALSE(state(*car).still);
    EXPECT_TRUE(state(*block).still);
    EXPECT_EQ(list.stillVersion(), drove);
}

TEST_F(StillSetTest, AStillMeshThatGoesLeavesTheSetAndRejoinsOnlyAfterHoldingStillAgain) {
    collect(DrawList::kStillFrames);
    ASSERT_TRUE(state(*block).still);
    const auto settled = list.stillVersion();
    block->setActive(false);
    engine.step();
    collect(1);
    EXPECT_FALSE(state(*block).drawn);
    EXPECT_NE(list.stillVersion(), settled);

    // Back again: new to the list, so it holds still a while before it rejoins.
    const auto gone = list.stillVersion();
    block->setActive(true);
    engine.step();
    collect(1);
    EXPECT_FALSE(state(*block).still);
    EXPECT_EQ(list.stillVersion(), gone);
    collect(DrawList::kStillFrames);
    EXPECT_TRUE(state(*block).still);
    EXPECT_NE(list.stillVersion(), gone);
}

TEST_F(StillSetTest, FiguresNeverJoinHoweverLongTheyStand) {
    // A head and a limb as small as a pedestrian's.
    auto& person = engine.createObject("Person");
    person.transform().localPosition = glm::vec3(-10, 1, 0);
    person.addComponent<engine::MeshRenderer>().size = glm::vec3(0.3f, 1.7f, 0.3f);
    auto& head = engine.createObject("Head", &person);
    head.transform().localPosition = glm::vec3(0, 1, 0);
    head.addComponent<engine::MeshRenderer>().size = glm::vec3(0.25f);
    engine.step();
    collect(3 * DrawList::kStillFrames);
    EXPECT_TRUE(state(person).drawn);
    EXPECT_FALSE(state(person).still);
    EXPECT_FALSE(state(head).still);
    EXPECT_TRUE(state(*block).still);

    // Their going leaves the picture as it was.
    const auto settled = list.stillVersion();
    person.setActive(false);
    engine.step();
    collect(1);
    EXPECT_EQ(list.stillVersion(), settled);
}

} // namespace
