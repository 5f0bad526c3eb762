#pragma once
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sf {

class Settings;

/// Keeps the music and effects switches across launches until the start-up restores
/// the whole save: when created it hands the saved switch states to Settings, and
/// when a switch changes it writes them to the save file (keeping every other member
/// of the record there, or the fresh-game values when there is none).
///
/// Only the two switch members: once the start-up loads the save and the autosave
/// writes it every second, their load and save take this one's place.
class SavedSwitches : public ComponentBase<SavedSwitches> {
 public:
  static constexpr std::string_view kTypeName = "SavedSwitches";

  /// Set in the scene: the objects carrying Settings ("UISystem"), MoneySystem and
  /// WeaponSystem (for a first record's money and weapon price).
  ObjectHandle UISystem;
  ObjectHandle moneySystem;
  ObjectHandle weaponSystem;

  void Created() override;
  void Update(float dt) override;
  void Load(FieldReader& f) override;

 private:
  void Write(bool music, bool effects);
  Settings* settings_ = nullptr;
  bool music_ = true;
  bool effects_ = true;
};

}  // namespace sf
