#include "app/PlayerPolicy.h"

#include <algorithm>
#include <limits>

namespace sf {

std::string Purchase::Describe() const {
  switch (kind) {
    case PurchaseKind::Weapon: return "weapon on level " + std::to_string(level);
    case PurchaseKind::WeaponTrack:
      return "weapon kind " + std::to_string(weapon) + " track " + std::to_string(track + 1);
    case PurchaseKind::LevelTrack: return "level " + std::to_string(level) + " track " + std::to_string(track + 1);
    case PurchaseKind::LevelKind:
      return "level " + std::to_string(level) + " given kind " + std::to_string(weapon);
    case PurchaseKind::PrestigeUpgrade: return "prestige upgrade " + std::to_string(track + 1);
  }
  return "?";
}

std::optional<PlayerPolicy> PlayerPolicy::FromName(std::string_view name, double prestigeFactor) {
  if (!(prestigeFactor > 1)) return std::nullopt;
  if (name == "greedy") return PlayerPolicy(Style::Greedy, prestigeFactor);
  if (name == "idle") return PlayerPolicy(Style::Idle, prestigeFactor);
  if (name == "weapons-only") return PlayerPolicy(Style::WeaponsOnly, prestigeFactor);
  if (name == "levels-only") return PlayerPolicy(Style::LevelsOnly, prestigeFactor);
  return std::nullopt;
}

bool PlayerPolicy::Considers(PurchaseKind kind) const {
  switch (style_) {
    case Style::Greedy:
    case Style::Idle: return true;
    // Either narrow style still gives levels their kinds (nothing drops without one)
    // and spends its points.
    case Style::WeaponsOnly: return kind != PurchaseKind::LevelTrack;
    case Style::LevelsOnly: return kind != PurchaseKind::Weapon && kind != PurchaseKind::WeaponTrack;
  }
  return false;
}

std::optional<Purchase> PlayerPolicy::Best(const PlayerView& view, bool points) const {
  const Purchase* best = nullptr;
  double bestRate = -1;
  for (const Purchase& p : view.offers) {
    if (p.PaidInPoints() != points || !Considers(p.kind)) continue;
    double purse = points ? view.points : view.money;
    if (!(p.price <= purse) || p.price < 0) continue;
    // A free purchase ranks above every paid one; among them, the most income first.
    double rate = p.price > 0 ? p.incomeGain / p.price : std::numeric_limits<double>::max() / 2 + p.incomeGain;
    if (p.incomeGain <= 0 && p.price > 0) continue;
    if (rate > bestRate) {
      bestRate = rate;
      best = &p;
    }
  }
  if (!best) return std::nullopt;
  return *best;
}

std::optional<Purchase> PlayerPolicy::Choose(const PlayerView& view) const {
  if (auto p = Best(view, false)) return p;
  return Best(view, true);
}

bool PlayerPolicy::WantsPrestige(const PlayerView& view) const {
  if (view.prestigeGain < 1) return false;
  // A player with no points yet weighs the gain against one point, so its first reset
  // waits for `prestigeFactor` points rather than ending the run for the first one.
  double before = std::max(view.pointsTotal, 1.0);
  return view.pointsTotal + view.prestigeGain >= prestigeFactor_ * before;
}

}  // namespace sf
