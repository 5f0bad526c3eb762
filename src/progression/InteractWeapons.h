#pragma once
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"
#include "platform/Input.h"
#include "platform/base/Math.h"
#include "platform/render/Picture.h"

namespace sf {

class GameObject;
class SpriteRenderer;
class WeaponSystem;

/// Turns taps into weapon purchases and sales. A tap on an empty weapon spot buys a
/// weapon for it (the placement sound plays even when the money does not cover the
/// price). A tap on a placed weapon marks it for selling: it shows the selling picture
/// (the coin) alone, above every other part of the weapon, whose pictures (a barrel, a
/// nozzle, a blade) are hidden until the mark ends, and its radius. A second tap on it more than half a second of game time later sells
/// it for a third of the current price; a quicker second tap, or a tap on another
/// weapon, starts the wait again on the tapped weapon. A tap that ends on nothing, or
/// on something else than it began on, ends the selling selection.
///
/// Taps count only while no window is open: the weapon selection screen, an upgrade
/// menu, the settings, the offline income window, the tutorial. A marked weapon's wait
/// keeps running meanwhile.
///
/// Shares its object with WeaponSystem. The point queries look at the "Weapon" and
/// "WeaponSpot" layers only, so a ball rolling over a spot never swallows the tap.
class InteractWeapons : public ComponentBase<InteractWeapons> {
 public:
  static constexpr std::string_view kTypeName = "InteractWeapons";
  /// Seconds of game time a marked weapon waits before a second tap sells it.
  static constexpr float kSellDelay = 0.5f;

  bool isSelling = false;
  /// Seconds since the current selling selection began.
  float selectTime = 0;
  ObjectHandle curSellingWeapon;
  /// What the current touch began on (null: nothing).
  ObjectHandle touchedObject;
  ObjectHandle touchHit;
  /// The marked weapon's own picture, put back when the selection ends.
  Picture curSellingSprite;
  Touch touch;
  Vec3 touchPos;
  /// Set in the scene: the camera object, the objects carrying MoneySystem, the screen
  /// components and SoundSystem, and the picture a marked weapon shows.
  ObjectHandle cam;
  ObjectHandle moneySystem;
  ObjectHandle UISystem;
  ObjectHandle soundSystem;
  Picture weaponSelling;
  /// Optional: the objects carrying SpotFeedback (a purchase's burst, a refusal's shake)
  /// and ScoreFeedback (the refund of a sale, floating over the sold weapon).
  ObjectHandle spotFeedback;
  ObjectHandle scoreFeedback;
  /// The colour of a sale's refund figure.
  static constexpr Color kRefundColor{1, 0.86f, 0.35f, 1};

  void Update(float dt) override;
  void Load(FieldReader& f) override;

 private:
  /// A window that takes the player's attention is open.
  bool WindowOpen() const;
  /// The weapon or spot under a screen point, or null.
  ObjectHandle QueryAt(Vec2 screen);
  void TouchEnded();
  void TapOnWeapon(GameObject& weapon);
  void BuyWeapon(GameObject& weaponSpot);
  void SellWeapon(GameObject& weapon);
  void CancelSelection();
  void Mark(GameObject& weapon);
  void Unmark();
  /// Hides the pictures of the weapon's parts (its radius and its spot aside) and
  /// returns the highest drawing order among its parts.
  int HideParts(GameObject& object, bool isWeapon);
  WeaponSystem* Weapons() const;

  /// The marked weapon's own drawing order, and the parts its mark hid.
  int curSellingOrder_ = 0;
  std::vector<ComponentRef<SpriteRenderer>> hiddenParts_;
};

}  // namespace sf
