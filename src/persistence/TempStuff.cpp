#include "persistence/TempStuff.h"

#include "core/MoneySystem.h"
#include "core/SceneRefs.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveGameSystem.h"
#include "persistence/StatisticsFile.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/base/Storage.h"
#include "platform/scene/FieldReader.h"
#include "progression/PrestigeSystem.h"

namespace sf {

void TempStuff::Load(FieldReader& f) {
  f.Ref("moneySystem", moneySystem);
  f.Ref("UISystem", UISystem);
}

const UiActionTable<TempStuff>& TempStuff::UiActions() {
  static const UiActionTable<TempStuff> table = {
      {"DoubleMoney", &TempStuff::DoubleMoney},
      {"DeleteSave", &TempStuff::DeleteSave},
  };
  return table;
}

void TempStuff::DoubleMoney() {
  if (auto* money = ComponentAt<MoneySystem>(GetScene(), moneySystem)) money->AddMoney(kDebugMoney, false);
  if (auto* prestige = ComponentAt<PrestigeSystem>(GetScene(), UISystem)) prestige->AddTotalEarnings(kDebugMoney);
}

void TempStuff::DeleteSave() {
  Engine& engine = GetEngine();
  float scale = engine.TimeScale();
  engine.SetTimeScale(0);
  Storage* storage = engine.Find<Storage>();
  if (!storage) {
    Log::Error("delete save: this game has no data folder");
    engine.SetTimeScale(scale);
    return;
  }
  // No save may follow the deletion, not even the one a quit writes, or the deleted
  // state would come back at the next start.
  SaveGameSystem* saves = engine.Find<SaveGameSystem>();
  if (saves) saves->StopSaving();
  if (SaveFile::WriteResult deleted = SaveFile(*storage).Delete(); !deleted) {
    Log::Error("delete save: " + deleted.error);
    if (saves) saves->ResumeSaving();  // the old save stays, and the game goes on saving
    engine.SetTimeScale(scale);
    return;
  }
  if (Storage::Status cleared = storage->ClearPreferences(); !cleared)
    Log::Warning("delete save: the preferences stay: " + cleared.error);
  // The statistics belong to the game deleted: the next one counts from nothing.
  if (storage->Exists(StatisticsFile::kFileName))
    if (Storage::Status removed = storage->Remove(StatisticsFile::kFileName); !removed)
      Log::Warning("delete save: the statistics stay: " + removed.error);
  engine.RequestQuit();
}

}  // namespace sf
