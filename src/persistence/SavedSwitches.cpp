/*
 * Carries the two sound switches between Settings and the save file. Created restores them and
 * takes a baseline, Update compares Settings with it, and a difference goes to Write, which loads
 * the record, changes the two members and saves it. The file work is done on the calling thread
 * through a temporary SaveFile, not through the save writer.
 */
#include "persistence/SavedSwitches.h"

#include "core/MoneySystem.h"
#include "core/SceneRefs.h"
#include "persistence/SaveFile.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/scene/FieldReader.h"
#include "presentation/Settings.h"
#include "progression/WeaponSystem.h"

namespace sf {

void SavedSwitches::Load(FieldReader& f) {
  f.Ref("UISystem", UISystem);
  f.OptionalRef("moneySystem", moneySystem);
  f.OptionalRef("weaponSystem", weaponSystem);
}

void SavedSwitches::Created() {
  settings_ = ComponentAt<Settings>(GetScene(), UISystem);
  Settings* settings = settings_;
  Storage* storage = GetEngine().Find<Storage>();
  if (!settings || !storage) return;
  SaveFile::LoadResult loaded = SaveFile(*storage).Load();
  for (const std::string& note : loaded.notes) Log::Info("save: " + note);
  if (loaded.data) settings->SetVolume(loaded.data->musicStatus, loaded.data->effectsStatus);
  // Read back from Settings, so the baseline holds with or without a saved record and the restore
  // does not count as a change.
  music_ = settings->GetMusicStatus();
  effects_ = settings->GetEffectsStatus();
}

void SavedSwitches::Update(float) {
  if (!settings_) return;
  bool music = settings_->GetMusicStatus(), effects = settings_->GetEffectsStatus();
  if (music == music_ && effects == effects_) return;
  // The baseline moves before the write, so a failed write is not repeated on every update, only
  // at the next change.
  music_ = music;
  effects_ = effects;
  Write(music, effects);
}

void SavedSwitches::Write(bool music, bool effects) {
  Storage* storage = GetEngine().Find<Storage>();
  if (!storage) return;
  SaveFile file(*storage);
  // Loaded afresh each time, so values saved since start-up are kept.
  SaveFile::LoadResult loaded = file.Load();
  SaveData record;
  if (loaded.data) {
    record = *loaded.data;
  } else {
    // A first record: what a fresh game holds, so a later full start-up reads a fresh game.
    if (auto* money = ComponentAt<MoneySystem>(GetScene(), moneySystem)) record.money = money->GetMoneyAmount();
    if (auto* weapons = ComponentAt<WeaponSystem>(GetScene(), weaponSystem)) record.weaponCost = weapons->GetWeaponCost();
  }
  record.musicStatus = music;
  record.effectsStatus = effects;
  if (SaveFile::WriteResult r = file.Save(record); !r) Log::Error("save: the switch states were not saved: " + r.error);
}

}  // namespace sf
