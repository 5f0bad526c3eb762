/*
 * Tests the damage totals of WeaponUpgrades and the labels that show them, in a small scene built
 * from JSON instead of the full game. Reports arrive through IncreaseDamage and saved totals
 * through SetDamage; both must leave the label equal to DamageText of the total. The totals keep
 * their fractions and only the text is rounded. Labels are optional as a whole, but a list of the
 * wrong length fails the load.
 */
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/EngineComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/SceneLoader.h"
#include "app/ProgressionComponents.h"
#include "progression/WeaponUpgrades.h"

using namespace sf;
using nlohmann::json;

namespace {

// Builds one label per kind and a matching list of paths, in id order, so entry i of
// weaponDamageTexts is "Labels/Damage<i>". Without labels the field is left out altogether, which
// loads, unlike a short list.
json SceneWithLabels(bool withLabels) {
  json labels = json::array(), refs = json::array();
  for (int i = 0; i < 18; ++i) {
    std::string name = "Damage" + std::to_string(i);
    labels.push_back({{"name", name}, {"components", {{{"type", "TextLabel"}}}}});
    refs.push_back("Labels/" + name);
  }
  json upgrades = {{"type", "WeaponUpgrades"}};
  if (withLabels) upgrades["weaponDamageTexts"] = refs;
  return {{"objects",
           {{{"name", "UISystem"}, {"components", {upgrades}}}, {{"name", "Labels"}, {"children", labels}}}}};
}

// Registers just the platform and progression components, loads the scene and runs one step before
// a test reads anything.
struct UpgradesWorld {
  explicit UpgradesWorld(bool withLabels = true) {
    ComponentRegistry r;
    RegisterPlatformComponents(r);
    RegisterProgressionComponents(r);
    SceneLoader(engine, r).LoadJson(SceneWithLabels(withLabels), "test.json");
    engine.RunSteps(1);
  }
  Engine engine;
  WeaponUpgrades& Upgrades() { return *engine.GetScene().Find("UISystem")->GetComponent<WeaponUpgrades>(); }
  std::string Label(int id) {
    return engine.GetScene().FindPath("Labels/Damage" + std::to_string(id))->GetComponent<TextLabel>()->text;
  }
};

}  // namespace

TEST(WeaponUpgrades, StartsWithEveryLevelAndTotalAtZero) {
  UpgradesWorld w;
  for (int id = 0; id < 18; ++id) {
    EXPECT_EQ(w.Upgrades().upgrade1Levels[size_t(id)], 0);
    EXPECT_EQ(w.Upgrades().upgrade2Levels[size_t(id)], 0);
    EXPECT_EQ(w.Upgrades().upgrade3Levels[size_t(id)], 0);
    EXPECT_EQ(w.Upgrades().weaponDamages[size_t(id)], 0.0);
    EXPECT_EQ(w.Label(id), "Total damage dealt: 0");
  }
}

TEST(WeaponUpgrades, HitReportsAddToTheirKindAndRewriteItsLabel) {
  UpgradesWorld w;
  w.Upgrades().IncreaseDamage(2, 10.0);
  w.Upgrades().IncreaseDamage(2, 10.0);
  // The total keeps the 0.1 while the label still reads 0, so small reports are not lost to
  // rounding.
  w.Upgrades().IncreaseDamage(0, 0.1);
  EXPECT_DOUBLE_EQ(w.Upgrades().GetDamage()[2], 20.0);
  EXPECT_DOUBLE_EQ(w.Upgrades().GetDamage()[0], 0.1);
  EXPECT_EQ(w.Label(2), "Total damage dealt: 20");
  EXPECT_EQ(w.Label(0), "Total damage dealt: 0");
  EXPECT_EQ(w.Label(1), "Total damage dealt: 0");
}

TEST(WeaponUpgrades, DamageLabelsRoundToWholeHitPoints) {
  struct Case {
    double total;
    const char* text;
  };
  for (Case c : {Case{0.4, "Total damage dealt: 0"}, Case{0.6, "Total damage dealt: 1"},
                 Case{1234.56, "Total damage dealt: 1235"}, Case{2500000, "Total damage dealt: 2500000"}}) {
    // DamageText needs no scene. Large totals stay in plain digits, unlike the shop's prices with
    // their K and B.
    EXPECT_EQ(WeaponUpgrades::DamageText(c.total), c.text);
  }
}

TEST(WeaponUpgrades, IgnoresReportsForIdsOutsideTheCatalogue) {
  UpgradesWorld w;
  // Valid ids are 0 to 17, so these are the nearest ones outside at either end.
  w.Upgrades().IncreaseDamage(-1, 5);
  w.Upgrades().IncreaseDamage(18, 5);
  for (double d : w.Upgrades().weaponDamages) EXPECT_EQ(d, 0.0);
}

TEST(WeaponUpgrades, RestoredTotalsRewriteEveryLabel) {
  UpgradesWorld w;
  std::array<double, 18> saved{};
  for (int i = 0; i < 18; ++i) saved[size_t(i)] = i * 100.0;
  w.Upgrades().SetDamage(saved);
  EXPECT_EQ(w.Label(17), "Total damage dealt: 1700");
  // Reports add to the restored total: 17 x 100 = 1700, then 1701.
  w.Upgrades().IncreaseDamage(17, 1);
  EXPECT_EQ(w.Label(17), "Total damage dealt: 1701");
}

TEST(WeaponUpgrades, WorksWithoutLabels) {
  UpgradesWorld w(false);
  w.Upgrades().IncreaseDamage(3, 2.5);
  EXPECT_DOUBLE_EQ(w.Upgrades().weaponDamages[3], 2.5);
}

TEST(WeaponUpgrades, WantsOneDamageLabelPerKind) {
  Engine engine;
  ComponentRegistry r;
  RegisterPlatformComponents(r);
  RegisterProgressionComponents(r);
  // One reference where eighteen are wanted; "A" exists, so the load fails for the length of the
  // list.
  json scene = {{"objects",
                 {{{"name", "A"}},
                  {{"name", "UISystem"}, {"components", {{{"type", "WeaponUpgrades"}, {"weaponDamageTexts", {"A"}}}}}}}}};
  EXPECT_THROW(SceneLoader(engine, r).LoadJson(scene, "test.json"), LoadError);
}

// Continuous weapons report a fraction of a hit point every step; the label must still
// read the rounded total after every one of them.
TEST(WeaponUpgrades, KeepsTheLabelInStepWithManySmallReports) {
  UpgradesWorld w;
  // The total carries over from one step size to the next: 200 reports each bring it to about 20,
  // 70, 170 and 172.5. It passes many halves on the way, where a label kept by a shortcut could
  // part from the rounded total.
  for (double step : {0.1, 0.25, 0.5, 0.0125}) {
    for (int i = 0; i < 200; ++i) {
      w.Upgrades().IncreaseDamage(1, step);
      // Compared with DamageText of the current total, not with a fixed string, so accumulated
      // floating-point error cannot fail the test; ASSERT stops at the first report that differs.
      ASSERT_EQ(w.Label(1), WeaponUpgrades::DamageText(w.Upgrades().weaponDamages[1])) << step << " x " << i;
    }
  }
}
