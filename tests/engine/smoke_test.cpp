/*
 * Constructing an engine makes it the one Engine::current() returns.
 */
#include "engine/Engine.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) {
    engine::Engine e;
    EXPECT_EQ(&e, engine::Engine::current());
}
