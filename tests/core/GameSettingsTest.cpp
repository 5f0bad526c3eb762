/*
 * Checks the loading of the tuning record in two halves. The first writes small JSON files into a
 * private folder, loads them, and compares either the filled members or the text of the LoadError
 * with what is expected. The second loads the shipped settings.json and works out, with the
 * catalogue's highest levels and steps, whether its waits, pellet fan and spike flight still hold
 * up when fully upgraded. A single member list drives the generated records and the field checks
 * of both halves, so a new setting has to be added there, at its declared position.
 */
#include "core/GameSettings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/Catalogue.h"
#include "platform/scene/FieldReader.h"

using namespace sf;

namespace {

namespace fs = std::filesystem;

/// The record's members by name, written out independently of the loader's own table
/// so that a field read into the wrong member is caught.
struct Member {
  // Exactly one of the two member pointers is set; a non-null whole marks an integer field and
  // decides both how its value is written and how it is compared.
  const char* name;
  float GameSettings::*real;
  int32_t GameSettings::*whole;
};
// The macros build the name and the member pointer from the same token, so the two cannot drift
// apart.
#define REAL(field) Member{#field, &GameSettings::field, nullptr}
#define WHOLE(field) Member{#field, nullptr, &GameSettings::field}
// The order must match kGameSettingsFieldNames, as a field's position here is also its test value.
const std::vector<Member> kMembers = {
    REAL(laserRange), REAL(laserDPS), REAL(gasRange), REAL(gasDPS), REAL(gunRange), REAL(gunDamage),
    REAL(gunReload), REAL(flamethrowerRange), REAL(flamethrowerDPS), REAL(hiveSpawnTime),
    REAL(hiveLifeTime), REAL(hiveDPS), REAL(cannonRange), REAL(cannonDamage), REAL(cannonReload),
    REAL(lightningRange), REAL(lightningDamage), REAL(lightningReload), REAL(spikesRange),
    REAL(spikesLifeTime), REAL(spikesDamage), REAL(spikesReload), WHOLE(spikesCount), REAL(poisonTime),
    REAL(poisonDPS), REAL(darkMagicSpawnTime), REAL(darkMagicLifeTime), REAL(darkMagicDPS),
    REAL(sawRange), REAL(sawDPS), REAL(sniperDamage), REAL(sniperReload), REAL(shockerRange),
    REAL(shockerDamage), REAL(shockerReload), REAL(shotgunRange), REAL(shotgunDamage),
    REAL(shotgunReload), WHOLE(shotgunBulletCount), REAL(grenadesRange), REAL(grenadesDamage),
    REAL(grenadesReload), REAL(grenadesDamageRange), REAL(pumpDamage), REAL(minigunRange),
    REAL(minigunDamage), REAL(minigunReload), REAL(virusTime), REAL(virusDamage), REAL(ballSpawnTime),
    REAL(ballCost), REAL(ballMinHP), REAL(startMoney)};
#undef REAL
#undef WHOLE

/// A distinct, exactly representable value per field: 0.25 + its index, or the index
/// itself for the two whole-number fields.
std::string DistinctValue(size_t index, const Member& m) {
  // Whole fields get no decimal point, because the loader refuses a fraction for a count. The
  // values also clear the limits on waits: gunReload at index 6 becomes 6.25, far above the 0.6
  // its speed track can take off.
  return m.whole ? std::to_string(index) : std::to_string(index) + ".25";
}

/// A record in declared order; `values` replaces a field's JSON text, `dropped` leaves
/// one out and `extra` is appended as raw text.
std::string RecordText(const std::map<std::string, std::string>& values = {}, const std::string& dropped = "",
                       const std::string& extra = "") {
  std::string text = "{\n";
  // Cleared only once a field is written, not by the loop index, so dropping the very first field
  // does not leave a leading comma.
  bool first = true;
  for (size_t i = 0; i < kMembers.size(); ++i) {
    std::string name = kMembers[i].name;
    if (name == dropped) continue;
    auto it = values.find(name);
    // Replacement values go in as raw text, without quoting or checks. That is what lets the cases
    // below plant strings, null or broken JSON.
    text += (first ? "  \"" : ",\n  \"") + name + "\": " + (it != values.end() ? it->second : DistinctValue(i, kMembers[i]));
    first = false;
  }
  if (!extra.empty()) text += ",\n  " + extra;
  return text + "\n}\n";
}

// Puts the comma straight after the last value, before the closing brace. The text must contain a
// newline followed by a brace, as RecordText writes it; otherwise insert would throw.
std::string WithTrailingComma(std::string record) {
  return record.insert(record.rfind("\n}"), ",");
}

class GameSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together give each test its own folder, so tests run in parallel
    // processes do not overwrite each other's settings.json.
    folder_ = fs::path(::testing::TempDir()) /
              ("settings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& text) {
    fs::path file = folder_ / "settings.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is returned. Each call replaces the previous file.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  /// The load error's message, or "" when the file loads.
  std::string ErrorOf(const std::string& text) {
    // Only a LoadError is turned into text; any other exception escapes and fails the test, so the
    // loader is held to that one error type.
    try {
      LoadGameSettings(Write(text));
    } catch (const LoadError& e) {
      return e.what();
    }
    return "";
  }

  fs::path folder_;
};

}  // namespace

TEST_F(GameSettingsFile, FillsEveryFieldFromItsOwnEntry) {
  // The loop reads both lists with one index, so unequal lengths must end the test here.
  ASSERT_EQ(kMembers.size(), std::size(kGameSettingsFieldNames));
  GameSettings s = LoadGameSettings(Write(RecordText()));
  for (size_t i = 0; i < kMembers.size(); ++i) {
    const Member& m = kMembers[i];
    EXPECT_STREQ(m.name, kGameSettingsFieldNames[i]);
    // Exact equality works because a small index plus a quarter has no rounding in a float. A
    // value read into its neighbour would be off by 1.
    if (m.whole) EXPECT_EQ(s.*m.whole, int32_t(i)) << m.name;
    else EXPECT_EQ(s.*m.real, float(i) + 0.25f) << m.name;
  }
}

// Shows where the loader's limits stop: a negative cost, a count of zero and a zero range all
// load, while a negative ballMinHP is refused further down.
TEST_F(GameSettingsFile, AcceptsNegativeAndZeroValuesAsTheDesignersChoice) {
  GameSettings s = LoadGameSettings(Write(RecordText({{"ballCost", "-1"}, {"spikesCount", "0"}, {"gunRange", "0"}})));
  EXPECT_EQ(s.ballCost, -1.0f);
  EXPECT_EQ(s.spikesCount, 0);
  EXPECT_EQ(s.gunRange, 0.0f);
}

// One refusal case; the fault serves only to label a failure.
struct BadRecord {
  const char* fault;
  std::string text;
  std::string field;   ///< the field the message must name
  std::string phrase;  ///< what the message must say is wrong
};

TEST_F(GameSettingsFile, RefusesABadRecordNamingTheFileAndTheField) {
  // Field names are expected inside quotes, so 'gunReload' is not satisfied by a message about
  // 'gunReloadTime'. Where a record has two faults the case fixes which one is reported: with
  // laserDPS replaced by laserDamage, the missing field wins. The numeric cases climb through the
  // limits: 3000000000 is too big for 32 signed bits, 18446744073709551615 is the largest unsigned
  // 64-bit number, 1e39 fits a double but not a float, and 1e400 fits neither.
  const std::vector<BadRecord> cases = {
      {"missing field", RecordText({}, "gunReload"), "'gunReload'", "missing"},
      {"missing last field", RecordText({}, "startMoney"), "'startMoney'", "missing"},
      {"unknown field", RecordText({}, "", "\"gunReloadTime\": 1"), "'gunReloadTime'", "unknown field"},
      {"misspelt field", RecordText({}, "laserDPS", "\"laserDamage\": 1"), "'laserDPS'", "missing"},
      {"field in the wrong case", RecordText({}, "laserDPS", "\"laserDps\": 1"), "'laserDps'", "case-sensitive"},
      {"text for a number", RecordText({{"laserDPS", "\"20\""}}), "'laserDPS'", "expected a number"},
      {"boolean for a number", RecordText({{"ballCost", "true"}}), "'ballCost'", "expected a number"},
      {"null for a number", RecordText({{"ballMinHP", "null"}}), "'ballMinHP'", "expected a number"},
      {"list for a number", RecordText({{"startMoney", "[10]"}}), "'startMoney'", "expected a number"},
      {"fraction for a count", RecordText({{"spikesCount", "1.5"}}), "'spikesCount'", "whole number"},
      {"text for a count", RecordText({{"shotgunBulletCount", "\"3\""}}), "'shotgunBulletCount'", "whole number"},
      {"count beyond 32 bits", RecordText({{"shotgunBulletCount", "3000000000"}}), "'shotgunBulletCount'", "32-bit"},
      {"negative count beyond 32 bits", RecordText({{"spikesCount", "-3000000000"}}), "'spikesCount'", "32-bit"},
      {"count beyond 64 bits", RecordText({{"spikesCount", "18446744073709551615"}}), "'spikesCount'", "32-bit"},
      {"number beyond a float", RecordText({{"gunRange", "1e39"}}), "'gunRange'", "range of a float"},
      {"negative number beyond a float", RecordText({{"gunDamage", "-1e39"}}), "'gunDamage'", "range of a float"},
      {"number beyond any type", RecordText({{"sawDPS", "1e400"}}), "'sawDPS'", "overflow"},
      {"non-finite literal", RecordText({{"virusTime", "NaN"}}), "'virusTime'", "not valid JSON"},
      {"infinite literal", RecordText({{"virusTime", "Infinity"}}), "'virusTime'", "not valid JSON"},
      {"missing comma", RecordText({{"gasRange", "1.5 \"x\": 2"}}), "'gasRange'", "not valid JSON"},
      {"trailing comma", WithTrailingComma(RecordText()), "'startMoney'", "not valid JSON"},
      {"field given twice", RecordText({}, "", "\"gunRange\": 3"), "'gunRange'", "given twice"},
  };
  for (const BadRecord& c : cases) {
    std::string message = ErrorOf(c.text);
    SCOPED_TRACE(c.fault);
    // An empty message means the record loaded; the test stops there, leaving the later cases
    // untried.
    ASSERT_FALSE(message.empty()) << "loaded without complaint";
    EXPECT_NE(message.find((folder_ / "settings.json").string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.field), std::string::npos) << message;
    EXPECT_NE(message.find(c.phrase), std::string::npos) << message;
  }
}

// Values no play can use: a wait the fixed step cannot honour at the highest speed
// level (a ball every step would crawl the game), a negative floor, a count a shot
// could never spawn.
TEST_F(GameSettingsFile, RefusesValuesNoPlayCanUseNamingTheField) {
  // These records are sound JSON with the right types and are refused for their values alone. A
  // ballSpawnTime of 8 looks harmless, but 16 levels of 0.5 take it to 0. The least allowed is
  // 8.04: (8.04 - 8) times the prestige factor 0.5 gives 0.02, one fixed step. Likewise a
  // gunReload of 0.6 is used up by 12 levels of 0.05.
  const std::vector<BadRecord> cases = {
      {"no wait between drops", RecordText({{"ballSpawnTime", "0"}}), "'ballSpawnTime'", "shorter than one fixed step"},
      {"negative wait between drops", RecordText({{"ballSpawnTime", "-1"}}), "'ballSpawnTime'", "shorter than one fixed step"},
      {"tiny wait between drops", RecordText({{"ballSpawnTime", "1e-30"}}), "'ballSpawnTime'", "shorter than one fixed step"},
      {"drops the speed track empties", RecordText({{"ballSpawnTime", "8"}}), "'ballSpawnTime'", "at least 8.04 s"},
      {"gun reload the speed track empties", RecordText({{"gunReload", "0.6"}}), "'gunReload'", "highest speed level"},
      {"no poison time", RecordText({{"poisonTime", "0"}}), "'poisonTime'", "shorter than one fixed step"},
      {"negative floor", RecordText({{"ballMinHP", "-1"}}), "'ballMinHP'", "below 0"},
      {"two billion pellets", RecordText({{"shotgunBulletCount", "2000000000"}}), "'shotgunBulletCount'", "0 to 100"},
      {"negative spikes", RecordText({{"spikesCount", "-1"}}), "'spikesCount'", "0 to 100"},
  };
  for (const BadRecord& c : cases) {
    std::string message = ErrorOf(c.text);
    SCOPED_TRACE(c.fault);
    ASSERT_FALSE(message.empty()) << "loaded without complaint";
    EXPECT_NE(message.find((folder_ / "settings.json").string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.field), std::string::npos) << message;
    EXPECT_NE(message.find(c.phrase), std::string::npos) << message;
  }
}

TEST_F(GameSettingsFile, AFolderOrAPipeAtTheFileIsRefusedWithoutBlocking) {
  fs::path folder = folder_ / "folder.json";
  fs::create_directory(folder);
  // Opening a pipe for reading normally waits for a writer, and none ever comes here. The loader
  // has to look at the file type before it opens the file, or this test would hang.
  fs::path pipe = folder_ / "pipe.json";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  for (const auto& [file, phrase] : {std::pair{folder, "is a folder"}, std::pair{pipe, "is not a regular file"}}) {
    try {
      LoadGameSettings(file);
      // Records the failure and goes on, so the pipe is still tried when the folder was wrongly
      // accepted.
      ADD_FAILURE() << "loaded " << file;
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(phrase), std::string::npos) << e.what();
    }
  }
}

TEST_F(GameSettingsFile, RefusesAFileThatIsNoRecordNamingTheFile) {
  // Two texts are valid JSON but not objects; the other two, an empty file and a cut-off object,
  // do not parse at all.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[1, 2, 3]", "expected an object"}, {"10", "expected an object"},
      {"", "not valid JSON"},             {"{\"laserRange\": ", "not valid JSON"},
  };
  for (const auto& [text, phrase] : cases) {
    std::string message = ErrorOf(text);
    SCOPED_TRACE(text);
    // A text that loads gives an empty message, which fails this search too, so no separate check
    // is needed.
    EXPECT_NE(message.find((folder_ / "settings.json").string()), std::string::npos) << message;
    EXPECT_NE(message.find(phrase), std::string::npos) << message;
  }
}

TEST_F(GameSettingsFile, RefusesAMissingFileNamingIt) {
  // The folder itself exists, so the file is all that is missing.
  fs::path missing = folder_ / "nowhere.json";
  try {
    LoadGameSettings(missing);
    FAIL() << "loaded a file that does not exist";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
  }
}

// ---------------------------------------------------------------------------------------
// The shipped tuning record: the values must hold up at the highest upgrade levels.

namespace {

/// The engine's fixed step: a wait shorter than this cannot be honoured anyway.
constexpr float kFixedStep = 0.02f;

/// A wait that the weapon upgrade menu shortens: the kind and its speed track, whose
/// highest level and step the catalogue holds.
struct ShortenedWait {
  // A weapon of -1 marks a wait that no upgrade shortens; tracks count from 0.
  const char* what;
  float GameSettings::*base;
  int weapon;
  int track;
  // The negative id must never reach the catalogue lookup. With level and step both 0, the test
  // then checks the plain base wait.
  int MaxLevel() const { return weapon < 0 ? 0 : TrackMaxLevel(weapon, track); }
  float Step() const { return weapon < 0 ? 0.0f : TrackStep(weapon, track); }
};

const std::vector<ShortenedWait> kShortenedWaits = {
    {"gun reload (fire rate)", &GameSettings::gunReload, 2, 2},
    {"minigun reload (fire rate)", &GameSettings::minigunReload, 16, 2},
    {"cannon reload (fire rate)", &GameSettings::cannonReload, 5, 2},
    {"sniper reload (fire rate)", &GameSettings::sniperReload, 11, 1},
    {"shotgun reload (fire rate)", &GameSettings::shotgunReload, 13, 1},
    {"spikes reload (fire rate)", &GameSettings::spikesReload, 7, 2},
    {"grenade reload (fire rate)", &GameSettings::grenadesReload, 14, 1},
    {"shocker reload (fire rate)", &GameSettings::shockerReload, 12, 1},
    {"lightning reload (fire rate)", &GameSettings::lightningReload, 6, 2},
    {"time between bees (hive speed)", &GameSettings::hiveSpawnTime, 4, 1},
    {"time between pentagrams (no speed track)", &GameSettings::darkMagicSpawnTime, -1, -1},
};

// Ball drops: every level of the level menu's drop-pace track takes its step off the
// wait; every level of the prestige drop-rate upgrade its step off the wait's factor.
const TrackRow& kDropPace = kLevelTrackTable[1];
// Its 5 levels of 0.1 bring the factor of the wait from 1 down to 0.5.
const PrestigeRow& kDropRate = kPrestigeTable[2];

/// The first weapon's price on a fresh game; without it no level ever drops a ball.
constexpr float kFirstWeaponPrice = 5;
/// The shotgun's pellet track adds up to its highest level in pellets; pellets fan out
/// 15 degrees apart.
constexpr int kMaxExtraPellets = TrackMaxLevel(13, 2);
constexpr int kPelletSpreadDegrees = 15;
/// A spike flies 0.08 units per fixed step.
constexpr float kSpikeStepDistance = 0.08f;

// Reads the file afresh on each call; a LoadError is not caught, so a broken record fails every
// test that uses it.
GameSettings ShippedSettings() { return LoadGameSettings(fs::path(SHRINKFALL_DATA_DIR) / "settings.json"); }

}  // namespace

// Stricter than the loader, which lets some fields be zero or negative.
TEST(ShippedGameSettings, LoadsAndEveryValueIsPositive) {
  GameSettings s = ShippedSettings();
  for (const Member& m : kMembers) {
    if (m.whole) EXPECT_GT(s.*m.whole, 0) << m.name;
    else EXPECT_GT(s.*m.real, 0.0f) << m.name;
  }
}

TEST(ShippedGameSettings, EveryReloadAndSpawnWaitStaysPositiveAtTheHighestSpeedLevel) {
  GameSettings s = ShippedSettings();
  for (const ShortenedWait& w : kShortenedWaits) {
    // The bonus is subtracted in seconds, not applied as a share, so a short base wait can fall to
    // zero or below.
    float shortest = s.*w.base - float(w.MaxLevel()) * w.Step();
    EXPECT_GE(shortest, kFixedStep) << w.what << ": " << s.*w.base << " s less the speed bonus";
  }
}

TEST(ShippedGameSettings, BallDropsStayApartAtEveryUpgradeLevel) {
  GameSettings s = ShippedSettings();
  // The menu track is subtracted first and the prestige factor applied to the rest. From 10
  // seconds this gives (10 - 8) times 0.5, or 1 second.
  float fastest = (s.ballSpawnTime - float(kDropPace.maxLevel) * kDropPace.step) *
                  (1.0f - kDropRate.step * float(kDropRate.maxLevel));
  EXPECT_GE(fastest, kFixedStep);
}

TEST(ShippedGameSettings, MatchesTheTenSecondDropsAndStartMoneyTheMenusDescribe) {
  GameSettings s = ShippedSettings();
  EXPECT_EQ(s.ballSpawnTime, 10.0f);  // "Time between ball drops: (10s -> 9.5s)"
  EXPECT_EQ(s.startMoney, 10.0f);     // "More money after reset (10 -> 1000)"
  // A new player must be able to afford a first weapon, or could never start earning.
  EXPECT_GE(s.startMoney, kFirstWeaponPrice);
}

TEST(ShippedGameSettings, FreshBallsAreTargetableAndTheFloorIsAboveNothing) {
  GameSettings s = ShippedSettings();
  EXPECT_GT(s.ballMinHP, 0.0f);
  // Strictly below, so a fresh ball starts above the floor.
  EXPECT_LT(s.ballMinHP, 100.0f);  // a fresh ball has 100 hit points
}

TEST(ShippedGameSettings, TheWidestShotgunFanStaysWithinAHalfTurn) {
  GameSettings s = ShippedSettings();
  int pellets = s.shotgunBulletCount + kMaxExtraPellets;
  // The integer division counts the 15-degree steps to one side of the middle, and 90 degrees on
  // each side makes the half turn. 13 pellets give 6 steps and exactly 90; 14 would give 105 and
  // fail.
  EXPECT_LE((pellets / 2) * kPelletSpreadDegrees, 90) << pellets << " pellets";
}

TEST(ShippedGameSettings, SpikesFlyAtLeastAsFarAsTheyDetectBalls) {
  GameSettings s = ShippedSettings();
  // Life time becomes a number of fixed steps, then a distance: 1 second is 50 steps, or 4 units.
  // Both sides use base values, with no upgrade added.
  float reach = s.spikesLifeTime / kFixedStep * kSpikeStepDistance;
  EXPECT_GE(reach, s.spikesRange);
}
