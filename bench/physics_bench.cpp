// A synthetic city for the physics: ~3,000 static boxes (buildings, walls, parked cars, lamps)
// over 1 km x 1 km in blocks, a ground, ~40 moving bodies and ~20 trigger volumes; one ray cast
// at street level and from above, one sphere overlap and one fixed step.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

namespace {

constexpr float kCity = 1000.0f;
constexpr int kBlocks = 25;               // per side: 40 m blocks with their streets
constexpr float kBlock = kCity / kBlocks; // block pitch
constexpr int kMovers = 40;
constexpr int kTriggers = 20;
constexpr int kQueries = 512; // queries cycled through, so no one path stays hot

// Both query lists store unit-length directions, so the reach passed to the raycast is a distance
// in metres.
struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
};

// Holds the scene and its queries, all generated up front, so the timed loops spend nothing on
// random numbers or on building objects.
class City {
public:
    // Everything is drawn in turn from one generator with a fixed seed. Adding, removing or moving
    // a draw changes every position, size and ray generated after it, so figures from before and
    // after such an edit measure different cities.
    City() {
        engine::Random random(7);
        auto& ground = engine.createObject("Ground");
        // The city spans 0 to 1000 on x and z, so the ground is centred at 500, 500. Lying half a
        // metre down with a thickness of 1 m, its top face is at y = 0, the level the other
        // heights count from.
        ground.transform().localPosition = {kCity / 2, -0.5f, kCity / 2};
        ground.addComponent<engine::BoxCollider>().size = {kCity, 1.0f, kCity};

        for (int bx = 0; bx < kBlocks; ++bx)
            for (int bz = 0; bz < kBlocks; ++bz)
                buildBlock(random, bx, bz);
        for (int i = 0; i < kTriggers; ++i) {
            auto& zone = engine.createObject("Zone" + std::to_string(i));
            zone.transform().localPosition = street(random, 2.0f);
            auto& box = zone.addComponent<engine::BoxCollider>();
            box.size = {8.0f, 4.0f, 8.0f};
            box.isTrigger = true;
        }
        for (int i = 0; i < kMovers; ++i)
            addMover(random, i);
        for (int i = 0; i < kQueries; ++i) {
            const float angle = random.range(0.0f, glm::two_pi<float>());
            // Cosine and sine of one angle already form a unit vector, so no normalising is needed
            // here.
            streetRays.push_back({street(random, 1.5f), {std::cos(angle), 0.0f, std::sin(angle)}});
            const glm::vec3 top = {random.range(0.0f, kCity), 90.0f, random.range(0.0f, kCity)};
            // The lean is limited so the rays can reach the ground within the 100 m used in
            // rays(). At the extreme, 0.3 on both axes, the path from 90 m up is 90 * sqrt(1.18),
            // about 97.8 m. The start also clears the tallest building, 60 m.
            skyRays.push_back({top, glm::normalize(glm::vec3(random.range(-0.3f, 0.3f), -1.0f,
                                                             random.range(-0.3f, 0.3f)))});
            spheres.push_back(street(random, 2.0f));
        }
        physics().step(0.02); // settle before measuring
    }

    engine::Physics& physics() { return engine.physics(); }

    // Alternating drive back and forth, so the bodies stay in the city however long it runs.
    void drive(int step) {
        if (step % 100 != 0)
            return;
        // Only the horizontal velocity is reversed; flipping y as well would throw a falling body
        // upwards.
        for (engine::Rigidbody* body : bodies)
            body->velocity = {-body->velocity.x, body->velocity.y, -body->velocity.z};
    }

    engine::Engine engine;
    // Plain pointers to components of the movers, valid only as long as those objects stay in the
    // scene.
    std::vector<engine::Rigidbody*> bodies;
    std::vector<Ray> streetRays, skyRays;
    // Indexed modulo kQueries rather than by its own size, so it must hold at least that many
    // entries.
    std::vector<glm::vec3> spheres;
    // Counts what box() creates; the ground, the zones and the movers are left out.
    int colliders = 0;

private:
    // A point on the streets around the blocks.
    static glm::vec3 street(engine::Random& random, float height) {
        const float along = random.range(0.0f, kCity);
        // Picks a block line and moves 1 m past it: index 3 gives 3 * 40 + 1 = 121. Buildings
        // reach at most 15 m from a block's centre and the line is 20 m away, so the point is
        // never inside one.
        const float across = static_cast<float>(random.range(0, kBlocks)) * kBlock + 1.0f;
        return random.value() < 0.5f ? glm::vec3(along, height, across)
                                     : glm::vec3(across, height, along);
    }

    engine::GameObject& box(engine::GameObject& parent, const std::string& name,
                            const glm::vec3& at, const glm::vec3& size, float yaw) {
        auto& object = engine.createObject(name, &parent);
        object.transform().localPosition = at;
        object.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
        object.addComponent<engine::BoxCollider>().size = size;
        ++colliders;
        return object;
    }

    // Four buildings, a wall, parked cars and lamps: about five boxes a block.
    void buildBlock(engine::Random& random, int bx, int bz) {
        auto& block = engine.createObject("Block" + std::to_string(bx) + "_" + std::to_string(bz));
        block.transform().localPosition = {(bx + 0.5f) * kBlock, 0.0f, (bz + 0.5f) * kBlock};
        for (int i = 0; i < 4; ++i) {
            // The remainder picks the side in x and the integer division the side in z, giving
            // (-8, -8), (8, -8), (-8, 8) and (8, 8). With widths up to 14 m, at least 2 m stays
            // free between neighbours, where the wall fits.
            const glm::vec3 at = {(i % 2 - 0.5f) * 16.0f, 0.0f, (i / 2 - 0.5f) * 16.0f};
            // Drawn once and kept, because the centre must sit at half the same height for the
            // base to rest on the ground.
            const float height = random.range(6.0f, 60.0f);
            box(block, "B" + std::to_string(i), at + glm::vec3(0.0f, height / 2, 0.0f),
                {random.range(8.0f, 14.0f), height, random.range(8.0f, 14.0f)}, 0.0f);
        }
        // The chances add 0.3 + 0.5 + 0.5 boxes to the four buildings, on average 5.3 a block or
        // about 3,300 over 625 blocks.
        if (random.value() < 0.3f)
            box(block, "Wall", {0.0f, 1.0f, 0.0f}, {30.0f, 2.0f, 0.4f}, 0.0f);
        if (random.value() < 0.5f)
            box(block, "Car", {18.0f, 0.75f, random.range(-15.0f, 15.0f)}, {2.0f, 1.5f, 4.5f},
                random.range(-10.0f, 10.0f));
        if (random.value() < 0.5f)
            box(block, "Lamp", {-18.5f, 3.0f, random.range(-15.0f, 15.0f)}, {0.3f, 6.0f, 0.3f},
                0.0f);
    }

    // Spheres and upright capsules rolling along the streets on the ground.
    void addMover(engine::Random& random, int i) {
        auto& object = engine.createObject("Mover" + std::to_string(i));
        const bool ball = i % 2 == 0;
        // A ball's centre starts at its radius, so it touches the ground without sinking in.
        object.transform().localPosition = street(random, ball ? 0.5f : 1.0f);
        if (ball)
            object.addComponent<engine::SphereCollider>().radius = 0.5f;
        else
            object.addComponent<engine::CapsuleCollider>();
        auto& body = object.addComponent<engine::Rigidbody>();
        const float angle = random.range(0.0f, glm::two_pi<float>());
        body.velocity = {8.0f * std::cos(angle), 0.0f, 8.0f * std::sin(angle)};
        bodies.push_back(&body);
    }
};

City& city() {
    // Built on the first call and shared by the benchmarks here. BM_PhysicsStep moves its bodies,
    // so whatever runs after it sees them where it left them.
    static City shared;
    return shared;
}

void rays(benchmark::State& state, const std::vector<Ray>& list) {
    // Fetched before the loop, so that building the city is never part of the timing.
    engine::Physics& physics = city().physics();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& ray = list[i++ % list.size()];
        const auto hit = physics.raycast(ray.origin, ray.direction, 100.0f);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    // The index is never wrapped itself, only its use, so after the loop it equals the number of
    // rays cast.
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(i);
    state.counters["colliders"] = city().colliders;
}

} // namespace

static void BM_PhysicsRaycastStreet(benchmark::State& state) {
    rays(state, city().streetRays);
}
BENCHMARK(BM_PhysicsRaycastStreet);

static void BM_PhysicsRaycastFromAbove(benchmark::State& state) {
    rays(state, city().skyRays);
}
BENCHMARK(BM_PhysicsRaycastFromAbove);

// A 10 m sphere at street level.
static void BM_PhysicsOverlapSphere(benchmark::State& state) {
    engine::Physics& physics = city().physics();
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        const auto touching = physics.overlapSphere(city().spheres[i++ % kQueries], 10.0f, true);
        found += touching.size();
        benchmark::DoNotOptimize(touching);
    }
    state.counters["found_per_query"] = static_cast<double>(found) / static_cast<double>(i);
}
BENCHMARK(BM_PhysicsOverlapSphere);

static void BM_PhysicsStep(benchmark::State& state) {
    City& shared = city();
    int steps = 0;
    for (auto _ : state) {
        // Incremented first, so the first reversal comes at step 100, after about 2 s of simulated
        // time.
        shared.drive(++steps);
        shared.physics().step(0.02);
    }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);
