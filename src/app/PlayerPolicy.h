#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

/// What a scripted player can buy.
enum class PurchaseKind {
  Weapon,           ///< a weapon on an empty spot of `level`
  WeaponTrack,      ///< track `track` (0-2) of weapon kind `weapon`
  LevelTrack,       ///< track `track` (0-2) of `level`
  LevelKind,        ///< weapon kind `weapon` given to `level`, which has none yet
  PrestigeUpgrade,  ///< prestige upgrade `track` (0-6), paid in points
};

/// One purchase on offer, with its price and the income per second it is estimated
/// to add (`incomeGain`, money per second; for a prestige upgrade also money per second).
struct Purchase {
  PurchaseKind kind = PurchaseKind::Weapon;
  int level = -1;
  int weapon = -1;
  int track = -1;
  double price = 0;  ///< money, or points for a prestige upgrade
  double incomeGain = 0;

  bool PaidInPoints() const { return kind == PurchaseKind::PrestigeUpgrade; }
  /// A short name for the timeline ("level 3 track 2").
  std::string Describe() const;
};

/// What the player sees when it decides.
struct PlayerView {
  double money = 0;
  double points = 0;        ///< prestige points available to spend
  double pointsTotal = 0;   ///< all points ever credited
  double prestigeGain = 0;  ///< points a reset would credit now
  std::vector<Purchase> offers;  ///< everything the game sells now, affordable or not
};

/// A scripted player's choices, free of the game: given what is on offer, which
/// purchase to make next and whether to prestige. The game driver asks again after
/// every purchase, since each one changes the prices and the money.
class PlayerPolicy {
 public:
  enum class Style { Greedy, Idle, WeaponsOnly, LevelsOnly };

  /// The policy named `name` ("greedy", "idle", "weapons-only", "levels-only"), which
  /// prestiges once a reset would multiply its points by `prestigeFactor` or more.
  static std::optional<PlayerPolicy> FromName(std::string_view name, double prestigeFactor = 2);
  static constexpr std::string_view kNames = "greedy, idle, weapons-only, levels-only";

  PlayerPolicy(Style style, double prestigeFactor) : style_(style), prestigeFactor_(prestigeFactor) {}

  Style GetStyle() const { return style_; }
  /// Game seconds between two decisions: a few for an active player, ten minutes idle.
  double DecisionInterval() const { return style_ == Style::Idle ? 600 : 5; }
  /// The style deals in this kind of purchase at all.
  bool Considers(PurchaseKind kind) const;
  /// The purchase the player can pay for (money or points, as the buttons' own rule:
  /// the price at most what it has) that adds the most income per unit of price; a
  /// free one first. Money purchases and prestige upgrades are ranked apart, money
  /// first. Nothing when nothing it considers is affordable.
  std::optional<Purchase> Choose(const PlayerView& view) const;
  /// The reset would leave at least `prestigeFactor` times the points the player has
  /// ever had, counting no points yet as one (so the first reset waits for a gain of
  /// `prestigeFactor` points).
  bool WantsPrestige(const PlayerView& view) const;
  /// Something it considers is affordable.
  bool CanBuyAnything(const PlayerView& view) const { return Choose(view).has_value(); }

 private:
  std::optional<Purchase> Best(const PlayerView& view, bool points) const;
  Style style_;
  double prestigeFactor_;
};

}  // namespace sf
