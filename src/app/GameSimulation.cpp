/*
 * Plays the game without a person: a PlayerPolicy sees the state of the scene with priced offers
 * and picks one, and the pick is carried out through the game's own systems. Run alternates
 * decisions with batches of engine steps and takes an income snapshot after each batch. The
 * snapshots feed the income rates, the rates feed the gains View puts on its offers, and Decide
 * acts on those. PlayArmed is a separate measurement that arms levels free of charge and does not
 * consult the policy.
 */
#include "app/GameSimulation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/GameSession.h"
#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/MoneySystem.h"
#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "progression/LevelSystem.h"
#include "progression/LevelUpgrades.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/WeaponSelection.h"
#include "progression/WeaponSystem.h"
#include "progression/WeaponUpgrades.h"

namespace sf {

namespace {

/// Estimates of what a purchase adds to a level's income. The courses decide what a
/// weapon is worth, so these are a player's rules of thumb, not the game's formulas:
/// the weapons on a level are taken to earn about this share of its income...
constexpr double kWeaponShare = 0.3;
/// ...and one level of a weapon track to make the kind's weapons this much stronger.
constexpr double kTrackStep = 0.1;
/// Seconds of play the income estimate looks back over.
constexpr double kIncomeWindow = 60;

template <class T>
T* FindComponent(Scene& scene) {
  for (GameObject* o : scene.AllActive())
    if (T* c = o->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace

GameSimulation::GameSimulation(const Options& options, PlayerPolicy policy) : options_(options), policy_(policy) {
  GameSession::Config c;
  c.dataDir = options.dataDir;
  c.saveDir = options.saveDir;
  c.seed = options.seed;
  // No save system is made and no folder is locked, so the run neither loads nor leaves a save.
  c.keepProgress = false;
  owned_ = std::make_unique<GameSession>(c);
  session_ = owned_.get();
  Bind();
}

GameSimulation::GameSimulation(GameSession& session, PlayerPolicy policy) : policy_(policy), session_(&session) {
  Bind();
}

GameSimulation::~GameSimulation() = default;

void GameSimulation::Bind() {
  Scene& scene = session_->GetEngine().GetScene();
  weapons_ = FindComponent<WeaponSystem>(scene);
  weaponUpgrades_ = FindComponent<WeaponUpgrades>(scene);
  levelUpgrades_ = FindComponent<LevelUpgrades>(scene);
  selection_ = FindComponent<WeaponSelection>(scene);
  levels_ = FindComponent<LevelSystem>(scene);
  prestige_ = FindComponent<PrestigeSystem>(scene);
  prestigeUpgrades_ = FindComponent<PrestigeUpgrades>(scene);
  money_ = FindComponent<MoneySystem>(scene);
  scoring_ = FindComponent<BallScoring>(scene);
  balls_ = FindComponent<BallSystem>(scene);
  if (!weapons_ || !weaponUpgrades_ || !levelUpgrades_ || !selection_ || !levels_ || !prestige_ ||
      !prestigeUpgrades_ || !money_ || !scoring_ || !balls_)
    throw LoadError("the scene lacks one of the game's systems the player acts through");
  // spotLevels_ runs parallel to weaponsUnused: entry i is the level of spot i, or -1 when the
  // handle is dead or no level tag fits. FreeSpot and WeaponsOnLevel index both lists with one i,
  // so weaponsUnused must keep its size and order after this.
  for (ObjectHandle h : weapons_->weaponsUnused) {
    int level = -1;
    if (GameObject* spot = scene.Get(h))
      for (int l = 0; l < kLevelCount; ++l)
        if (spot->CompareTag(kLevelNames[size_t(l)])) level = l;
    spotLevels_.push_back(level);
  }
}

// One level is open from the start and each step of prestige upgrade 0 opens another, so step 4
// gives 5. View and Buy limit the weapon kinds by the same number.
int GameSimulation::UnlockedLevels() const { return 1 + prestigeUpgrades_->GetUpgradeLevel(0); }

// A spot is free while its object is active; WeaponsOnLevel reads an inactive one as holding a
// weapon. Returns null when the level has no free spot.
GameObject* GameSimulation::FreeSpot(int level) const {
  Scene& scene = session_->GetEngine().GetScene();
  for (size_t i = 0; i < spotLevels_.size(); ++i) {
    if (spotLevels_[i] != level) continue;
    GameObject* spot = scene.Get(weapons_->weaponsUnused[i]);
    if (spot && spot->ActiveSelf()) return spot;
  }
  return nullptr;
}

int GameSimulation::WeaponsOnLevel(int level) const {
  Scene& scene = session_->GetEngine().GetScene();
  int n = 0;
  for (size_t i = 0; i < spotLevels_.size(); ++i) {
    GameObject* spot = scene.Get(weapons_->weaponsUnused[i]);
    if (spotLevels_[i] == level && spot && !spot->ActiveSelf()) ++n;
  }
  return n;
}

// Counts armed levels, placed weapons and track steps from the scene itself, so it differs from
// result_.purchases, which adds up over the run. Prestige upgrades are left out.
int GameSimulation::PurchasesStanding() const {
  int n = 0;
  for (int l = 0; l < kLevelCount; ++l) {
    n += (weapons_->CheckWeapon(l) ? 1 : 0) + WeaponsOnLevel(l);
    for (int t = 0; t < 3; ++t) n += levelUpgrades_->TrackLevel(t, l);
  }
  for (int k = 0; k < kWeaponCount; ++k)
    for (int t = 0; t < 3; ++t) n += weaponUpgrades_->TrackLevel(t, k);
  return n;
}

// Returns the larger of the drop-pace estimate and the measured rate. If the estimate is 0.5/s and
// the level's total went from 120 to 180 over 60 s, the result is 1/s. With fewer than two
// snapshots, or no time between them, the estimate stands alone.
double GameSimulation::LevelIncomeRate(int level) const {
  // What the level earns as it stands, at the least its balls' value at the drop pace
  // (a level armed a moment ago has no history yet).
  double base = scoring_->BallValue(1.0, level) / std::max(0.1f, balls_->DropInterval(level));
  if (history_.size() < 2) return base;
  const Snapshot& a = history_.front();
  const Snapshot& b = history_.back();
  double span = b.time - a.time;
  if (span <= 0) return base;
  return std::max(base, (b.levelIncomes[size_t(level)] - a.levelIncomes[size_t(level)]) / span);
}

double GameSimulation::IncomePerSecond() const {
  if (history_.size() < 2) return 0;
  double span = history_.back().time - history_.front().time;
  return span > 0 ? (history_.back().earnings - history_.front().earnings) / span : 0;
}

// Offers are listed whether or not they can be paid for, and a -1 marks a field that the kind of
// purchase does not use. Prestige offers carry the upgrade's id in the track field.
PlayerView GameSimulation::View() const {
  PlayerView v;
  v.money = money_->GetMoneyAmount();
  v.points = prestige_->GetPrestigeCurrent();
  v.pointsTotal = prestige_->GetPrestigeTotal();
  v.prestigeGain = prestige_->GetPrestigeGain();
  int unlocked = UnlockedLevels();
  double total = 0;
  int armed = 0;
  for (int l = 0; l < kLevelCount; ++l) {
    if (!weapons_->CheckWeapon(l)) continue;
    ++armed;
    double r = LevelIncomeRate(l);
    total += r;
    int kind = weapons_->GetLevelWeaponID(l);
    int n = WeaponsOnLevel(l);
    // The weapons' share is spread over the count after the purchase: with r = 10 and 2 weapons
    // placed, 10 * 0.3 / 3 = 1 per second, so each further weapon promises less.
    if (FreeSpot(l))
      v.offers.push_back({PurchaseKind::Weapon, l, kind, -1, weapons_->GetWeaponCost(), r * kWeaponShare / (n + 1)});
    const WeaponUpgrades& wu = *weaponUpgrades_;
    for (int t = 0; t < 3; ++t)
      if (wu.TrackLevel(t, kind) < wu.TrackMaxLevel(t, kind))
        v.offers.push_back({PurchaseKind::WeaponTrack, l, kind, t, wu.TrackPrice(t, kind),
                            n > 0 ? r * kWeaponShare * kTrackStep : 0});
    const LevelUpgrades& lu = *levelUpgrades_;
    const std::array<int32_t, 3> levelsNow = {lu.TrackLevel(0, l), lu.TrackLevel(1, l), lu.TrackLevel(2, l)};
    double interval = balls_->DropInterval(l);
    double shorter = interval - 0.5 * balls_->globalMul;
    // Each gain is r times the relative rise from one more step. Ball value at step 3 gives r / 4,
    // a drop time going from 2 s to 1.5 s gives r / 3, and finish value at step 2 gives r * 0.25.
    // The 0.05 test keeps a vanishing or negative interval out of the division.
    const std::array<double, 3> gains = {
        r / (1.0 + levelsNow[0]),                                // ball value: level mul + 1
        shorter > 0.05 ? r * (interval / shorter - 1) : 0,      // drop time - 0.5 s
        r * 0.5 / (1.0 + 0.5 * levelsNow[2])};                   // finish value + 0.5
    for (int t = 0; t < 3; ++t)
      if (levelsNow[size_t(t)] < lu.TrackMaxLevel(t, l))
        v.offers.push_back({PurchaseKind::LevelTrack, l, -1, t, lu.TrackPrice(t, l), gains[size_t(t)]});
  }
  double perLevel = armed > 0 ? total / armed : 0;
  // A level without a kind: the strongest kind unlocked and not given yet, for free.
  int bestKind = -1;
  // Starts below zero so that a kind with an estimate of 0 can still be chosen.
  float bestDps = -1;
  Scene& scene = session_->GetEngine().GetScene();
  for (int k = 0; k < std::min(unlocked, kWeaponCount); ++k)
    if (!weapons_->GetAssignStatus(k) && scene.Get(weapons_->weaponTypes[size_t(k)]) &&
        weaponUpgrades_->EstimatedDps(k) > bestDps) {
      bestDps = weaponUpgrades_->EstimatedDps(k);
      bestKind = k;
    }
  // Only the lowest unarmed level gets an offer, as one kind can arm just one level. Its gain is
  // the armed levels' average or its own drop-pace value, whichever is larger.
  for (int l = 0; l < std::min(unlocked, kLevelCount) && bestKind >= 0; ++l)
    if (!weapons_->CheckWeapon(l)) {
      double base = scoring_->BallValue(1.0, l) / std::max(0.1f, balls_->DropInterval(l));
      v.offers.push_back({PurchaseKind::LevelKind, l, bestKind, -1, 0, std::max(base, perLevel)});
      break;
    }
  // The prestige shop, paid in points.
  const PrestigeUpgrades& pu = *prestigeUpgrades_;
  for (int id = 0; id < PrestigeUpgrades::kUpgradeCount; ++id) {
    if (pu.CheckMaxed(id)) continue;
    int lvl = pu.GetUpgradeLevel(id);
    double gain = 0;
    switch (id) {
      case 0: gain = std::max(perLevel, 0.1); break;
      case 1: gain = 0.5 * total; break;
      // Income is taken to vary as 1 / (1 - 0.1 * step). From step 0 it grows by 1 / 0.9 - 1,
      // about 11%, and from step 8 by 0.2 / 0.1 - 1, which doubles it. From step 9 the divisor
      // would be 0, so the gain is set to 0.
      case 2: gain = lvl < 9 ? total * ((1 - 0.1 * lvl) / (1 - 0.1 * (lvl + 1)) - 1) : 0; break;
      case 3: gain = total * 0.5 / (1 + 0.5 * lvl); break;
      case 5: gain = total * 0.04 / (1 + 0.04 * lvl); break;
      case 6: gain = total * 0.01; break;
      default: break;  // paid absence earns nothing while playing
    }
    v.offers.push_back({PurchaseKind::PrestigeUpgrade, -1, -1, id, pu.GetUpgradeCost(id), gain});
  }
  return v;
}

namespace {

/// Buys track `track` of entry `index` in a weapon or level upgrade shop, as its buy
/// button would: only below the track's top level and with the money for its price.
bool BuyTrack(UpgradeShop& shop, int track, int index, double money) {
  if (index < 0 || index >= UpgradeShop::kEntryCount || track < 0 || track > 2) return false;
  if (shop.TrackLevel(track, index) >= shop.TrackMaxLevel(track, index) || money < shop.TrackPrice(track, index))
    return false;
  if (track == 0) shop.BuyUpgrade1(index);
  else if (track == 1) shop.BuyUpgrade2(index);
  else shop.BuyUpgrade3(index);
  return true;
}

}  // namespace

// Tests the offer again against the game as it stands and returns false when it cannot be carried
// out, which ends the buying in Decide. Prices are read afresh; the one stored in the offer is not
// used.
bool GameSimulation::Buy(const Purchase& p) {
  double money = money_->GetMoneyAmount();
  switch (p.kind) {
    case PurchaseKind::Weapon: {
      // As a tap on the spot: the game's own availability rule, then spend and place.
      GameObject* spot = FreeSpot(p.level);
      // Has to run before GetWeaponAvailability, which reports its outcome. The tests all come
      // before SpendMoney, so a refused weapon costs nothing.
      weapons_->CheckWeaponAvaliable();
      if (!spot || !weapons_->GetWeaponAvailability() || !weapons_->TemplateForSpot(*spot)) return false;
      money_->SpendMoney(weapons_->GetWeaponCost());
      weapons_->SpawnWeapon(*spot);
      return true;
    }
    case PurchaseKind::WeaponTrack:
      return BuyTrack(*weaponUpgrades_, p.track, p.weapon, money);
    case PurchaseKind::LevelTrack:
      return BuyTrack(*levelUpgrades_, p.track, p.level, money);
    case PurchaseKind::LevelKind: {
      // As the player does it: open the level, then choose the kind on its selection screen.
      if (p.level < 0 || p.level >= UnlockedLevels() || weapons_->CheckWeapon(p.level) || p.weapon < 0 ||
          p.weapon >= UnlockedLevels() || weapons_->GetAssignStatus(p.weapon))
        return false;
      // SelectWeapon is told only the kind and relies on the level that is open, so a level change
      // that did not happen must end the purchase. The level stays open afterwards.
      levels_->ChangeLevel(p.level);
      if (levels_->GetCurrentLevel() != p.level) return false;
      selection_->SelectWeapon(p.weapon);
      return weapons_->CheckWeapon(p.level);
    }
    case PurchaseKind::PrestigeUpgrade: {
      PrestigeUpgrades& u = *prestigeUpgrades_;
      if (p.track < 0 || p.track >= PrestigeUpgrades::kUpgradeCount || u.CheckMaxed(p.track) ||
          prestige_->GetPrestigeCurrent() < u.GetUpgradeCost(p.track))
        return false;
      switch (p.track) {
        case 0: u.BuyUpgrade1(); break;
        case 1: u.BuyUpgrade2(); break;
        case 2: u.BuyUpgrade3(); break;
        case 3: u.BuyUpgrade4(); break;
        case 4: u.BuyUpgrade5(); break;
        case 5: u.BuyUpgrade6(); break;
        default: u.BuyUpgrade7(); break;
      }
      return true;
    }
  }
  return false;
}

void GameSimulation::Note(const std::string& what) {
  result_.timeline.push_back({session_->GetEngine().Time().time, what});
}

void GameSimulation::LogChoice(const PlayerView& view, const std::optional<Purchase>& choice) const {
  if (!log_) return;
  // The level incomes the estimates rest on, and the span of play they look back over.
  std::string rates;
  for (int l = 0; l < kLevelCount; ++l)
    if (weapons_->CheckWeapon(l)) {
      char rate[48];
      std::snprintf(rate, sizeof rate, "%slevel %d %.4f/s", rates.empty() ? "" : ", ", l, LevelIncomeRate(l));
      rates += rate;
    }
  double span = history_.size() < 2 ? 0 : history_.back().time - history_.front().time;
  std::fprintf(log_, "%8.2f  money %8.2f  income %.4f/s over %.1f s (%s): ", session_->GetEngine().Time().time,
               view.money, IncomePerSecond(), span, rates.empty() ? "no level armed" : rates.c_str());
  if (choice)
    std::fprintf(log_, "%s for %.4g, gain %.4f/s\n", choice->Describe().c_str(), choice->price, choice->incomeGain);
  else
    std::fputs("nothing\n", log_);
}

void GameSimulation::TakeSnapshot() {
  Snapshot s;
  s.time = session_->GetEngine().Time().time;
  const auto& incomes = scoring_->GetLevelIncomes();
  s.earnings = earnedBeforeResets_;
  for (int l = 0; l < kLevelCount; ++l) {
    // Adding the income banked before each prestige keeps the totals rising across a reset: 500
    // banked and 20 earned since make 520, where the bare counter would fall and turn the measured
    // rate negative.
    s.levelIncomes[size_t(l)] = levelIncomesBeforeResets_[size_t(l)] + incomes[size_t(l)];
    s.earnings += incomes[size_t(l)];
  }
  // The loop below drops the front while the second entry is at least 60 s old, so the remaining
  // span does not fall under 60 s once play has lasted that long. With entries every 10 s from 0
  // to 70, entry 0 goes and the span is 70 - 10 = 60.
  history_.push_back(s);
  while (history_.size() > 2 && history_.back().time - history_[1].time >= kIncomeWindow) history_.pop_front();
}

// Arms levels directly, without spending money. A kind of -1 leaves its level alone, and so does a
// kind already given, so one listed twice goes to the lower level. Fewer than weaponsPerLevel are
// placed when the free spots run out. Incomes and damage are read after arming and again after the
// run, so only the run itself is measured.
GameSimulation::ArmedRound GameSimulation::PlayArmed(const std::array<int, kLevelCount>& kinds, int weaponsPerLevel,
                                                     double seconds) {
  Engine& engine = session_->GetEngine();
  engine.GetScene().StartPending();
  ArmedRound round;
  for (int l = 0; l < kLevelCount; ++l) {
    int kind = kinds[size_t(l)];
    if (kind < 0 || kind >= kWeaponCount || weapons_->CheckWeapon(l) || weapons_->GetAssignStatus(kind)) continue;
    weapons_->AssignWeaponTo(l, kind);
    while (round.weapons[size_t(l)] < weaponsPerLevel) {
      GameObject* spot = FreeSpot(l);
      if (!spot) break;
      if (!weapons_->TemplateForSpot(*spot)) break;
      weapons_->SpawnWeapon(*spot);
      ++round.weapons[size_t(l)];
    }
  }
  double start = engine.Time().time;
  std::array<double, kLevelCount> before = scoring_->GetLevelIncomes();
  std::array<double, kWeaponCount> damageBefore = weaponUpgrades_->GetDamage();
  // Rounds instead of truncating, so a quotient just under a whole number loses no step, and runs
  // at least one. 10 s at a step of 0.02 s is 500.
  engine.RunSteps(std::max<int64_t>(1, int64_t(std::llround(seconds / engine.Time().fixedDeltaTime))));
  double span = std::max(1e-9, engine.Time().time - start);
  const auto& after = scoring_->GetLevelIncomes();
  for (int l = 0; l < kLevelCount; ++l)
    round.incomePerSecond[size_t(l)] = (after[size_t(l)] - before[size_t(l)]) / span;
  for (int l = 0; l < kLevelCount; ++l) {
    int kind = weapons_->GetLevelWeaponID(l);
    if (kind >= 0 && kind < kWeaponCount)
      round.damagePerSecond[size_t(l)] = (weaponUpgrades_->GetDamage()[size_t(kind)] - damageBefore[size_t(kind)]) / span;
  }
  return round;
}

// Offers one stretch without purchases to three records, two of them clipped at their limits. With
// a limit of 600 s, a stretch from 550 to 700 counts as 50 s, and one that starts past the limit
// comes out negative. On a tie the earlier stretch stays.
void GameSimulation::RecordGap(double from, double to) {
  auto keep = [&](Gap& longest, double upTo) {
    double seconds = std::min(to, upTo) - from;
    if (seconds > longest.seconds) longest = {seconds, from};
  };
  keep(result_.longestGap, to);
  keep(result_.longestGapOpening, kOpeningStretch);
  keep(result_.longestGapEarly, kEarlyStretch);
}

// Buys until the policy passes or a purchase fails, then considers prestige and the milestones. No
// engine step runs in here, so everything bought shares the time in now.
void GameSimulation::Decide() {
  Engine& engine = session_->GetEngine();
  double now = engine.Time().time;
  // Indexed by the value of PurchaseKind, as firstOf_ is, so the names must follow the order of
  // that enum.
  static const char* const firstNames[] = {"first weapon", "first weapon upgrade", "first level upgrade",
                                           "first level kind", "first prestige upgrade"};
  bool boughtAny = false;
  // The view is rebuilt for each purchase because the one before can change money and free spots.
  // The count is a backstop against a policy that keeps on choosing.
  for (int guard = 0; guard < 10000; ++guard) {
    PlayerView view = View();
    std::optional<Purchase> choice = policy_.Choose(view);
    LogChoice(view, choice);
    if (!choice || !Buy(*choice)) break;
    boughtAny = true;
    ++result_.purchases;
    int k = int(choice->kind);
    if (options_.notePurchases) {
      char price[32];
      std::snprintf(price, sizeof price, "%.4g", choice->price);
      Note("bought " + choice->Describe() + " for " + price + (choice->PaidInPoints() ? " points" : ""));
    }
    if (!firstOf_[k]) {
      firstOf_[k] = true;
      Note(std::string(firstNames[k]) + " (" + choice->Describe() + ")");
    }
    if (choice->kind == PurchaseKind::LevelKind && !everArmed_[size_t(choice->level)]) {
      everArmed_[size_t(choice->level)] = true;
      if (choice->level > 0) Note("new level " + std::to_string(choice->level) + " (" + choice->Describe() + ")");
    }
  }
  if (boughtAny) {
    result_.purchaseMoments.push_back(now);
    RecordGap(lastPurchase_, now);
    lastPurchase_ = now;
  }
  PlayerView view = View();
  // A wait is time in which nothing can be bought. It opens at the first decision that finds
  // nothing and closes at the next that does: opened at 30 and closed at 75, it counts 45 s. A
  // waitStart_ of -1 means none is open.
  if (boughtAny || policy_.CanBuyAnything(view)) {
    if (waitStart_ >= 0 && now - waitStart_ > result_.longestWait) {
      result_.longestWait = now - waitStart_;
      result_.longestWaitStart = waitStart_;
    }
    waitStart_ = -1;
  } else if (waitStart_ < 0) {
    waitStart_ = now;
  }
  if (policy_.WantsPrestige(view)) {
    // The incomes are banked before the button is pressed, because the reset clears the counters
    // and TakeSnapshot would lose these sums.
    const auto& incomes = scoring_->GetLevelIncomes();
    for (int l = 0; l < kLevelCount; ++l) {
      levelIncomesBeforeResets_[size_t(l)] += incomes[size_t(l)];
      earnedBeforeResets_ += incomes[size_t(l)];
    }
    double gain = view.prestigeGain;
    prestige_->PressPrestigeNormal();
    ++result_.prestiges;
    if (result_.firstPrestigeAt < 0) result_.firstPrestigeAt = now;
    Note("prestige " + std::to_string(result_.prestiges) + " (+" + std::to_string(int64_t(gain)) + " points)");
    nextDecision_ = engine.Time().time;  // a fresh run: choose its first kind at once
  }
  // The total is tested too, because a prestige made just above may have used up the gain.
  if (result_.firstPointAt < 0 && (prestige_->GetPrestigeGain() >= 1 || prestige_->GetPrestigeTotal() >= 1)) {
    result_.firstPointAt = now;
    Note("first prestige point on offer");
  }
  if (result_.allLevelsAt < 0 && UnlockedLevels() >= kLevelCount) {
    int armed = 0;
    for (int l = 0; l < kLevelCount; ++l) armed += weapons_->CheckWeapon(l) ? 1 : 0;
    if (armed == kLevelCount) {
      result_.allLevelsAt = now;
      Note("all 18 levels unlocked");
    }
  }
}

GameSimulation::Result GameSimulation::Run() {
  Engine& engine = session_->GetEngine();
  auto wallStart = std::chrono::steady_clock::now();
  const double dt = engine.Time().fixedDeltaTime;
  const double chunk = std::min(policy_.DecisionInterval(), options_.sampleSeconds);
  // The end lies on the engine's own clock, so time a session has already played counts towards
  // the hours.
  const double end = options_.hours * 3600;
  double nextSample = 0;
  // The components start before the player's first decision, as in the game, where no
  // tap comes before the first frame: a kind given before BallSystem starts would get
  // a second drop chain from its start.
  engine.GetScene().StartPending();
  nextDecision_ = engine.Time().time;
  TakeSnapshot();
  while (engine.Time().time < end - 1e-9) {
    double now = engine.Time().time;
    // The small allowance lets a time that adds up to just short of the due moment count as
    // reached.
    if (now >= nextDecision_ - 1e-9) {
      nextDecision_ += policy_.DecisionInterval();
      int prestigesBefore = result_.prestiges;
      Decide();
      if (options_.stopAt == StopAt::FirstPrestige && result_.prestiges > prestigesBefore) break;
      if (options_.stopAt == StopAt::AllLevels && result_.allLevelsAt >= 0) break;
    }
    if (now >= nextSample - 1e-9) {
      nextSample += options_.sampleSeconds;
      result_.series.push_back(
          {now, money_->GetMoneyAmount(), IncomePerSecond(), prestige_->GetPrestigeCurrent(), result_.purchases,
           result_.prestiges});
    }
    double until = std::min({nextDecision_, nextSample, end});
    // Runs up to the nearest of decision, sample and end, but at least one step so that the loop
    // moves on even when a prestige has made the next decision due now. 5 s at a step of 0.02 s is
    // 250 steps.
    int64_t steps = std::max<int64_t>(1, int64_t(std::llround((until - now) / dt)));
    steps = std::min<int64_t>(steps, std::max<int64_t>(1, int64_t(std::llround(chunk / dt))));
    engine.RunSteps(steps);
    TakeSnapshot();
  }
  double now = engine.Time().time;
  // A wait still open at the end has had no decision to close it, so it is measured here.
  if (waitStart_ >= 0 && now - waitStart_ > result_.longestWait) {
    result_.longestWait = now - waitStart_;
    result_.longestWaitStart = waitStart_;
  }
  // The stretch since the last purchase counts too.
  RecordGap(lastPurchase_, now);
  result_.gameSeconds = now;
  result_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return result_;
}

}  // namespace sf
