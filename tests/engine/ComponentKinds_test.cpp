#include "engine/ComponentKinds.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace {

struct Vehicle : engine::Component {};
struct Car : Vehicle {};
struct Lamp : engine::Component {};
// A first base of its own, so the vehicle part does not sit at the object's start.
struct Named {
    virtual ~Named() = default;
    int id = 7;
};
struct Truck : Named, Vehicle {};

TEST(ComponentKindsTest, EachComponentIsTheFirstKindItIsOneOf) {
    engine::Engine engine;
    engine::GameObject& object = engine.createObject("Yard");
    const engine::Component& car = object.addComponent<Car>();
    const engine::Component& vehicle = object.addComponent<Vehicle>();
    const engine::Component& lamp = object.addComponent<Lamp>();
    const engine::Component& truck = object.addComponent<Truck>();

    engine::ComponentKinds<Car, Vehicle> carFirst;
    engine::ComponentKinds<Vehicle, Car> vehicleFirst;
    // Asked in turns and again, so an answer kept for one type is never given to another.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(carFirst.of(car), 0);
        EXPECT_EQ(carFirst.of(vehicle), 1);
        EXPECT_EQ(carFirst.of(lamp), carFirst.kNone);
        EXPECT_EQ(carFirst.of(truck), 1);
        EXPECT_EQ(vehicleFirst.of(car), 0);
        EXPECT_EQ(vehicleFirst.of(truck), 0);
        EXPECT_EQ(vehicleFirst.of(lamp), vehicleFirst.kNone);
    }
}

TEST(ComponentKindsTest, AKindIsTheSameObjectACastFinds) {
    engine::Engine engine;
    const engine::Component& truck = engine.createObject("Yard").addComponent<Truck>();
    engine::ComponentKinds<Lamp, Vehicle> kinds;
    ASSERT_EQ(kinds.of(truck), 1);
    EXPECT_EQ(&decltype(kinds)::as<1>(truck), dynamic_cast<const Vehicle*>(&truck));
    EXPECT_EQ(dynamic_cast<const Named&>(decltype(kinds)::as<1>(truck)).id, 7);
}

} // namespace
