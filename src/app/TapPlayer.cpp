#include "app/TapPlayer.h"

#include "app/GameSession.h"
#include "core/Catalogue.h"
#include "core/MoneySystem.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "progression/LevelSystem.h"

namespace sf {

namespace {

/// Seconds between two taps of one purchase: each lands on a settled screen.
constexpr double kTapSpacing = 0.2;

std::string PathOf(const GameObject* o) {
  std::string path;
  for (; o; o = o->Parent()) path = path.empty() ? o->Name() : o->Name() + "/" + path;
  return path;
}

template <class T>
T* Find(Scene& scene) {
  for (GameObject* o : scene.AllActive())
    if (T* c = o->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace

TapPlayer::TapPlayer(GameSession& session, PlayerPolicy policy, std::vector<double> reportAt)
    : session_(session), observer_(session, policy), policy_(policy), reportAt_(std::move(reportAt)) {}

void TapPlayer::Play(const std::vector<std::string>& targets, double now) {
  TapScript script;
  double t = now;
  for (const std::string& target : targets) {
    TapScript::Step s;
    s.time = t;
    s.kind = TapScript::Kind::Tap;
    s.target = target;
    script.steps.push_back(s);
    t += kTapSpacing;
  }
  // The game answers a tap in the frames after the finger lifts: judge the purchase
  // once the screen has settled.
  settledAt_ = t;
  taps_.emplace(std::move(script));
}

std::vector<std::string> TapPlayer::TapsFor(const Purchase& p) {
  Scene& scene = session_.GetEngine().GetScene();
  LevelSystem* levels = Find<LevelSystem>(scene);
  std::vector<std::string> taps;
  // Purchases on a level are made with that level on the screen.
  if (p.level >= 0 && levels && levels->GetCurrentLevel() != p.level)
    taps.push_back("LevelRow/Content/Level" + std::to_string(p.level));
  switch (p.kind) {
    case PurchaseKind::Weapon:
      if (GameObject* spot = observer_.FreeSpot(p.level)) taps.push_back(PathOf(spot));
      else return {};
      break;
    case PurchaseKind::LevelKind: taps.push_back("WeaponSelection/Kind" + std::to_string(p.weapon)); break;
    case PurchaseKind::WeaponTrack:
      taps.push_back("MenuButtons/WeaponButton");
      taps.push_back("UpgradeMenus/WeaponMenu/Pages/Kind" + std::to_string(p.weapon) + "/Track" +
                     std::to_string(p.track + 1) + "/Buy");
      taps.push_back("UpgradeMenus/WeaponMenu/Close");
      break;
    case PurchaseKind::LevelTrack:
      taps.push_back("MenuButtons/LevelButton");
      taps.push_back("UpgradeMenus/LevelMenu/Pages/Level" + std::to_string(p.level) + "/Track" +
                     std::to_string(p.track + 1) + "/Buy");
      taps.push_back("UpgradeMenus/LevelMenu/Close");
      break;
    case PurchaseKind::PrestigeUpgrade: return {};
  }
  return taps;
}

void TapPlayer::ReportDue(double now) {
  MoneySystem* money = Find<MoneySystem>(session_.GetEngine().GetScene());
  while (!reportAt_.empty() && now >= reportAt_.front() - 1e-9) {
    reports_.push_back({reportAt_.front(), money ? money->GetMoneyAmount() : 0, observer_.PurchasesStanding()});
    reportAt_.erase(reportAt_.begin());
  }
}

bool TapPlayer::Advance(Engine& engine, double now) {
  Scene& scene = engine.GetScene();
  if (taps_) {
    if (!taps_->Advance(engine, now)) {
      error_ = taps_->Error();
      return false;
    }
    if (!taps_->Finished() || now < settledAt_ - 1e-9) return true;
    taps_.reset();
    // A purchase the game refused ends the decision, so a refusal cannot repeat forever.
    if (buying_ && observer_.PurchasesStanding() == standingBefore_) {
      ++refused_;
      buying_ = false;
    }
  }
  if (!declined_) {
    // A fresh game first offers the tutorial; the scripted player declines it.
    declined_ = true;
    GameObject* offer = scene.FindPath("Tutorial/TutorialMenu");
    if (offer && offer->ActiveInHierarchy()) {
      Play({"Tutorial/TutorialMenu/Card/Decline"}, now);
      return true;
    }
  }
  if (!buying_) {
    // A report waits for the decision due at its time, as the simulator's sample
    // follows its decision at the same moment.
    if (now < nextDecision_ - 1e-9) {
      ReportDue(now);
      return true;
    }
    nextDecision_ += policy_.DecisionInterval();
    observer_.TakeSnapshot();
    buying_ = true;
  }
  PlayerView view = observer_.View();
  std::optional<Purchase> choice = policy_.Choose(view);
  observer_.LogChoice(view, choice);
  std::vector<std::string> taps = choice ? TapsFor(*choice) : std::vector<std::string>{};
  if (taps.empty()) {
    buying_ = false;
    ReportDue(now);
    return true;
  }
  standingBefore_ = observer_.PurchasesStanding();
  Play(taps, now);
  return taps_->Advance(engine, now) || (error_ = taps_->Error(), false);
}

}  // namespace sf
