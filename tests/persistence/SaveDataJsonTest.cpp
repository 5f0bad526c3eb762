#include "persistence/SaveDataJson.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "persistence/SaveDataSamples.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveInteropPeer.h"

namespace sf {
namespace {

namespace fs = std::filesystem;

TEST(SaveDataJson, DumpAndParseKeepEveryDoubleBitForBit) {
  SaveData s = test::SampleSave();
  s.adTime = test::FromBits(0xfff8000000000000ULL);  // the NaN that 0.0/0.0 gives on x86
  s.weaponDamages[3] = -std::numeric_limits<double>::infinity();
  // The sum is 0.30000000000000004, which needs 17 significant digits; a shorter printout would
  // lose the last bit.
  s.levelIncomeCounts[0] = 0.1 + 0.2;
  std::string text = SaveDataJson::Dump(s);
  // An ordered_json keeps the members in written order, which the check for the first key relies
  // on; the plain json type would sort them by name.
  auto j = nlohmann::ordered_json::parse(text);
  ASSERT_EQ(j.size(), 31u);
  EXPECT_EQ(j.begin().key(), "money");
  EXPECT_EQ(j["prestigePointsTotal"], "NaN:0x7ff8000000000123");
  EXPECT_EQ(j["prestigePointsGain"], "Infinity");
  EXPECT_EQ(j["adTime"], "NaN:0xfff8000000000000");
  EXPECT_EQ(j["weaponAssignments"].size(), 66u);
  auto back = SaveDataJson::Parse(text);
  ASSERT_TRUE(back.data) << back.error;
  // Compared as canonical text because NaN is unequal to itself and -0.0 equals 0.0, so comparing
  // the doubles directly would mislead both ways.
  EXPECT_EQ(test::Canonical(*back.data), test::Canonical(s));
}

TEST(SaveDataJson, RejectsAnythingButTheDumpsForm) {
  const std::string good = SaveDataJson::Dump(test::SampleSave());
  // Parses the good text anew for each edit, so a case carries its own fault and no other.
  auto edit = [&](auto f) {
    auto j = nlohmann::ordered_json::parse(good);
    f(j);
    return j.dump();
  };
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  // 2147483648 is one more than an int32 can hold. 0x3ff0000000000000 is the bit pattern of 1.0,
  // so the text claims a NaN that its bits do not describe.
  const Case cases[] = {
      {"not JSON", "{", "not valid JSON"},
      {"not an object", "[1]", "one JSON object"},
      {"a member missing", edit([](auto& j) { j.erase("adTime"); }), "adTime is missing"},
      {"an unknown member", edit([](auto& j) { j["cheat"] = 1; }), "unknown member cheat"},
      {"an int out of range", edit([](auto& j) { j["weaponBoughtCount"] = 2147483648LL; }), "weaponBoughtCount"},
      {"a fraction for an int", edit([](auto& j) { j["weaponBoughtCount"] = 1.5; }), "weaponBoughtCount"},
      {"a string for a double", edit([](auto& j) { j["money"] = "lots"; }), "money"},
      {"a NaN text that is no NaN", edit([](auto& j) { j["money"] = "NaN:0x3ff0000000000000"; }), "money"},
      {"a number for a bool", edit([](auto& j) { j["musicStatus"] = 1; }), "musicStatus"},
      {"a bad array element", edit([](auto& j) { j["weaponLevel"][2] = "x"; }), "weaponLevel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = SaveDataJson::Parse(c.text);
    EXPECT_FALSE(r.data);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}

/// `fileLimitBlocks` > 0 runs the tool under that file-size limit (ulimit -f, in blocks
/// of 512 bytes).
int RunTool(const std::string& args, std::string* out = nullptr, bool withErrors = false, int fileLimitBlocks = 0) {
  // The limit is set in the same shell that popen starts, so it binds the tool but not the test
  // process.
  std::string limit = fileLimitBlocks > 0 ? "ulimit -f " + std::to_string(fileLimitBlocks) + "; " : "";
  // A tool that blocks (on a pipe) is stopped and fails the test instead of hanging it.
  std::string cmd = limit + "timeout 60 " + std::string(SHRINKFALL_BINARY) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
  // The output is read to its end before pclose waits; a tool with much to say would otherwise
  // block on a full pipe.
  FILE* p = popen(cmd.c_str(), "r");
  char buf[4096];
  size_t n;
  std::string text;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  int st = pclose(p);
  if (out) *out = text;
  // Gives -1 when the shell did not exit normally. A run stopped by timeout exits with 124, which
  // matches none of the statuses expected below.
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST(SaveTool, DumpPackAndCheckWorkFromTheCommandLine) {
  char tmpl[] = "/tmp/shrinkfall-savetool-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  fs::path dir = tmpl;
  SaveData s = test::SampleSave();
  auto bytes = *s.ToBytes().value;
  test::WriteFile(dir / "in.save", bytes);
  std::string json;
  ASSERT_EQ(RunTool("save dump " + (dir / "in.save").string(), &json), 0);
  {
    std::ofstream(dir / "in.json") << json;
  }
  ASSERT_EQ(RunTool("save pack " + (dir / "in.json").string() + " " + (dir / "out.save").string()), 0);
  EXPECT_EQ(test::ReadFile(dir / "out.save"), bytes);  // byte for byte
  // The sample's levels past their tracks and its NaN and infinite numbers load only
  // repaired: check lists each repair and says so in its status.
  std::string checked;
  EXPECT_EQ(RunTool("save check " + (dir / "out.save").string(), &checked, true), 3);
  EXPECT_NE(checked.find("repaired on load: prestigeUpgrade2Level was -2, outside 0..20: set to 0"), std::string::npos)
      << checked;
  EXPECT_NE(checked.find("repaired on load: prestigePointsTotal, prestigePointsGain were not a number"),
            std::string::npos)
      << checked;
  EXPECT_NE(checked.find("not valid as stored"), std::string::npos) << checked;
  SaveData clean;
  clean.weaponCost = 5;
  test::WriteFile(dir / "clean.save", *clean.ToBytes().value);
  EXPECT_EQ(RunTool("save check " + (dir / "clean.save").string(), &checked), 0);
  EXPECT_NE(checked.find("a valid save"), std::string::npos) << checked;

  bytes.resize(bytes.size() / 2);
  test::WriteFile(dir / "cut.save", bytes);
  EXPECT_EQ(RunTool("save check " + (dir / "cut.save").string()), 1);
  EXPECT_EQ(RunTool("save check " + (dir / "missing.save").string()), 1);
  EXPECT_EQ(RunTool("save dump " + (dir / "cut.save").string()), 1);
  EXPECT_EQ(RunTool("save pack " + (dir / "cut.save").string() + " " + (dir / "x.save").string()), 1);
  EXPECT_EQ(RunTool("save frobnicate"), 2);
  fs::remove_all(dir);
}

// The tools say what went wrong and why, never block on a pipe, and pack replaces its
// target the durable way: the old file stays as the backup, and a failed pack leaves
// the target as it was.
TEST(SaveTool, ErrorsSayWhyAndAFailedPackLeavesTheTargetAsItWas) {
  char tmpl[] = "/tmp/shrinkfall-savetool-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  fs::path dir = tmpl;
  SaveData s = test::SampleSave();
  test::WriteFile(dir / "in.save", *s.ToBytes().value);
  std::string json, out;
  ASSERT_EQ(RunTool("save dump " + (dir / "in.save").string(), &json), 0);
  std::ofstream(dir / "in.json") << json;
  // Nothing opens the other end of this pipe, so a plain blocking open for reading would wait
  // until the timeout.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_directory(dir / "folder");

  EXPECT_EQ(RunTool("save check " + dir.string(), &out, true), 1);
  EXPECT_NE(out.find("a folder"), std::string::npos) << out;
  EXPECT_EQ(RunTool("save check " + (dir / "fifo").string(), &out, true), 1);
  EXPECT_NE(out.find("a pipe"), std::string::npos) << out;
  EXPECT_EQ(RunTool("save pack " + (dir / "in.json").string() + " " + (dir / "folder").string(), &out, true), 1);
  EXPECT_NE(out.find("is a folder"), std::string::npos) << out;
  // Here in.save is a regular file, so no folder of that name can be made to hold x.save.
  EXPECT_EQ(RunTool("save pack " + (dir / "in.json").string() + " " + (dir / "in.save" / "x.save").string(), &out, true), 1);
  EXPECT_NE(out.find("cannot make the folder"), std::string::npos) << out;

  // Packing over a good save keeps it as the backup.
  s.money = 7;
  // The target holds 7 while in.json holds 1234567.891, so finding 7 in the backup proves that it
  // is the replaced file.
  test::WriteFile(dir / "target.save", *s.ToBytes().value);
  ASSERT_EQ(RunTool("save pack " + (dir / "in.json").string() + " " + (dir / "target.save").string()), 0);
  EXPECT_EQ(SaveFile::ReadFile((dir / "target.save.bak").string()).value->data.money, 7);
  // A file-size limit below a save's size: pack fails, saying why, and the good save stays.
  auto before = test::ReadFile(dir / "target.save");
  // One block is 512 bytes. Passing the limit raises SIGXFSZ, which kills a process by default, so
  // status 1 and the error text show that the tool meets a write error it can report.
  EXPECT_EQ(RunTool("save pack " + (dir / "in.json").string() + " " + (dir / "target.save").string(), &out, true, 1), 1);
  EXPECT_NE(out.find("File too large"), std::string::npos) << out;
  EXPECT_EQ(test::ReadFile(dir / "target.save"), before);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sf
