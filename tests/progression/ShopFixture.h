/*
 * Builds a scene from JSON composed in code, loads it with the components that GameSession
 * registers, and gives tests typed access to the result. Scene() assembles the object tree with
 * Named() and Track(), the constructor loads it and runs one step, and the accessors then find
 * objects by path through At(). Weapon() and Level() spell the same paths that Scene() lays out,
 * so a renamed object must change in both places. Purchases run on the real components and are
 * read back from labels, bars, buttons and public fields.
 */
#pragma once
// A small scene holding both upgrade shops: every control of the 18 weapon pages and
// the 18 level pages (Shop/W<id>/T<n>/Buy|Bar|Cost, Shop/W<id>/Damage|DPS and
// Shop/L<id>/T<n>/Buy|Bar|Cost|Text), the money with its scoring, the ball drops, the
// sounds and two finishes on two levels.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/GameSession.h"
#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/CheckFinish.h"
#include "core/GameSettings.h"
#include "core/MoneySystem.h"
#include "platform/Engine.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressBar.h"
#include "progression/LevelUpgrades.h"
#include "progression/WeaponUpgrades.h"

namespace sf::test {

class ShopWorld {
 public:
  // The settings are copied in, so a test fills in its values before it builds the world; later
  // changes to its own struct do not arrive here.
  explicit ShopWorld(GameSettings settings = {}) : settings_(settings) {
    // The engine receives a pointer to the member, and receives it before loading so that the
    // settings are in place when the components are created.
    engine_.Provide<const GameSettings>(&settings_);
    ComponentRegistry registry;
    GameSession::RegisterAll(registry);
    SceneLoader(engine_, registry).LoadJson(Scene(), "shop.json");
    engine_.RunSteps(1);
  }

  // Both shops sit on the one UISystem object, as money and scoring share MoneySystem, so the
  // component type tells them apart. The references are good only while this world lives.
  WeaponUpgrades& weapons() { return *At("UISystem").GetComponent<WeaponUpgrades>(); }
  LevelUpgrades& levels() { return *At("UISystem").GetComponent<LevelUpgrades>(); }
  MoneySystem& money() { return *At("MoneySystem").GetComponent<MoneySystem>(); }
  BallScoring& scoring() { return *At("MoneySystem").GetComponent<BallScoring>(); }
  BallSystem& balls() { return *At("BallSystem").GetComponent<BallSystem>(); }
  // Only LevelPochinko and LevelFunnel have a finish here; another name makes At() throw.
  CheckFinish& finish(const std::string& level) {
    return *At("Levels/" + level + "/Finishes/Low").GetComponent<CheckFinish>();
  }

  /// Money set without a refresh, as a save restores it; the next credit refreshes.
  void Afford(double amount) { money().AddMoney(amount - money().GetMoneyAmount(), false); }

  // Returns the label as displayed, number formatting included, so tests compare strings such as
  // "13.72K" rather than prices.
  std::string Text(const std::string& path) { return At(path).GetComponent<TextLabel>()->text; }
  std::string WeaponCost(int id, int track) { return Text(Weapon(id, track) + "/Cost"); }
  bool WeaponBuyable(int id, int track) { return At(Weapon(id, track) + "/Buy").GetComponent<Button>()->IsEnabled(); }
  // The filled share from 0 to 1: 4 levels bought on a track of 10 read 0.4.
  float WeaponBar(int id, int track) { return At(Weapon(id, track) + "/Bar").GetComponent<ProgressBar>()->Fraction(); }
  std::string LevelCost(int id, int track) { return Text(Level(id, track) + "/Cost"); }
  std::string LevelText(int id, int track) { return Text(Level(id, track) + "/Text"); }
  bool LevelBuyable(int id, int track) { return At(Level(id, track) + "/Buy").GetComponent<Button>()->IsEnabled(); }
  // Clicking this button goes through the action wired in Track(), which a direct call of
  // BuyUpgrade1 would bypass.
  Button& LevelButton(int id, int track) { return *At(Level(id, track) + "/Buy").GetComponent<Button>(); }
  Button& WeaponButton(int id, int track) { return *At(Weapon(id, track) + "/Buy").GetComponent<Button>(); }

  Engine& engine() { return engine_; }

 private:
  // Ids count from 0 but tracks from 1: Weapon(5, 3) gives "Shop/W5/T3".
  static std::string Weapon(int id, int track) { return "Shop/W" + std::to_string(id) + "/T" + std::to_string(track); }
  static std::string Level(int id, int track) { return "Shop/L" + std::to_string(id) + "/T" + std::to_string(track); }

  GameObject& At(const std::string& path) {
    GameObject* o = engine_.GetScene().FindPath(path);
    // Throwing with the path makes a mistyped name fail its test with a readable message instead
    // of a null dereference.
    if (!o) throw std::runtime_error("shop fixture has no " + path);
    return *o;
  }

  // The defaults are explicit empty arrays because a bare {} would become a JSON null.
  static nlohmann::json Named(const std::string& name, nlohmann::json comps = nlohmann::json::array(),
                              nlohmann::json children = nlohmann::json::array()) {
    return {{"name", name}, {"components", comps}, {"children", children}};
  }

  static nlohmann::json Track(int n, const std::string& owner, int id) {
    using nlohmann::json;
    // A click calls the numbered method of the owner with the page's id: Track(2, "LevelUpgrades",
    // 7) leads to BuyUpgrade2(7) on the level shop.
    json action = {{"target", "UISystem"}, {"component", owner}, {"action", "BuyUpgrade" + std::to_string(n)},
                   {"value", id}};
    // The outer braces around each component make an array holding one object; with one pair fewer
    // the list would turn into the object itself.
    return Named("T" + std::to_string(n), json::array(),
                 {Named("Buy", {{{"type", "Button"}, {"actions", {action}}}}),
                  Named("Bar", {{{"type", "ProgressBar"}}}), Named("Cost", {{{"type", "TextLabel"}}}),
                  Named("Text", {{{"type", "TextLabel"}}})});
  }

  static nlohmann::json Scene() {
    using nlohmann::json;
    json pages = json::array();
    json weapons = {{"type", "WeaponUpgrades"}, {"moneySystem", "MoneySystem"}, {"soundSystem", "SoundSystem"}};
    json levels = {{"type", "LevelUpgrades"},
                   {"moneySystem", "MoneySystem"},
                   {"soundSystem", "SoundSystem"},
                   {"ballSystem", "BallSystem"},
                   {"finishes", {"Levels/LevelPochinko/Finishes/Low", "Levels/LevelFunnel/Finishes/Low"}}};
    // Ids are appended in ascending order, so entry i of every list below belongs to id i, which
    // is also the value its buttons pass.
    for (int i = 0; i < 18; ++i) {
      std::string w = "Shop/W" + std::to_string(i), l = "Shop/L" + std::to_string(i);
      pages.push_back(Named("W" + std::to_string(i), json::array(),
                            {Track(1, "WeaponUpgrades", i), Track(2, "WeaponUpgrades", i), Track(3, "WeaponUpgrades", i),
                             Named("Damage", {{{"type", "TextLabel"}}}), Named("DPS", {{{"type", "TextLabel"}}})}));
      pages.push_back(Named("L" + std::to_string(i), json::array(),
                            {Track(1, "LevelUpgrades", i), Track(2, "LevelUpgrades", i), Track(3, "LevelUpgrades", i)}));
      // The keys do not exist at first: operator[] creates a null and push_back turns it into an
      // array.
      for (int n = 1; n <= 3; ++n) {
        std::string t = "/T" + std::to_string(n);
        std::string k = "upgrade" + std::to_string(n);
        weapons[k + "Buttons"].push_back(w + t + "/Buy");
        weapons[k + "Sliders"].push_back(w + t + "/Bar");
        weapons[k + "Costs"].push_back(w + t + "/Cost");
        levels[k + "Buttons"].push_back(l + t + "/Buy");
        levels[k + "Sliders"].push_back(l + t + "/Bar");
        levels[k + "Costs"].push_back(l + t + "/Cost");
        levels[k + "Descriptions"].push_back(l + t + "/Text");
      }
      weapons["weaponDamageTexts"].push_back(w + "/Damage");
      weapons["weaponDPSTexts"].push_back(w + "/DPS");
    }
    // Gives the path Levels/<name>/Finishes/Low, which both finish() and the level shop's
    // "finishes" list rely on.
    auto level = [](const std::string& name) {
      json f = {{"name", "Low"},
                {"tag", "RewardLow"},
                {"components", {{{"type", "CheckFinish"}, {"moneySystem", "MoneySystem"}, {"soundSystem", "SoundSystem"}}}}};
      return json{{"name", name}, {"children", {{{"name", "Finishes"}, {"children", {f}}}}}};
    };
    return {{"physics", {{"layers", {"Default", "Ball"}}}},
            {"templates", {{{"name", "Ball"}}, {{"name", "GoldenBall"}}}},
            {"objects",
             {Named("UISystem", {levels, weapons}),
              Named("MoneySystem",
                    {{{"type", "MoneySystem"},
                      {"weaponSystem", "WeaponSystem"},
                      {"UISystem", "UISystem"},
                      {"mainMoneyCounter", "HUD/Money"},
                      {"mpsCounter", "HUD/Mps"}},
                     {{"type", "BallScoring"},
                      {"UISystem", "UISystem"},
                      {"finishes", json::array()},
                      {"levelIncomeTexts", json::array()}}}),
              Named("BallSystem", {{{"type", "BallSystem"},
                                    {"ballColors", {"#ffffff"}},
                                    {"ballTemplate", "Templates/Ball"},
                                    {"goldenBallTemplate", "Templates/GoldenBall"},
                                    {"weaponSystem", "WeaponSystem"},
                                    {"levels", json::array()}}}),
              Named("SoundSystem", {{{"type", "SoundSystem"}}}), Named("WeaponSystem", {{{"type", "WeaponSystem"}, {"ballSystem", "BallSystem"}, {"moneySystem", "MoneySystem"}}}),
              Named("HUD", json::array(),
                    {Named("Money", {{{"type", "TextLabel"}}}), Named("Mps", {{{"type", "TextLabel"}}})}),
              {{"name", "Levels"}, {"children", {level("LevelPochinko"), level("LevelFunnel")}}},
              Named("Shop", json::array(), pages)}}};
  }

  // Declared before the engine so that it is destroyed after it; the engine holds a pointer to it.
  GameSettings settings_;
  Engine engine_;
};

}  // namespace sf::test
