#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "core/Catalogue.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/render/Picture.h"

namespace sf {

/// The picture on the on-screen button that stands for the current level's weapon
/// (the weapon upgrade menu's button): the kind's picture, or the empty-spot picture
/// while the level has no kind.
class ButtonGraphics : public ComponentBase<ButtonGraphics> {
 public:
  static constexpr std::string_view kTypeName = "ButtonGraphics";

  /// Set in the scene: the image on the button, the picture shown while the level has
  /// no kind, and one picture per kind by WeaponId.
  ObjectHandle buttonWeaponImage;
  Picture weaponSpot;
  std::array<Picture, kWeaponCount> weaponSprites;

  /// Shows kind `id`'s picture (an id outside 0..17 changes nothing).
  void ChangeButtonWeapon(int32_t id);
  void ChangeButtonWeapon(const Picture& weaponSprite);
  void ResetButtonWeapon();

  void Load(FieldReader& f) override;
};

}  // namespace sf
