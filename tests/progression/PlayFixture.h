#pragma once
// A small game scene for playing: two levels (LevelPochinko with the spots Left and
// Right, LevelFunnel with one), the Laser, Gas and Gun as plain templates, every
// screen component on "UISystem", the selection screen, two upgrade menus with their
// pages, small settings and offline windows in the top corners (away from the spots),
// the menu buttons, a level row of two buttons, five sound sources and the start-up.
// Touches go through the engine's input in design units, as a finger's would.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/GameSession.h"
#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/GameSettings.h"
#include "core/MoneySystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiRect.h"
#include "presentation/Tutorial.h"
#include "progression/ButtonGraphics.h"
#include "progression/InteractWeapons.h"
#include "progression/LevelSystem.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/UpgradeSystem.h"
#include "progression/WeaponSelection.h"
#include "progression/WeaponSystem.h"

namespace sf::test {

inline GameSettings PlaySettings() {
  GameSettings s;
  s.ballSpawnTime = 3;
  s.ballCost = 1;
  s.ballMinHP = 20;
  s.startMoney = 10;
  return s;
}

class PlayWorld {
 public:
  /// Spot indices in `weaponsUnused`.
  static constexpr size_t kLeft = 0, kRight = 1, kFunnel = 2;

  explicit PlayWorld(GameSettings settings = PlaySettings()) : settings_(settings), engine_(EngineConfig{0.02f, 8, 7}) {
    engine_.Provide<const GameSettings>(&settings_);
    ComponentRegistry registry;
    GameSession::RegisterAll(registry);
    SceneLoader(engine_, registry).LoadFile(std::string(SHRINKFALL_TEST_DIR) + "/progression/fixtures/play.json");
    engine_.RunSteps(1);  // every component has started
  }

  Engine& engine() { return engine_; }
  Scene& scene() { return engine_.GetScene(); }

  GameObject& At(const std::string& path) {
    GameObject* o = scene().FindPath(path);
    if (!o) throw std::runtime_error("fixture has no " + path);
    return *o;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = At(path).GetComponent<T>();
    if (!c) throw std::runtime_error(path + " lacks the component");
    return *c;
  }
  WeaponSystem& weapons() { return Get<WeaponSystem>("WeaponSystem"); }
  InteractWeapons& interact() { return Get<InteractWeapons>("WeaponSystem"); }
  MoneySystem& money() { return Get<MoneySystem>("MoneySystem"); }
  BallSystem& balls() { return Get<BallSystem>("BallSystem"); }
  LevelSystem& levels() { return Get<LevelSystem>("LevelSystem"); }
  UpgradeSystem& menus() { return Get<UpgradeSystem>("UISystem"); }
  WeaponSelection& selection() { return Get<WeaponSelection>("UISystem"); }
  PrestigeUpgrades& prestige() { return Get<PrestigeUpgrades>("UISystem"); }
  Tutorial& tutorial() { return Get<Tutorial>("UISystem"); }
  Button& ButtonAt(const std::string& path) { return Get<Button>(path); }

  /// Plays of one of the five sources ("Coin", "Click", "Whoosh", "WeaponSet", "BallPop").
  int Plays(const std::string& sound) { return Get<AudioSource>("SoundSystem/" + sound).PlayCount(); }

  /// The spot with index `i`, wherever it hangs now.
  GameObject& Spot(size_t i) {
    GameObject* o = scene().Get(weapons().weaponsUnused.at(i));
    if (!o) throw std::runtime_error("spot gone");
    return *o;
  }
  /// The tint of spot `i`'s ring: green while the price is covered, else red.
  Color Ring(size_t i) { return Spot(i).GetComponent<SpriteRenderer>()->color; }
  TextLabel& Cost(size_t i) { return *Spot(i).FindChild("Canvas")->FindChild("Cost")->GetComponent<TextLabel>(); }
  /// The weapon standing on spot `i`, or null.
  GameObject* WeaponOn(size_t i) {
    GameObject& s = Spot(i);
    return s.ActiveSelf() ? nullptr : s.Parent();
  }

  /// Where a world point shows on the screen.
  Vec2 ScreenOf(Vec2 world) { return Get<Camera>("Camera").WorldToScreen(world); }
  Vec2 ScreenOf(GameObject& o) { return ScreenOf(o.WorldPosition().XY()); }
  Vec2 ScreenOfSpot(size_t i) { return ScreenOf(Spot(i)); }
  /// The centre of a UI control.
  Vec2 ScreenOfControl(const std::string& path) { return UiRect::BoxOf(At(path))->Center(); }

  /// A finger goes down (one frame passes).
  void Press(Vec2 screen) {
    engine_.GetInput().PointerDown(kFinger, screen);
    engine_.RunSteps(1);
  }
  /// The finger comes up (one frame passes).
  void Release(Vec2 screen) {
    engine_.GetInput().PointerUp(kFinger, screen);
    engine_.RunSteps(1);
  }
  void Tap(Vec2 screen) {
    Press(screen);
    Release(screen);
  }
  void TapSpot(size_t i) { Tap(ScreenOfSpot(i)); }
  void TapWeaponOn(size_t i) { Tap(ScreenOf(*WeaponOn(i))); }
  void TapControl(const std::string& path) { Tap(ScreenOfControl(path)); }
  /// Game time passes with no touch.
  void Wait(double seconds) { engine_.RunSeconds(seconds); }

  /// A fresh game that has picked the Laser for the first level on the selection screen.
  void PickLaser() { TapControl("Windows/Selection/Kind0"); }

 private:
  static constexpr int kFinger = 1;
  GameSettings settings_;
  Engine engine_;
};

}  // namespace sf::test
