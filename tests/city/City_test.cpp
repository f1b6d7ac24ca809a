#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "fixtures/ContentGame.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/waypoints/Waypoint.h"
#include "platform/waypoints/WaypointFollower.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The real game opened on a level, so the city, its traffic and its people are live.
class City : public fixtures::ContentGame {
protected:
    void openCityLevel(int level) {
        openLevel(level);
        if (HasFatalFailure())
            return;
        engine.step(1.0 / 60.0);
        ASSERT_TRUE(active("Environment"));
    }

    // The waypoint followers under a group (traffic cars, walkers), with the closed path each
    // goes round.
    struct Follower {
        const WaypointFollower* follower;
        std::vector<glm::vec3> loop;
    };
    std::vector<Follower> followersUnder(const std::string& path) {
        std::vector<Follower> found;
        engine::GameObject* group = engine.find(path);
        EXPECT_NE(group, nullptr) << path;
        if (!group)
            return found;
        for (const auto& child : group->children())
            if (auto* follower = child->getComponent<WaypointFollower>()) {
                Follower w{follower, {}};
                for (const auto& point : follower->waypoints)
                    w.loop.push_back(point->transform().position());
                found.push_back(w);
            }
        return found;
    }

    // Distance on the ground from p to the closed path through the points.
    static float offPath(const glm::vec3& p, const std::vector<glm::vec3>& loop) {
        float best = 1e9f;
        for (std::size_t k = 0; k < loop.size(); ++k) {
            const glm::vec2 a{loop[k].x, loop[k].z};
            const glm::vec2 b{loop[(k + 1) % loop.size()].x, loop[(k + 1) % loop.size()].z};
            const glm::vec2 q{p.x, p.z};
            const glm::vec2 ab = b - a;
            const float t = std::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            best = std::min(best, glm::length(q - (a + ab * t)));
        }
        return best;
    }

    // A solid collider other than the mover's own that a sphere at p would touch.
    std::string solidAt(const glm::vec3& p, float radius, const engine::GameObject& mover) {
        for (const auto& collider : engine.physics().overlapSphere(p, radius)) {
            const engine::GameObject* o = &collider->gameObject();
            bool own = false;
            for (const engine::GameObject* up = o; up; up = up->parent())
                own = own || up == &mover;
            if (!own)
                return std::string(o->name());
        }
        return {};
    }
};

TEST_F(City, OpensInEveryLevelRouteWithoutAProblemLine) {
    for (int level : {0, 3}) {
        openCityLevel(level);
        seconds(6);
        for (const std::string& line : engine.log().lines())
            EXPECT_EQ(line.find("Physics"), std::string::npos) << line;
        EXPECT_TRUE(active("Environment/Landmarks/Hospital"));
        EXPECT_TRUE(active("Environment/Traffic/Car0"));
    }
}

// Five minutes of the city's life: every traffic car keeps to its lane and every walker to
// its pavement, and none ever stands inside a building, a lamp, a tree or a parked car.
TEST_F(City, TrafficAndWalkersKeepToTheirWaysForFiveMinutes) {
    openCityLevel(3);
    const auto cars = followersUnder("Environment/Traffic");
    const auto people = followersUnder("NpcManager/Walkers");
    ASSERT_GE(cars.size(), 5u);
    ASSERT_GE(people.size(), 10u);
    std::vector<glm::vec3> lastCar(cars.size());
    float travelled = 0.0f;
    for (int sample = 0; sample < 5 * 60 * 4; ++sample) {
        seconds(0.25);
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const engine::GameObject& car = cars[i].follower->gameObject();
            const glm::vec3 at = car.transform().position();
            ASSERT_LT(offPath(at, cars[i].loop), 0.3f) << car.name() << " left its lane";
            const std::string hit = solidAt(at + glm::vec3(0, 1.0f, 0), 0.95f, car);
            ASSERT_EQ(hit, "") << car.name() << " inside " << hit;
            for (std::size_t j = 0; j < i; ++j) {
                const glm::vec3 other = cars[j].follower->gameObject().transform().position();
                ASSERT_GT(glm::length(at - other), 5.0f)
                    << car.name() << " met " << cars[j].follower->gameObject().name();
            }
            if (sample)
                travelled += glm::length(at - lastCar[i]);
            lastCar[i] = at;
        }
        for (const Follower& person : people) {
            const engine::GameObject& body = person.follower->gameObject();
            const glm::vec3 at = body.transform().position();
            ASSERT_LT(offPath(at, person.loop), 0.3f) << body.name() << " left the pavement";
            const std::string hit = solidAt(at + glm::vec3(0, 1.0f, 0), 0.3f, body);
            ASSERT_EQ(hit, "") << body.name() << " inside " << hit;
        }
    }
    // They drove, not stood: at least half their speed on average.
    EXPECT_GT(travelled / static_cast<float>(cars.size()), 300.0f * 4.0f);
}

TEST_F(City, ACarDrivenIntoABuildingStopsAtItsFacade) {
    openCityLevel(2);
    auto* car = engine.findFirst<VehicleController>();
    ASSERT_NE(car, nullptr);
    seconds(1);
    // The hospital's south face stands at z = 145, clear ground in front of it.
    const engine::GameObject* hospital = engine.find("Environment/Landmarks/Hospital/Main");
    ASSERT_NE(hospital, nullptr);
    car->readInputAxes = false;
    car->transform().setPosition({-150.0f, 0.5f, 118.0f});
    car->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    car->v = 1.0f;
    seconds(6);
    const glm::vec3 at = car->transform().position();
    EXPECT_GT(at.z, 130.0f) << "the car never drove";
    // Its nose, 2.2 m ahead of its centre, stops short of the wall.
    EXPECT_LE(at.z + 2.2f, 145.0f) << "the car went into the building";
    EXPECT_NEAR(at.x, -150.0f, 0.01f);
    EXPECT_EQ(car->speed(), 0.0f);
}

} // namespace
