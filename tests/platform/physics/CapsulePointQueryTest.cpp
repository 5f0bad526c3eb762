#include <gtest/gtest.h>

#include "platform/EngineTestSupport.h"
#include "platform/physics/Physics.h"

using namespace sf;

namespace {

// A capsule is a thin core box with a thick rounded skin; a point query must see the
// skin, or a tap on most of a capsule-shaped obstacle finds nothing.
TEST(PointQuery, FindsACapsuleAnywhereInItsRoundedOutline) {
  Engine e;
  test::LoadScene(e, nlohmann::json::parse(R"({
    "objects": [{"name": "Bar", "position": [0, 0], "rotation": 30,
                 "components": [{"type": "CapsuleCollider", "size": [2.2, 0.2], "vertical": false}]}]
  })"));
  ObjectHandle bar = e.GetScene().Find("Bar")->Handle();
  struct Case {
    Vec2 point;
    bool inside;
  };
  float c = std::cos(30 * kDegToRad), s = std::sin(30 * kDegToRad);
  auto along = [&](float u, float v) { return Vec2{u * c - v * s, u * s + v * c}; };
  for (Case k : {Case{along(0, 0), true}, Case{along(0, 0.09f), true}, Case{along(0.8f, -0.08f), true},
                 Case{along(1.05f, 0.02f), true}, Case{along(0, 0.13f), false}, Case{along(1.15f, 0), false},
                 Case{along(1.0f, 0.12f), false}}) {
    EXPECT_EQ(e.Physics().OverlapPoint(k.point) == bar, k.inside) << k.point.x << ", " << k.point.y;
  }
}

}  // namespace
