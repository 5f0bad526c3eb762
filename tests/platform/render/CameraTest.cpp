/*
 * Checks the camera's mapping between a 540 by 960 design screen and the world, in both
 * directions, with and without a screen offset.
 */
#include <gtest/gtest.h>

#include "platform/EngineTestSupport.h"
#include "platform/render/Camera.h"

using namespace sf;
using namespace sf::test;

namespace {

Camera& CameraAt(Engine& e, const char* json) {
  LoadScene(e, nlohmann::json::parse(json));
  return *e.GetScene().Find("Cam")->GetComponent<Camera>();
}

}  // namespace

TEST(Camera, MapsTheScreenCentreToItsPosition) {
  Engine e;
  Camera& c = CameraAt(e, R"({"objects": [{"name": "Cam", "position": [12, 1, -10],
      "components": [{"type": "Camera", "orthographicSize": 5}]}]})");
  // Size 5 is half the view height, so 960 design units span 10 world units, which gives 96 for
  // each.
  EXPECT_EQ(c.ScreenToWorld({270, 480}), (Vec2{12, 1}));
  EXPECT_EQ(c.ScreenToWorld({270 + 96, 480 - 96}), (Vec2{13, 2})) << "96 design units per world unit, y up";
  EXPECT_EQ(c.WorldToScreen({11, 0}), (Vec2{270 - 96, 480 + 96}));
}

TEST(Camera, AScreenOffsetShowsItsPositionOffTheCentreAtTheSameScale) {
  Engine e;
  Camera& c = CameraAt(e, R"({"objects": [{"name": "Cam", "position": [12, 1, -10],
      "components": [{"type": "Camera", "orthographicSize": 5, "screenOffset": [48, -96]}]}]})");
  EXPECT_EQ(c.WorldToScreen({12, 1}), (Vec2{270 + 48, 480 - 96}));
  EXPECT_EQ(c.ScreenToWorld({270 + 48, 480 - 96}), (Vec2{12, 1}));
  // The offset shows (12, 1) half a unit right of the centre and one unit above it, so the centre
  // itself is at 12 - 0.5 and 1 - 1.
  EXPECT_EQ(c.ViewCenter(), (Vec2{11.5f, 0})) << "the point at the screen centre";
  EXPECT_EQ(c.ScreenToWorld({270 + 48 + 96, 480}), (Vec2{13, 0}));
}
