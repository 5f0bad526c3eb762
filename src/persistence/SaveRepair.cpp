/*
 * Makes a loaded record playable in two passes over the same SaveData. The first clamps the
 * prestige, level and weapon upgrade levels to the maxima their classes declare. The second walks
 * SaveData::Members and replaces each non-finite double, alone or in an array, with its fresh-game
 * value. Both passes append to one list of notes, which stays empty when nothing changed.
 */
#include "persistence/SaveRepair.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/MoneySystem.h"
#include "progression/LevelUpgrades.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/WeaponSystem.h"
#include "progression/WeaponUpgrades.h"

namespace sf {

namespace {

/// Clamps `level` into 0..`max`, noting the change under `name`.
void ClampLevel(const std::string& name, int32_t& level, int32_t max, std::vector<std::string>& notes) {
  // With a maximum of 10, a level of -5 becomes 0 and 14 becomes 10, while 0 to 10 pass without a
  // note.
  int32_t clamped = std::clamp(level, 0, max);
  if (clamped == level) return;
  notes.push_back(name + " was " + std::to_string(level) + ", outside 0.." + std::to_string(max) + ": set to " +
                  std::to_string(clamped));
  level = clamped;
}

/// Clamps a track's saved levels, entry by entry, to that entry's maximum.
void ClampTrack(std::string_view name, std::vector<int32_t>& levels, std::span<const int32_t> maxima,
                std::vector<std::string>& notes) {
  // Stops at the shorter of the two, so an array of unexpected length is never indexed past its
  // end; entries beyond the maxima stay as they are.
  for (size_t i = 0; i < levels.size() && i < maxima.size(); ++i)
    ClampLevel(std::string(name) + "[" + std::to_string(i) + "]", levels[i], maxima[i], notes);
}

void ClampLevels(SaveData& s, std::vector<std::string>& notes) {
  int32_t* prestige[] = {&s.prestigeUpgrade1Level, &s.prestigeUpgrade2Level, &s.prestigeUpgrade3Level,
                         &s.prestigeUpgrade4Level, &s.prestigeUpgrade5Level, &s.prestigeUpgrade6Level,
                         &s.prestigeUpgrade7Level};
  // Ids count from 0 but member names from 1, hence id + 1: id 0 is reported as
  // prestigeUpgrade1Level.
  for (size_t id = 0; id < std::size(prestige); ++id)
    ClampLevel("prestigeUpgrade" + std::to_string(id + 1) + "Level", *prestige[id], PrestigeUpgrades::kMaxLevels[id],
               notes);
  std::vector<int32_t>* levelTracks[] = {&s.levelUpgrades1, &s.levelUpgrades2, &s.levelUpgrades3};
  std::vector<int32_t>* weaponTracks[] = {&s.weaponUpgrades1, &s.weaponUpgrades2, &s.weaponUpgrades3};
  for (size_t t = 0; t < 3; ++t) {
    // A level track has a single maximum for all its entries, so it is spread over an array to fit
    // ClampTrack, which expects one maximum per entry, as the weapon tracks supply.
    LevelUpgrades::Levels levelMax;
    levelMax.fill(LevelUpgrades::kMaxLevel[t]);
    ClampTrack("levelUpgrades" + std::to_string(t + 1), *levelTracks[t], levelMax, notes);
    ClampTrack("weaponUpgrades" + std::to_string(t + 1), *weaponTracks[t], WeaponUpgrades::kMaxLevels[t], notes);
  }
}

}  // namespace

std::vector<std::string> SaveRepair::Repair(SaveData& save) const {
  std::vector<std::string> notes;
  ClampLevels(save, notes);
  // What a fresh game holds; every other double of the record starts at 0.
  auto fresh = [this](std::string_view member) {
    if (member == "money") return startMoney_;
    if (member == "prestigeValueBoost") return PrestigeSystem::kFreshValueBoost;
    if (member == "weaponCost") return WeaponSystem::kStartCost;
    if (member == "curIncome") return MoneySystem::kIdleIncome;
    return 0.0;
  };
  std::vector<std::string> reset;
  // Going through the member table means a double added to the record is covered here without a
  // change, though fresh needs a line for it if a new game does not start it at 0.
  for (const SaveData::Member& m : SaveData::Members()) {
    if (auto* field = std::get_if<double SaveData::*>(&m.field)) {
      double& v = save.*(*field);
      if (std::isfinite(v)) continue;
      v = fresh(m.name);
      reset.push_back(std::string(m.name));
    } else if (auto* array = std::get_if<std::vector<double> SaveData::*>(&m.field)) {
      std::vector<double>& values = save.*(*array);
      for (size_t i = 0; i < values.size(); ++i)
        if (!std::isfinite(values[i])) {
          // The names fresh knows are all single values, so an array entry is reset to 0. Only the
          // bad entry changes; its neighbours keep their values.
          values[i] = fresh(m.name);
          reset.push_back(std::string(m.name) + "[" + std::to_string(i) + "]");
        }
    }
  }
  if (!reset.empty()) {
    std::string names;
    for (const std::string& n : reset) names += (names.empty() ? "" : ", ") + n;
    notes.push_back(names + (reset.size() == 1 ? " was" : " were") +
                    " not a number (NaN or infinite): set to the value a fresh game starts with");
  }
  return notes;
}

}  // namespace sf
