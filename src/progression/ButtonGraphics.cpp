/*
 * Swaps the picture on the weapon button, taking kind pictures from a table filled at load and
 * falling back to weaponSpot on a reset.
 */
#include "progression/ButtonGraphics.h"

#include "core/SceneRefs.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Image.h"

namespace sf {

void ButtonGraphics::Load(FieldReader& f) {
  f.Ref("buttonWeaponImage", buttonWeaponImage);
  weaponSpot = ReadPicture(f, "weaponSpot");
  std::vector<Picture> sprites = ReadPictures(f, "weaponSprites");
  // std::copy does not check the room in the fixed array, so the count has to match before it
  // runs.
  if (sprites.size() != weaponSprites.size()) f.Fail("weaponSprites", "expected one picture per weapon kind, 18 in all");
  std::copy(sprites.begin(), sprites.end(), weaponSprites.begin());
}

void ButtonGraphics::ChangeButtonWeapon(int32_t id) {
  if (id >= 0 && id < kWeaponCount) ChangeButtonWeapon(weaponSprites[size_t(id)]);
}

void ButtonGraphics::ChangeButtonWeapon(const Picture& weaponSprite) {
  if (auto* image = ComponentAt<Image>(GetScene(), buttonWeaponImage)) image->SetPicture(weaponSprite);
}

void ButtonGraphics::ResetButtonWeapon() { ChangeButtonWeapon(weaponSpot); }

}  // namespace sf
