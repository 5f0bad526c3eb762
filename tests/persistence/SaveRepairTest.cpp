// Edited or damaged saves: levels out of their tracks' range and numbers that are NaN or
// infinite are repaired before the game applies them, and each repair is noted.
#include "persistence/SaveRepair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "persistence/SavedWorld.h"
#include "platform/base/Log.h"

namespace sf::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

/// A save as the game writes it: every level within its track, every number finite.
SaveData GameSave() {
  // The values differ from a fresh game's where that matters, such as money at 250 and not 10, so
  // a test can tell a value that was kept from one that was reset.
  SaveData s;
  s.money = 250;
  s.prestigeValueBoost = 100.5;
  s.prestigeUpgrade1Level = 2;
  // The array counts from 0, so upgrade 5 has its maximum at index 4.
  s.prestigeUpgrade5Level = PrestigeUpgrades::kMaxLevels[4];  // maxed stays maxed
  // The index here is the track, not the level: levelUpgrades2 is the second track, and its one
  // maximum serves each level's entry.
  s.levelUpgrades2[0] = LevelUpgrades::kMaxLevel[1];
  s.weaponUpgrades1[0] = 3;
  s.weaponLevel[0] = 0;
  s.weaponCost = 7;
  s.curIncome = 0.02;
  s.curDateTime = "05/14/2024 14:59:00";
  return s;
}

// GameSave holds levels at 0 and at their maximum, so this also shows that both ends of a track's
// range are valid. The 10 is the money a fresh game starts with.
TEST(SaveRepair, ASaveAsTheGameWritesItIsLeftAlone) {
  SaveData s = GameSave();
  const SaveData before = s;
  EXPECT_TRUE(SaveRepair(10).Repair(s).empty());
  EXPECT_EQ(s, before);
}

TEST(SaveRepair, LevelsOutsideTheirTrackAreClampedAndNoted) {
  struct Case {
    const char* what;
    // Gives a reference into the save it is passed, so one function serves to store the bad level
    // in one save and to set the repaired one in another.
    std::function<int32_t&(SaveData&)> level;
    int32_t stored;
    int32_t repaired;
    // Needs to be only a part of the note; the cases with extreme values leave the range out.
    const char* note;
  } cases[] = {
      {"Laser damage below 0", [](SaveData& s) -> int32_t& { return s.weaponUpgrades1[0]; }, -5, 0,
       "weaponUpgrades1[0] was -5, outside 0..10: set to 0"},
      {"the last kind's third track far below 0", [](SaveData& s) -> int32_t& { return s.weaponUpgrades3[17]; },
       std::numeric_limits<int32_t>::min(), 0, "weaponUpgrades3[17] was -2147483648"},
      {"a weapon track past its maximum", [](SaveData& s) -> int32_t& { return s.weaponUpgrades3[0]; }, 4,
       WeaponUpgrades::kMaxLevels[2][0], "weaponUpgrades3[0] was 4, outside 0..3: set to 3"},
      {"drop time below 0", [](SaveData& s) -> int32_t& { return s.levelUpgrades2[0]; }, -40, 0,
       "levelUpgrades2[0] was -40, outside 0..16: set to 0"},
      {"ball value past its maximum", [](SaveData& s) -> int32_t& { return s.levelUpgrades1[5]; }, 99,
       LevelUpgrades::kMaxLevel[0], "levelUpgrades1[5] was 99, outside 0..19: set to 19"},
      {"prestige upgrade 1 below 0", [](SaveData& s) -> int32_t& { return s.prestigeUpgrade1Level; }, -1, 0,
       "prestigeUpgrade1Level was -1, outside 0..17: set to 0"},
      {"prestige upgrade 7 past its maximum", [](SaveData& s) -> int32_t& { return s.prestigeUpgrade7Level; },
       std::numeric_limits<int32_t>::max(), PrestigeUpgrades::kMaxLevels[6], "prestigeUpgrade7Level was 2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData s = GameSave();
    c.level(s) = c.stored;
    // Copied while the bad level is still in place, then corrected in that one spot. Comparing
    // whole saves then also catches a repair that touches a neighbour: for the first case,
    // weaponUpgrades1[0] goes from -5 to 0 and the rest must stay as GameSave set it.
    SaveData expected = s;
    c.level(expected) = c.repaired;
    auto notes = SaveRepair(10).Repair(s);
    EXPECT_EQ(s, expected) << "only that level changes";
    // Stops the case here if there is no note, since the next line reads the first one.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find(c.note), std::string::npos) << notes[0];
  }
}

// Unlike levels, these numbers are not clamped to a nearest bound: NaN and both infinities give
// way to a fixed starting value, so money at minus infinity becomes 10, not 0.
TEST(SaveRepair, NumbersThatAreNotFiniteGetTheirFreshGameValues) {
  struct Case {
    const char* member;
    std::function<double&(SaveData&)> value;
    double stored;
    double fresh;
  } cases[] = {
      {"money", [](SaveData& s) -> double& { return s.money; }, kNaN, 10},
      {"money", [](SaveData& s) -> double& { return s.money; }, -kInf, 10},
      {"prestigePointsCurrent", [](SaveData& s) -> double& { return s.prestigePointsCurrent; }, kInf, 0},
      {"prestigePointsTotal", [](SaveData& s) -> double& { return s.prestigePointsTotal; }, kNaN, 0},
      {"prestigePointsGain", [](SaveData& s) -> double& { return s.prestigePointsGain; }, kNaN, 0},
      {"prestigeValueBoost", [](SaveData& s) -> double& { return s.prestigeValueBoost; }, kInf, 100},
      {"totalEarnings", [](SaveData& s) -> double& { return s.totalEarnings; }, kNaN, 0},
      {"weaponCost", [](SaveData& s) -> double& { return s.weaponCost; }, kNaN, WeaponSystem::kStartCost},
      {"curIncome", [](SaveData& s) -> double& { return s.curIncome; }, kInf, MoneySystem::kIdleIncome},
      {"levelIncomeCounts[4]", [](SaveData& s) -> double& { return s.levelIncomeCounts[4]; }, kNaN, 0},
      {"weaponDamages[0]", [](SaveData& s) -> double& { return s.weaponDamages[0]; }, -kInf, 0},
      {"adTime", [](SaveData& s) -> double& { return s.adTime; }, kNaN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    SaveData s = GameSave();
    c.value(s) = c.stored;
    SaveData expected = s;
    c.value(expected) = c.fresh;
    auto notes = SaveRepair(10).Repair(s);
    EXPECT_EQ(s, expected);
    ASSERT_EQ(notes.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this demands that
    // the note begins with the member's name, including the index of an array element.
    EXPECT_EQ(notes[0].rfind(std::string(c.member) + " was not a number", 0), 0u) << notes[0];
  }
}

// Levels get a note each, while all the numbers reset share one. Here one level and three numbers
// make two notes, not four.
TEST(SaveRepair, SeveralNumbersResetAreNamedInOneNote) {
  SaveData s = GameSave();
  s.money = kNaN;
  s.weaponCost = kInf;
  s.weaponDamages[2] = kNaN;
  s.weaponUpgrades2[0] = -3;
  auto notes = SaveRepair(10).Repair(s);
  ASSERT_EQ(notes.size(), 2u);
  // The level's note comes first although its value was spoilt last: the order of notes does not
  // follow the order of the assignments above.
  EXPECT_EQ(notes[0], "weaponUpgrades2[0] was -3, outside 0..10: set to 0");
  EXPECT_EQ(notes[1],
            "money, weaponCost, weaponDamages[2] were not a number (NaN or infinite): set to the value a fresh game "
            "starts with");
}

// The start-up of the game, from a save folder: the repaired values reach the
// components and their labels, and the log says what was repaired.
TEST(SaveRepair, TheStartUpAppliesTheRepairedSaveAndLogsIt) {
  TempFolder folder;
  TestClock clock;
  SaveData s = GameSave();
  // Replaces GameSave's fixed date with one tied to the test clock, so the time since the save
  // does not hang on that date.
  s.curDateTime = clock.StampAgo(30);
  s.money = kNaN;
  s.weaponCost = kInf;
  s.weaponUpgrades1[0] = -5;
  s.levelUpgrades2[0] = -40;
  s.prestigeUpgrade1Level = -1;
  // The save must be in the folder before SavedWorld is built on it below.
  WriteSave(folder.path, s);
  std::vector<std::string> logged;
  Log::SetQuiet(true);
  // Added before the world starts, so that it hears the lines logged while the save loads. It
  // still receives them with the log set to quiet.
  int sink = Log::AddSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
  {
    SavedWorld w(folder.path, clock);
    EXPECT_EQ(w.money().GetMoneyAmount(), 10) << "the start money";
    EXPECT_EQ(w.weapons().GetWeaponCost(), WeaponSystem::kStartCost);
    EXPECT_EQ(w.Get<WeaponUpgrades>("UISystem").GetUpgrade1()[0], 0);
    EXPECT_EQ(w.Get<LevelUpgrades>("UISystem").GetUpgrade2()[0], 0);
    // Upgrades are counted from 0 here, so this reads what was saved as prestigeUpgrade1Level.
    EXPECT_EQ(w.Get<PrestigeUpgrades>("UISystem").GetUpgradeLevel(0), 0);
  }
  // The sink refers to the local list of lines, so it has to be removed before that list goes out
  // of scope. The checks above are EXPECTs, which do not leave the test early, so a failed one
  // still gets here and the log's shared state is put back.
  Log::RemoveSink(sink);
  Log::SetQuiet(false);
  int repairs = 0, numbers = 0;
  for (const std::string& line : logged) {
    if (line.starts_with("save: repaired on load: ")) ++repairs;
    if (line.find("not a number") != std::string::npos) ++numbers;
  }
  // The weapon, level and prestige tracks give one line each; money and weaponCost share the
  // fourth.
  EXPECT_EQ(repairs, 4) << "three levels and one line for the numbers";
  // Two numbers were spoilt, so a count of 2 would mean that they were logged separately.
  EXPECT_EQ(numbers, 1);
}

}  // namespace
}  // namespace sf::test
