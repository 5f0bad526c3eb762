#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "core/Catalogue.h"

namespace sf {

/// What each weapon kind earns on each course, measured in the shipped game headless:
/// one round with every level given a kind but no weapon (the courses alone), then one
/// round per kind offset in which every level gets a different kind and its first
/// spots filled. A kind's worth on a course is the income its weapons add over the bare
/// course, per dollar of the weapons' price; the tuning asks that every kind come
/// within kWorthBand of the best kind on at least one course.
class KindSurvey {
 public:
  struct Options {
    std::filesystem::path dataDir;
    std::filesystem::path saveDir;  ///< a temporary folder: the sessions save nothing
    uint64_t seed = 1;
    double seconds = 1200;  ///< game seconds each round plays
    /// Weapons placed on each level: one shows what the first purchase is worth
    /// before the stronger kinds saturate a course.
    int weaponsPerLevel = 1;
  };
  /// The kind within this factor of the best on a course is worth buying there.
  static constexpr double kWorthBand = 3;

  struct Table {
    std::array<double, kLevelCount> bare{};  ///< income per second with no weapon
    /// By [kind][level]: income added per second per dollar the level's weapons cost.
    std::array<std::array<double, kLevelCount>, kWeaponCount> perDollar{};
    std::array<int, kLevelCount> weapons{};  ///< weapons placed on each level
    /// By [kind][level]: hit points per second the level's weapons dealt, a steadier
    /// figure than the income, which the courses' chance scatters.
    std::array<std::array<double, kLevelCount>, kWeaponCount> damagePerSecond{};
    /// The kind's share of the best kind's income per dollar, on the course where it
    /// comes closest, and that course.
    double BestShare(int kind, int* level = nullptr) const;
  };

  /// Plays the rounds. Throws LoadError when the data cannot be loaded.
  static Table Run(const Options& options);
  static void Print(const Table& table, std::FILE* out);
};

}  // namespace sf
