/*
 * Puts the game's systems into their fresh state the moment the component is created, then opens
 * level 0. Load reads the object handles from the scene data, and the later steps look their
 * components up through them, so it has to run before Created. A step whose lookup gives null is
 * skipped and the rest still run.
 */
#include "persistence/AutoSave.h"

#include "core/BallScoring.h"
#include "core/MoneySystem.h"
#include "core/SceneRefs.h"
#include "platform/scene/FieldReader.h"
#include "progression/LevelSystem.h"
#include "progression/LevelUpgrades.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/WeaponSystem.h"
#include "progression/WeaponUpgrades.h"

namespace sf {

void AutoSave::Load(FieldReader& f) {
  f.Ref("ballSystem", ballSystem);
  f.Ref("levelSystem", levelSystem);
  f.Ref("moneySystem", moneySystem);
  f.Ref("UISystem", UISystem);
  f.Ref("weaponSystem", weaponSystem);
}

void AutoSave::Created() {
  // Restoring from the save file takes this place once the autosave exists; a start
  // that finds no save takes the fresh road, as every start does for now.
  FreshGame();
  // Comes last, so the level is changed only after upgrades, weapons and scoring have been reset.
  ShowFirstLevel();
}

void AutoSave::FreshGame() {
  Scene& scene = GetScene();
  if (auto* money = ComponentAt<MoneySystem>(scene, moneySystem)) money->ResetMoney();
  if (auto* prestige = ComponentAt<PrestigeSystem>(scene, UISystem)) prestige->AddTotalEarnings(0);
  if (auto* upgrades = ComponentAt<PrestigeUpgrades>(scene, UISystem)) upgrades->InitializeValues();
  if (auto* levels = ComponentAt<LevelUpgrades>(scene, UISystem)) levels->ResetUpgrades();
  if (auto* weapons = ComponentAt<WeaponUpgrades>(scene, UISystem)) weapons->ResetUpgrades();
  if (auto* weapons = ComponentAt<WeaponSystem>(scene, weaponSystem)) weapons->InitializeValues();
  // Looked up through the moneySystem handle because BallScoring shares that object with
  // MoneySystem.
  if (auto* scoring = ComponentAt<BallScoring>(scene, moneySystem)) scoring->InitializeValues();
}

void AutoSave::ShowFirstLevel() {
  if (auto* levels = ComponentAt<LevelSystem>(GetScene(), levelSystem)) levels->ChangeLevel(0);
}

}  // namespace sf
