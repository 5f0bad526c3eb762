#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ProjectileTestSupport.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/SceneLoader.h"
#include "weapons/PiercingShot.h"
#include "weapons/StraightShot.h"
#include "weapons/WeaponsComponents.h"

using namespace sf;
using namespace sf::test;

// A shot that misses goes once it is past its course's edge by the margin: it never
// flies on through the next course or for ever.
TEST(StraightShot, AShotThatLeavesItsCourseIsRemoved) {
  struct Case {
    const char* kind;
    bool (*isShot)(const GameObject&);
  };
  const Case cases[] = {
      {"Cannon", [](const GameObject& o) { return o.GetComponent<PiercingShot>() != nullptr; }},
      {"Sniper", [](const GameObject& o) { return o.GetComponent<PiercingShot>() != nullptr; }},
      {"Shotgun", [](const GameObject& o) { return o.GetComponent<StraightShot>() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ProjectileWorld w;
    w.settings.cannonReload = w.settings.sniperReload = w.settings.shotgunReload = 100;  // one shot
    GameObject* spots = w.GetScene().FindPath("Course/Spots");
    GameObject& weapon = w.Place(c.kind, {20, 0}, spots);  // the course spans x 18..22, y -2..2
    GameObject& ball = w.AddBall({21.2f, 0});
    w.Step(2);
    ProjectileWorld::MoveTo(ball, {21.2f, 5});  // the shots miss
    std::vector<ObjectHandle> shots;
    for (ObjectHandle h : weapon.Children())
      if (GameObject* s = w.Get(h); s && c.isShot(*s)) shots.push_back(h);
    ASSERT_FALSE(shots.empty());
    float furthest = 0;
    int steps = 0;
    auto live = [&] {
      int n = 0;
      for (ObjectHandle h : shots)
        if (GameObject* s = w.Get(h)) ++n, furthest = std::max(furthest, s->WorldPosition().x);
      return n;
    };
    while (live() > 0 && steps < 400) w.Step(), ++steps;
    EXPECT_EQ(live(), 0);
    EXPECT_LE(furthest, 22.0f + 1.0f) << "never past the margin";
    EXPECT_GT(furthest, 22.0f + 1.0f - 0.31f) << "gone in the step that would take it past";
  }
}

// Every straight shot's speed is its template's: a template without one, or with one
// that would leave the shot standing or flying backwards, does not load.
TEST(StraightShot, ATemplateWithoutAForwardStepDistanceIsRejectedWhenLoaded) {
  Engine engine;
  ComponentRegistry r;
  RegisterPlatformComponents(r);
  RegisterWeaponsComponents(r);
  auto shot = [](const char* type, const nlohmann::json* step) {
    nlohmann::json c = {{"type", type}};
    if (step) c["stepDistance"] = *step;
    return nlohmann::json{{"objects", {{{"name", "Shot"}, {"components", {c}}}}}};
  };
  const nlohmann::json zero = 0, backwards = -0.1, fine = 0.3;
  for (const char* type : {"StraightShot", "PiercingShot", "Spike"}) {
    SCOPED_TRACE(type);
    for (const nlohmann::json* step : {static_cast<const nlohmann::json*>(nullptr), &zero, &backwards}) {
      try {
        SceneLoader(engine, r).LoadJson(shot(type, step), "shot.json");
        ADD_FAILURE() << "loaded with " << (step ? step->dump() : "no step");
      } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("stepDistance"), std::string::npos) << e.what();
      }
    }
    Engine fresh;
    EXPECT_NO_THROW(SceneLoader(fresh, r).LoadJson(shot(type, &fine), "shot.json"));
  }
}
