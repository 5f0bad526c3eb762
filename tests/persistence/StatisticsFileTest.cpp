/*
 * Checks that play statistics survive the trip to JSON and back, that damaged JSON is refused with
 * an error naming the fault, and that loading from a folder copes with a missing, broken or
 * blocked file. The format tests work on bytes in memory, starting from one well-filled record and
 * changing a single field at a time. The folder tests give each case a temporary directory and
 * look at both the returned statistics and what is left on disk. The last one goes through the
 * save system, which writes on its own stream and must finish before the file is read.
 */
#include "persistence/StatisticsFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "persistence/SaveGameSystem.h"

namespace sf {
namespace {

namespace fs = std::filesystem;

PlayStatistics Played() {
  PlayStatistics s;
  for (int i = 0; i < 200; ++i) {
    // The remainder keeps the index within the list while the loop spreads its values over the
    // levels; the weapons below are handled the same way.
    s.BallDropped(i % kLevelCount);
    s.BallScored(i % kLevelCount, 1.25 * i);
    // Multiples of 0.1 mostly have no exact binary form, so a writer that printed too few digits
    // would fail the bit-for-bit comparison.
    s.DamageDealt(i % kWeaponCount, 0.1 * i);
    s.Played(30, 10.0 * i, 0.5 * i);
  }
  s.OfflinePaid(1e15);
  s.Refunded(3.5);
  s.PrestigeReset(2);
  s.Played(1, 0.1, 0.3);
  return s;
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

/// The bytes of `s` with one field of the JSON replaced.
std::vector<uint8_t> Edited(const PlayStatistics& s, const std::function<void(nlohmann::json&)>& edit) {
  // Starts from valid output and changes only what `edit` touches, so an error found afterwards
  // belongs to that edit.
  auto bytes = StatisticsFile::ToBytes(s);
  auto j = nlohmann::json::parse(bytes.begin(), bytes.end());
  edit(j);
  return Bytes(j.dump());
}

TEST(StatisticsFile, ReadsBackWhatItWroteBitForBit) {
  PlayStatistics s = Played();
  std::string error;
  auto back = StatisticsFile::FromBytes(StatisticsFile::ToBytes(s), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, s);
  // Writing the result once more also exposes a difference in the file that the comparison of the
  // two records might not cover.
  EXPECT_EQ(StatisticsFile::ToBytes(*back), StatisticsFile::ToBytes(s));
}

TEST(StatisticsFile, RefusesEveryDamagedFieldWithItsName) {
  using J = nlohmann::json;
  const PlayStatistics s = Played();
  struct Case {
    const char* name;
    std::function<void(J&)> edit;
    const char* error;
  };
  // Several cases sit just past a limit: erasing one entry leaves 17 where 18 are required, the
  // list of samples is one longer than kRecentCount, and 1 << 63 is one more than the largest
  // signed 64-bit number. The error fragment holds the field's name wherever a field is at fault.
  const Case cases[] = {
      {"wrong version", [](J& j) { j["version"] = 2; }, "'version'"},
      {"missing tally", [](J& j) { j.erase("run"); }, "'run' is missing"},
      {"tally not an object", [](J& j) { j["allTime"] = 3; }, "'allTime' is not an object"},
      {"negative amount", [](J& j) { j["run"]["offlineMoney"] = -1; }, "'offlineMoney'"},
      {"text for an amount", [](J& j) { j["run"]["bestIncome"] = "9"; }, "'bestIncome' is not a number"},
      {"short list", [](J& j) { j["run"]["ballMoney"].erase(0); }, "'ballMoney' is not a list of 18"},
      {"fraction for a count", [](J& j) { j["allTime"]["scored"][4] = 1.5; }, "'scored' is not a whole number"},
      {"negative count", [](J& j) { j["allTime"]["resets"] = -2; }, "'resets'"},
      {"count past 64 bits", [](J& j) { j["allTime"]["dropped"][0] = uint64_t(1) << 63; }, "'dropped'"},
      {"too many samples", [](J& j) { j["recent"] = J(std::vector<J>(PlayStatistics::kRecentCount + 1, J{1, 2, 3})); },
       "'recent' is not a list of at most"},
      {"sample of two numbers", [](J& j) { j["history"][0] = J{1, 2}; }, "'history' holds a sample"},
      {"history step below the first", [](J& j) { j["historyStep"] = 1; }, "'historyStep'"},
      {"reset marks not a list", [](J& j) { j["resets"] = J::object(); }, "'resets' is not a list"},
      {"not an object", [](J& j) { j = J::array(); }, "not a JSON object"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(StatisticsFile::FromBytes(Edited(s, c.edit), &error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  // 1e999 is beyond the range of a double. The JSON library reports that as an error while
  // parsing, and the reader has to answer with a refusal.
  EXPECT_FALSE(StatisticsFile::FromBytes(Bytes("{\"version\": 1, \"run\": 1e999}"), &error));
  EXPECT_FALSE(StatisticsFile::FromBytes(Bytes("{\"version\": 1,"), &error));
  EXPECT_EQ(error, "not JSON");
  // One byte over the limit. Spaces alone are not valid JSON either, so the message is checked to
  // make sure that the size was the reason.
  EXPECT_FALSE(StatisticsFile::FromBytes(std::vector<uint8_t>(StatisticsFile::kMaxBytes + 1, ' '), &error));
  EXPECT_NE(error.find("larger than"), std::string::npos);
}

class StatisticsFileLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/shrinkfall-statistics-XXXXXX";
    // mkdtemp replaces the X characters in the array itself, so `tmpl` must be writable and holds
    // the real folder name only after this call.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    storage_ = std::make_unique<Storage>(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The temporary stream is closed at the end of the statement, so the file is complete before a
  // test loads it.
  void Put(std::string_view text) { std::ofstream(dir_ / StatisticsFile::kFileName) << text; }
  // Matches by prefix, because the tests do not fix what follows it in the name of a file moved
  // aside.
  std::vector<fs::path> Aside() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().starts_with("statistics.json.unreadable")) out.push_back(e.path());
    return out;
  }
  fs::path dir_;
  std::unique_ptr<Storage> storage_;
};

TEST_F(StatisticsFileLoad, NoFileIsFreshStatisticsWithoutAWord) {
  auto r = StatisticsFile::Load(*storage_);
  EXPECT_EQ(r.statistics, PlayStatistics{});
  EXPECT_TRUE(r.message.empty());
}

TEST_F(StatisticsFileLoad, ADamagedFileStartsFreshAndIsKeptAside) {
  Put("{\"version\": 1, \"run\": [");
  auto r = StatisticsFile::Load(*storage_);
  EXPECT_EQ(r.statistics, PlayStatistics{});
  EXPECT_EQ(r.message, StatisticsFile::kPlayerMessage);
  EXPECT_NE(r.logNote.find("not JSON"), std::string::npos) << r.logNote;
  // The damaged file has been moved, not copied, so the next start finds no file under the usual
  // name.
  EXPECT_FALSE(fs::exists(dir_ / StatisticsFile::kFileName));
  auto aside = Aside();
  ASSERT_EQ(aside.size(), 1u);
  // The log note has to name the very file that was set aside, so that it can be found again.
  EXPECT_NE(r.logNote.find(aside[0].filename().string()), std::string::npos) << r.logNote;
  std::ifstream in(aside[0]);
  // The text is compared in full: setting the file aside must not change what it holds.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"version\": 1, \"run\": [");
}

TEST_F(StatisticsFileLoad, AFolderInItsPlaceStartsFreshAndStaysWhereItIs) {
  fs::create_directory(dir_ / StatisticsFile::kFileName);
  auto r = StatisticsFile::Load(*storage_);
  EXPECT_EQ(r.statistics, PlayStatistics{});
  // Unlike a missing file, a folder in the file's place is a fault, so the player is told even
  // though nothing is moved.
  EXPECT_FALSE(r.message.empty());
  EXPECT_TRUE(fs::is_directory(dir_ / StatisticsFile::kFileName));
}

TEST_F(StatisticsFileLoad, TheSaveWriterWritesItBesideTheSaveAndTheNextStartReadsIt) {
  PlayStatistics s = Played();
  {
    SaveGameSystem saves(*storage_, SaveClock{}, Storage::Flush::No);
    saves.SaveStatistics(s);
    // Waits until the writer is done; the counts below and the file on disk can be relied on only
    // after that.
    saves.Finish();
    EXPECT_EQ(saves.StatisticsWriteStatus().written, 1u);
    EXPECT_EQ(saves.WriteStatus().written, 0u);  // the save's own stream was not touched
  }
  EXPECT_FALSE(fs::exists(dir_ / "data.save"));
  // A second save system on the same folder plays the part of the next start and can know the
  // statistics only from the file.
  SaveGameSystem next(*storage_, SaveClock{}, Storage::Flush::No);
  auto r = next.LoadStatistics();
  EXPECT_TRUE(r.message.empty()) << r.logNote;
  EXPECT_EQ(r.statistics, s);
}

}  // namespace
}  // namespace sf
