/*
 * Brings a game session up and then keeps it on disk. Created reads the statistics, restores the
 * save or sets up a fresh game, and tells the player of anything that could not be read. From then
 * on a routine that re-arms itself counts the elapsed play and hands the scene's state to the
 * SaveGameSystem. Write results come back later, so CheckWrites looks at them on the next save and
 * drives the warning through the shared failing_ flag. Components are looked up through their
 * object handles on each use, and no pointer to them is kept.
 */
#include "persistence/AutoSave.h"

#include <algorithm>
#include <cmath>

#include "ads/AdDouble.h"
#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/GameSettings.h"
#include "core/MoneySystem.h"
#include "core/PlayStatistics.h"
#include "core/SceneRefs.h"
#include "persistence/OfflineIncome.h"
#include "persistence/SaveGameSystem.h"
#include "persistence/SaveRepair.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/scene/FieldReader.h"
#include "persistence/SoundSwitches.h"
#include "progression/TutorialState.h"
#include "progression/LevelSystem.h"
#include "progression/LevelUpgrades.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/WeaponSystem.h"
#include "progression/WeaponUpgrades.h"

namespace sf {

namespace {

/// A saved array (always of the components' length once read) as the owner's array.
template <class T, size_t N>
std::array<T, N> ToArray(const std::vector<T>& v) {
  // The zero-initialised array and the smaller of the two sizes keep the copy inside both: a
  // vector of 2 entries for N = 5 gives those 2 and three zeros, and a longer one loses its tail.
  std::array<T, N> a{};
  std::copy_n(v.begin(), std::min(v.size(), N), a.begin());
  return a;
}

std::array<int32_t, kLevelCount> Ints(const std::vector<int32_t>& v) { return ToArray<int32_t, kLevelCount>(v); }
std::array<double, kLevelCount> Doubles(const std::vector<double>& v) { return ToArray<double, kLevelCount>(v); }
/// The same for the arrays of one entry per weapon kind.
std::array<int32_t, kWeaponCount> KindInts(const std::vector<int32_t>& v) { return ToArray<int32_t, kWeaponCount>(v); }
std::array<double, kWeaponCount> KindDoubles(const std::vector<double>& v) { return ToArray<double, kWeaponCount>(v); }

}  // namespace

void AutoSave::Load(FieldReader& f) {
  f.Ref("ballSystem", ballSystem);
  f.Ref("levelSystem", levelSystem);
  f.Ref("moneySystem", moneySystem);
  f.Ref("UISystem", UISystem);
  f.Ref("weaponSystem", weaponSystem);
  f.OptionalRef("saveNotice", saveNotice);
  // Read only when the scene lists them; otherwise the vector stays empty and ShowNotice fills no
  // labels.
  if (f.Has("saveNoticeLines")) f.Refs("saveNoticeLines", saveNoticeLines);
  f.OptionalRef("saveWarning", saveWarning);
  f.OptionalRef("saveWarningText", saveWarningText);
}

// The order matters: the statistics are in place before the save is restored, and the notice comes
// last because it joins the messages of both reads. Without a SaveGameSystem, both reads are
// skipped and a fresh game starts.
void AutoSave::Created() {
  system_ = GetEngine().Find<SaveGameSystem>();
  statistics_ = GetEngine().Find<PlayStatistics>();
  StartSaveRoutine();
  // Before anything is paid or counted: the start-up's payments add to them.
  std::string statisticsMessage;
  if (system_ && statistics_) {
    StatisticsFile::LoadResult loaded = system_->LoadStatistics();
    *statistics_ = std::move(loaded.statistics);
    // The note goes to the log, while the message is held back for the player's notice below.
    if (!loaded.logNote.empty()) Log::Warning("statistics: " + loaded.logNote);
    statisticsMessage = loaded.message;
  }
  std::optional<SaveData> save;
  if (system_) save = system_->LoadGame();
  if (save) {
    // A fresh game starts with the tuning's start money (its multiplier is still 1 here).
    const auto* settings = GetEngine().Find<const GameSettings>();
    // Repair changes the record in place and returns one note for each thing to log. It must run
    // before LoadSavedGame, so that the components receive the repaired values.
    for (const std::string& note : SaveRepair(settings ? double(settings->startMoney) : 0.0).Repair(*save))
      Log::Warning("save: repaired on load: " + note);
    LoadSavedGame(*save);
  } else {
    FreshGame();
  }
  // The two messages are joined by a space. When the first ends in a full stop, ShowNotice can
  // split there and put the second on its own label.
  std::string notice = system_ ? system_->LoadMessage() : std::string();
  if (!statisticsMessage.empty()) notice += (notice.empty() ? "" : " ") + statisticsMessage;
  if (!notice.empty()) ShowNotice(notice);
}

// Each run arms the next one as its last step. The second is counted before the save, so the
// statistics written with that save already contain it.
void AutoSave::StartSaveRoutine() {
  StartRoutine(kSaveInterval, [this] {
    CountPlayedSecond();
    SaveNow();
    StartSaveRoutine();
  });
}

// The income passed on is the money buffer divided by kBufferSeconds, which makes it a figure per
// second. Without a MoneySystem the second is not counted.
void AutoSave::CountPlayedSecond() {
  if (!statistics_) return;
  if (auto* money = ComponentAt<MoneySystem>(GetScene(), moneySystem))
    statistics_->Played(kSaveInterval, money->GetMoneyAmount(), money->moneyBuffer / MoneySystem::kBufferSeconds);
}

void AutoSave::SaveNow() {
  if (!system_) return;
  // Comes before the new save is handed over, so the outcome read here belongs to earlier writes.
  CheckWrites();
  Scene& scene = GetScene();
  auto* money = ComponentAt<MoneySystem>(scene, moneySystem);
  auto* scoring = ComponentAt<BallScoring>(scene, moneySystem);
  auto* prestige = ComponentAt<PrestigeSystem>(scene, UISystem);
  auto* prestigeUpgrades = ComponentAt<PrestigeUpgrades>(scene, UISystem);
  auto* levelUpgrades = ComponentAt<LevelUpgrades>(scene, UISystem);
  auto* weaponUpgrades = ComponentAt<WeaponUpgrades>(scene, UISystem);
  auto* settings = ComponentAt<SoundSwitches>(scene, UISystem);
  auto* adDouble = ComponentAt<AdDouble>(scene, UISystem);
  auto* weapons = ComponentAt<WeaponSystem>(scene, weaponSystem);
  auto* balls = ComponentAt<BallSystem>(scene, ballSystem);
  // A record with a value missing would overwrite a good save with a made-up one.
  if (!money || !scoring || !prestige || !prestigeUpgrades || !levelUpgrades || !weaponUpgrades || !settings ||
      !adDouble || !weapons || !balls) {
    if (!failing_) Log::Error("save: not written: the scene lacks a component the save record reads");
    SetWarning(true, "the game is missing a part of its state");
    return;
  }
  system_->SaveGame(*money, *prestige, *prestigeUpgrades, *weapons, *balls, *scoring, *levelUpgrades,
                    *weaponUpgrades, *settings, *adDouble);
  // Reached only when the save record was complete; the early return above holds the statistics
  // back too.
  if (statistics_) system_->SaveStatistics(*statistics_);
}

// The writer's failure count only tells something when compared with the count seen last time: 3
// failed against 2 seen means a new failure since the last check. A failure followed by a good
// write before the check raises no warning, because lastOk decides first.
void AutoSave::CheckWrites() {
  SaveWriter::Outcome o = system_->WriteStatus();
  bool newFailure = o.failed > seenFailures_;
  seenFailures_ = o.failed;
  // While failures go on, the warning is set again at each check, so its text follows the latest
  // error; the log line is written only on the change from working to failing.
  if (!o.lastOk && (newFailure || failing_)) {
    if (!failing_) Log::Error("save: not written, the last good save stays: " + o.lastError);
    SetWarning(true, o.lastError);
  } else if (o.lastOk && failing_) {
    Log::Info("save: written again");
    SetWarning(false, {});
  }
  // The statistics file fails with the save as a rule (one folder, one disk): the
  // save's warning covers the screen, the log says which file.
  SaveWriter::Outcome s = system_->StatisticsWriteStatus();
  // Logs on the first failure of a run: the flag from the last check must still be clear and the
  // count must have risen.
  if (!s.lastOk && s.failed > seenStatisticsFailures_ && !statisticsFailing_)
    Log::Error("statistics: not written, the last good file stays: " + s.lastError);
  statisticsFailing_ = !s.lastOk;
  seenStatisticsFailures_ = s.failed;
}

void AutoSave::SaveOnQuit() {
  if (!system_) return;
  SaveNow();
  // SaveNow only hands the record over, so the result of this last write is known after Finish.
  // The second CheckWrites is what gets a failure at quit into the log.
  system_->Finish();
  CheckWrites();
}

// Each component is optional here: a missing one is skipped and the rest are still restored.
void AutoSave::LoadSavedGame(const SaveData& s) {
  Scene& scene = GetScene();
  if (auto* money = ComponentAt<MoneySystem>(scene, moneySystem)) money->SetMoney(s.money);
  if (auto* prestige = ComponentAt<PrestigeSystem>(scene, UISystem))
    prestige->SetPrestigeValues(s.prestigePointsCurrent, s.prestigePointsTotal, s.prestigePointsGain,
                                s.prestigeValueBoost, s.totalEarnings);
  if (auto* p = ComponentAt<PrestigeUpgrades>(scene, UISystem)) {
    p->SetUpgrade1(s.prestigeUpgrade1Level);
    p->SetUpgrade2(s.prestigeUpgrade2Level);
    p->SetUpgrade3(s.prestigeUpgrade3Level);
    p->SetUpgrade4(s.prestigeUpgrade4Level);
    p->SetUpgrade5(s.prestigeUpgrade5Level);
    p->SetUpgrade6(s.prestigeUpgrade6Level);
    p->SetUpgrade7(s.prestigeUpgrade7Level);
  }
  if (auto* l = ComponentAt<LevelUpgrades>(scene, UISystem)) {
    l->SetUpgrade1(Ints(s.levelUpgrades1));
    l->SetUpgrade2(Ints(s.levelUpgrades2));
    l->SetUpgrade3(Ints(s.levelUpgrades3));
  }
  if (auto* weapons = ComponentAt<WeaponSystem>(scene, weaponSystem)) {
    weapons->LoadLevelWeapons(Ints(s.weaponLevel));
    weapons->LoadValues(s.weaponAssignments, s.weaponBoughtCount, s.weaponCost);
  }
  // The paid time is capped by maxOfflineTime, which SetMaxTime raises at start-up. Any step that
  // raises it has to stay above this call, or the player is paid by the lower cap.
  if (auto* offline = ComponentAt<OfflineIncome>(scene, UISystem))
    offline->CallOfflineProgress(s.curDateTime, s.curIncome);
  if (auto* balls = ComponentAt<BallSystem>(scene, ballSystem)) balls->SetDroppedCounts(Ints(s.levelDroppedCounts));
  if (auto* scoring = ComponentAt<BallScoring>(scene, moneySystem)) scoring->SetLevelIncomes(Doubles(s.levelIncomeCounts));
  if (auto* w = ComponentAt<WeaponUpgrades>(scene, UISystem)) {
    w->SetDamage(KindDoubles(s.weaponDamages));
    w->SetUpgrade1(KindInts(s.weaponUpgrades1));
    w->SetUpgrade2(KindInts(s.weaponUpgrades2));
    w->SetUpgrade3(KindInts(s.weaponUpgrades3));
  }
  // The save record has no member for the level last shown, so a restored game opens on level 0,
  // after the per-level values are in place.
  if (auto* levels = ComponentAt<LevelSystem>(scene, levelSystem)) levels->ChangeLevel(0);
  if (auto* settings = ComponentAt<SoundSwitches>(scene, UISystem)) settings->SetVolume(s.musicStatus, s.effectsStatus);
  // The boost ran down while the game was closed. A clock set back before the save
  // counts as no time away: it must not lengthen the boost. A stamp that cannot be
  // read back resumes the boost as saved.
  double away = 0;
  if (std::optional<double> seconds = system_ ? system_->Clock().SecondsSince(s.curDateTime) : std::nullopt)
    away = std::max(0.0, *seconds);
  else
    Log::Warning("save: the save's date '" + s.curDateTime + "' cannot be read: the boost goes on as saved");
  // With 600 saved and 200 seconds away, 400 remain; with 900 away the result is negative and no
  // boost is set. A clock 50 seconds behind the stamp gives 0 away and the full 600.
  if (s.adTime - away > 0)
    if (auto* ad = ComponentAt<AdDouble>(scene, UISystem)) ad->SetAdTime(s.adTime - away);
}

// BallSystem, SoundSwitches, OfflineIncome and AdDouble get no call from here, unlike in
// LoadSavedGame.
void AutoSave::FreshGame() {
  Scene& scene = GetScene();
  if (auto* money = ComponentAt<MoneySystem>(scene, moneySystem)) money->ResetMoney();
  if (auto* prestige = ComponentAt<PrestigeSystem>(scene, UISystem)) prestige->AddTotalEarnings(0);
  if (auto* upgrades = ComponentAt<PrestigeUpgrades>(scene, UISystem)) upgrades->InitializeValues();
  if (auto* levelUpgrades = ComponentAt<LevelUpgrades>(scene, UISystem)) levelUpgrades->ResetUpgrades();
  if (auto* weaponUpgrades = ComponentAt<WeaponUpgrades>(scene, UISystem)) weaponUpgrades->ResetUpgrades();
  if (auto* weapons = ComponentAt<WeaponSystem>(scene, weaponSystem)) weapons->InitializeValues();
  if (auto* scoring = ComponentAt<BallScoring>(scene, moneySystem)) scoring->InitializeValues();
  // The tutorial question ends on the first level with its weapon selection; a scene
  // without the question shows that at once.
  auto* tutorial = ComponentAt<TutorialState>(scene, UISystem);
  if (tutorial && tutorial->AskTutorial()) return;
  if (auto* levels = ComponentAt<LevelSystem>(scene, levelSystem)) levels->ChangeLevel(0);
}

void AutoSave::ShowNotice(const std::string& text) {
  Log::Warning("save: " + text);
  // One sentence a line: labels do not wrap.
  std::string rest = text;
  // Each label but the last takes the text up to the next full stop and space: "A. B. C" on two
  // labels becomes "A." and "B. C". Labels left over once the text is used up are set to empty,
  // which clears what they held.
  for (size_t i = 0; i < saveNoticeLines.size(); ++i) {
    size_t end = i + 1 < saveNoticeLines.size() ? rest.find(". ") : std::string::npos;
    std::string line = end == std::string::npos ? rest : rest.substr(0, end + 1);
    // Skips the full stop, already part of the line, and the space after it.
    rest = end == std::string::npos ? std::string() : rest.substr(end + 2);
    SetLabelText(GetScene(), saveNoticeLines[i], line);
  }
  GameObject* notice = GetScene().Get(saveNotice);
  if (!notice) return;
  notice->SetActive(true);
  StartRoutine(kNoticeSeconds, [this] {
    // The object is looked up again through its handle, since it may be gone by the time the
    // notice runs out.
    if (GameObject* n = GetScene().Get(saveNotice)) n->SetActive(false);
  });
}

// The one place that changes failing_, so the flag and the visible warning move together. Hiding
// leaves the label's text as it was; the next showing replaces it.
void AutoSave::SetWarning(bool shown, const std::string& why) {
  failing_ = shown;
  if (shown) SetLabelText(GetScene(), saveWarningText, std::string(kWarningText) + why);
  if (GameObject* w = GetScene().Get(saveWarning)) w->SetActive(shown);
}

}  // namespace sf
