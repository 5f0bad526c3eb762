#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Catalogue.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"

namespace sf {

class Button;
class GameObject;
class LevelSystem;
class LevelUpgrades;
class MoneySystem;
class Panel;
class SpriteRenderer;
class UiRect;
class UpgradeSystem;
class WeaponSelection;
class WeaponSystem;
class WeaponUpgrades;

/// Keeps a next step in view: the cheapest thing the player can afford now, among what
/// the screen offers, wears a gently pulsing ring. With no upgrade menu open that is a
/// free kind to choose, an empty spot on the level on screen, the menu button that leads
/// to an affordable upgrade of the level or its kind, or the button of an opened level
/// that still has no kind; with a menu open, the cheapest affordable track's buy button
/// in it (at equal prices the first of that list wins, the weapon menu before the
/// level menu). One ring at a time, re-chosen every frame from plain numbers (nothing is
/// allocated or looked up per frame): it moves as soon as the money changes.
///
/// A UI target gets the ring as its last child, so it follows the control (scrolling
/// with the level row, hiding with its menu); a spot gets a world ring over it.
class PurchaseHighlight : public ComponentBase<PurchaseHighlight> {
 public:
  static constexpr std::string_view kTypeName = "PurchaseHighlight";

  /// Set in the scene: the objects carrying MoneySystem, WeaponSystem, LevelSystem and
  /// the screen components, and the two buttons that open the upgrade menus.
  ObjectHandle moneySystem;
  ObjectHandle weaponSystem;
  ObjectHandle levelSystem;
  ObjectHandle UISystem;
  ObjectHandle weaponMenuButton;
  ObjectHandle levelMenuButton;

  float period = 1.2f;       ///< seconds of one pulse
  float spotRingSize = 1.1f; ///< world units across, at the pulse's smallest
  Color color{1, 0.86f, 0.3f, 1};

  /// What carries the ring now: a UI control, or a spot (null when nothing is
  /// affordable in view).
  GameObject* Target() const { return target_; }
  /// The price of the highlighted step (0 for a free one).
  double TargetPrice() const { return targetPrice_; }

  void Load(FieldReader& f) override;
  void Start() override;
  void Update(float dt) override;

 private:
  struct Choice {
    GameObject* target = nullptr;
    double price = 0;
    bool spot = false;
  };
  Choice Choose() const;
  void Consider(Choice& best, GameObject* target, double price, bool spot) const;
  void CheapestTrack(Choice& best, int menu, int32_t id, GameObject* leadsThere) const;
  void MoveTo(const Choice& c);
  void Pulse();

  ComponentRef<MoneySystem> money_;
  ComponentRef<WeaponSystem> weapons_;
  ComponentRef<LevelSystem> levels_;
  ComponentRef<UpgradeSystem> menus_;
  ComponentRef<WeaponUpgrades> weaponShop_;
  ComponentRef<LevelUpgrades> levelShop_;
  ComponentRef<WeaponSelection> selection_;
  GameObject* weaponMenuButton_ = nullptr;
  GameObject* levelMenuButton_ = nullptr;
  /// Resolved once: the kind buttons, the level buttons and the buy buttons of every
  /// track (menu 0 by WeaponId, menu 1 by LevelId).
  std::array<ComponentRef<Button>, kWeaponCount> kindButtons_{};
  std::array<ComponentRef<Button>, kLevelCount> levelButtons_{};
  std::array<std::array<std::array<ComponentRef<Button>, kWeaponCount>, 3>, 2> trackButtons_{};
  /// The spots by index with the level each stands on (a spot moves under the weapon
  /// placed on it and back, so it is looked up by handle).
  std::vector<ObjectHandle> spots_;
  std::vector<int32_t> spotLevels_;

  GameObject* target_ = nullptr;
  double targetPrice_ = 0;
  bool targetIsSpot_ = false;
  GameObject* ring_ = nullptr;
  ObjectHandle ringHandle_;
  UiRect* ringRect_ = nullptr;
  Panel* ringPanel_ = nullptr;
  GameObject* spotRing_ = nullptr;
  /// How much wider than round the spot ring is drawn, to go round a widened price tag.
  float spotStretch_ = 1;
  SpriteRenderer* spotSprite_ = nullptr;
  float clock_ = 0;
};

}  // namespace sf
