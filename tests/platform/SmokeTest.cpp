/*
 * Steps an engine without a scene and checks its step counter.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"

TEST(Engine, Starts) {
  sf::Engine e;
  e.RunSteps(3);
  EXPECT_EQ(e.Time().fixedStep, 3u);
}
