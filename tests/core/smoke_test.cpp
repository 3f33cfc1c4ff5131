/*
 * Checks that an Engine can be built and reports existing.
 */
#include <gtest/gtest.h>
#include "platform/core/engine.hpp"
TEST(Smoke, Builds) { sl::Engine e; EXPECT_TRUE(sl::Engine::exists()); }
