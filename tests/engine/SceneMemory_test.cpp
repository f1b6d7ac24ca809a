// Scene memory: reloads and copies reuse it without growth, and handles stay safe when it is
// reused or when the scene cache it was built from is replaced.
#include "engine/BlockPool.h"
#include "engine/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/scene/TempScenes.h"
#include "engine/scene/TestComponents.h"
#include "engine/ui/Image.h"
#include "fixtures/ContentGame.h"
#include "state/GameConstants.h"

#include <functional>
#include <gtest/gtest.h>
#include <malloc.h>
#include <memory>
#include <set>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapFiguresShown = false; // the sanitizer's allocator keeps its own books
#else
constexpr bool kHeapFiguresShown = true;
#endif

std::size_t heapInUse() {
    // uordblks counts the bytes in blocks malloc holds to be in use, not what it has taken from
    // the system, so it shows blocks that were never given back.
    return mallinfo2().uordblks;
}

void walk(engine::GameObject& object, const std::function<void(engine::GameObject&)>& visit) {
    visit(object);
    for (const auto& child : object.children())
        walk(*child, visit);
}

class SandboxMemoryTest : public fixtures::ContentGame {
protected:
    void openLevel1() {
        // These are statics and outlive a scene, so they are set before each load to start it from
        // the same values whatever the last run left in them.
        GameConstants::currentLevel = 1;
        GameConstants::PlayLevel = true;
        GameConstants::TakeToSs = false;
        GameConstants::takeToMm = false;
        GameConstants::levelComplete = false;
        GameConstants::levelFailed = false;
        ASSERT_TRUE(engine.loadScene("Sandbox"));
    }
    void eachObject(const std::function<void(engine::GameObject&)>& visit) {
        for (const auto& root : engine.activeScene().roots())
            walk(*root, visit);
    }
};

TEST_F(SandboxMemoryTest, HandlesIntoAReloadedSceneReadEmptyWhereItsMemoryIsReused) {
    openLevel1();
    seconds(0.5);
    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<engine::Ref<engine::Component>> components;
    // Plain addresses, for comparing only: the objects behind them are gone after the reload, and
    // nothing here follows them.
    std::set<const void*> oldAddresses;
    eachObject([&](engine::GameObject& object) {
        objects.emplace_back(&object);
        oldAddresses.insert(&object);
        for (const auto& c : object.components()) {
            components.emplace_back(c.get());
            oldAddresses.insert(c.get());
        }
    });
    ASSERT_GT(objects.size(), 100u);

    openLevel1();
    std::size_t reused = 0;
    eachObject([&](engine::GameObject& object) {
        reused += oldAddresses.count(&object);
        for (const auto& c : object.components())
            reused += oldAddresses.count(c.get());
    });
    // Without an address used again, the checks below would show little: the point is that a
    // handle to the old object stays empty although a new one now lives in its place.
    EXPECT_GT(reused, 0u) << "the new scene is built in the memory the old one left";
    for (const auto& ref : objects)
        ASSERT_EQ(ref.get(), nullptr);
    for (const auto& ref : components)
        ASSERT_EQ(ref.get(), nullptr);
    seconds(0.5); // and the new scene runs on that memory
    EXPECT_TRUE(active("HUD"));
}

// What a reload leaves behind, read after a frame.
struct Figures {
    std::int64_t liveBlocks;
    std::size_t reserved;
    std::size_t heap;
    std::size_t objects;
    std::size_t logLines;
};
Figures figures(engine::Engine& engine) {
    const auto pool = engine::pool::stats();
    return Figures{pool.liveBlocks, pool.reservedBytes, heapInUse(),
                   engine.activeScene().objectCount(), engine.log().lines().size()};
}

TEST_F(SandboxMemoryTest, AThousandReloadsLeaveNoGrowth) {
    auto reloads = [&](int count) {
        for (int i = 0; i < count; ++i) {
            openLevel1();
            engine.step(1.0 / 60.0);
        }
    };
    reloads(20); // caches and lists reach their working size
    // The log keeps a window of recent lines (a dozen a reload here): let it fill once.
    while (engine.log().written() < 2 * engine::Log::kRecentLines)
        reloads(1);
    const Figures before = figures(engine);
    reloads(1000);
    const Figures after = figures(engine);
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.liveBlocks, before.liveBlocks);
    // Live blocks alone could stay level while freed ones were never handed out again; an
    // unchanged reserve shows that they are.
    EXPECT_EQ(after.reserved, before.reserved);
    // Only the log may hold more, by the lines it keeps now beyond those it kept before.
    const std::size_t logged =
        after.logLines > before.logLines ? after.logLines - before.logLines : 0;
    if (kHeapFiguresShown) {
        // Each extra log line is granted 128 bytes, and 16 KiB covers the rest. With 100 more
        // lines than before, the heap must grow by less than 12,800 + 16,384 = 29,184 bytes.
        EXPECT_LT(after.heap, before.heap + logged * 128 + 16 * 1024)
            << before.heap << " -> " << after.heap << " with " << logged << " log lines";
    }
}

// Runs the engine on a scene library of the fixture's own, which a test can replace while the
// engine and its objects live on.
class SceneCacheTest : public ::testing::Test {
protected:
    SceneCacheTest() {
        // The members are built before this body runs, so the library exists before its scene
        // files do; they must be copied before the level is asked for.
        scenes.copyFrom(IRONSHIFT_TEST_DATA "/scenes");
        engine.setSceneSource(library.get());
        EXPECT_TRUE(engine.loadScene("Level"));
    }
    engine::TemplateRef turret() const { return library->findTemplate("Level", "Turret"); }

    // The order of these three matters. The library takes its root from scenes, and members are
    // destroyed in reverse, so the engine goes first, while the library it points to still exists.
    scenetest::TempScenes scenes;
    std::unique_ptr<engine::SceneLibrary> library =
        std::make_unique<engine::SceneLibrary>(scenes.root());
    engine::Engine engine;
};

TEST_F(SceneCacheTest, AThousandReloadsLeaveNoGrowth) {
    auto reloads = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // A failed ASSERT in a lambda leaves only the lambda; the test itself goes on to its
            // measurements.
            ASSERT_TRUE(engine.loadScene("Level"));
            engine.step(1.0 / 60.0);
        }
    };
    reloads(20);
    const Figures before = figures(engine);
    reloads(1000);
    const Figures after = figures(engine);
    EXPECT_EQ(after.logLines, before.logLines);
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.liveBlocks, before.liveBlocks);
    EXPECT_EQ(after.reserved, before.reserved);
    if (kHeapFiguresShown) { // a leak of 16 bytes a reload would show as 16,000
        // Spread over a thousand reloads, 4 KiB leaves about 4 bytes for each.
        EXPECT_LT(after.heap, before.heap + 4 * 1024) << before.heap << " -> " << after.heap;
    }
}

TEST_F(SceneCacheTest, CopiesComingAndGoingReuseTheSceneMemory) {
    const engine::TemplateRef shell = turret();
    ASSERT_TRUE(shell);
    // One copy is made a frame and goes 0.05 s later, about three frames at 1/60 s, so only a
    // handful are alive at once. After the first 100 that number has levelled off, and the 5000
    // that follow should need no more memory.
    auto volley = [&](int count) {
        for (int i = 0; i < count; ++i) {
            engine::instantiate(engine, shell, nullptr, {0, 0, static_cast<float>(i)}, {})
                .destroy(0.05);
            engine.step(1.0 / 60.0);
        }
    };
    volley(100);
    const auto before = engine::pool::stats();
    const std::size_t objects = engine.activeScene().objectCount();
    volley(5000);
    const auto after = engine::pool::stats();
    EXPECT_EQ(engine.activeScene().objectCount(), objects);
    EXPECT_EQ(after.liveBlocks, before.liveBlocks);
    EXPECT_EQ(after.reservedBytes, before.reservedBytes);
}

TEST_F(SceneCacheTest, ObjectsAndTemplatesOutliveTheCacheTheyWereBuiltFrom) {
    engine::TemplateRef held = turret();
    engine::Ref<engine::GameObject> built(engine.find("TurretA"));
    ASSERT_TRUE(built);

    // The cache is replaced: what was built from it keeps its own names and tags.
    library = std::make_unique<engine::SceneLibrary>(scenes.root());
    // The assignment above has already destroyed the old library, so the engine must get the new
    // pointer before anything is loaded.
    engine.setSceneSource(library.get());
    ASSERT_TRUE(built);
    EXPECT_EQ(built->name(), "TurretA");
    EXPECT_EQ(built->tag(), "Enemy");
    EXPECT_EQ(built->child(0)->name(), "Barrel");
    EXPECT_EQ(built->components()[0]->typeName(), "TestFieldHolder");
    EXPECT_EQ(built->child(0)->components()[0]->typeName(), "Image");
    // The type names checked above came with the scene's components; one added by code has none.
    EXPECT_EQ(engine.createObject("Plain").addComponent<engine::Image>().typeName(), "");
    engine::GameObject& copy = engine::instantiate(engine, held);
    EXPECT_EQ(copy.name(), "Turret");
    // A reference within the template must lead to the barrel of this very copy, not to the one in
    // the template or in the scene.
    EXPECT_EQ(copy.getComponent<scenetest::TestFieldHolder>()->target.get(), copy.find("Barrel"));

    // Reloaded from the new cache: the old handles read empty, the held template still builds.
    ASSERT_TRUE(engine.loadScene("Level"));
    EXPECT_FALSE(built);
    EXPECT_NE(engine.find("TurretA"), nullptr);
    // The template was found in the library destroyed above, so this build can rest only on what
    // the handle itself keeps.
    engine::GameObject& again = engine::instantiate(engine, held);
    EXPECT_EQ(again.find("Barrel")->parent(), &again);
    EXPECT_EQ(engine.findWithTag("Enemy").size(), 2u);
}

} // namespace
