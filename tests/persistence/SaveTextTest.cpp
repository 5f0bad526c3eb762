// The save as text: what "Copy save" writes and "Paste save" and `save import` read.
// A text reaches the game only when its header, length and checksum agree and the save
// reader accepts the bytes; everything else is refused with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SaveDataSamples.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveText.h"
#include "persistence/SaveTransfer.h"

namespace sf {
namespace {

namespace fs = std::filesystem;

// Sets only a few members and leaves the rest at their defaults. DescribesWhatTheSaveHolds spells
// out the money, prestige points, armed levels and date given here, so a change to these values
// must be carried over to that test.
SaveData Game() {
  SaveData s;
  s.money = 123456.0;
  s.prestigePointsCurrent = 42;
  s.prestigeUpgrade1Level = 3;
  s.weaponLevel[0] = 0;
  s.weaponLevel[1] = 5;
  s.levelUpgrades2[4] = 7;
  s.curDateTime = "1/2/2027 3:04:05 PM";
  return s;
}

// Dereferences the result of ToBytes without a check, so it is only for records that are known to
// serialize.
std::string TextOf(const SaveData& s) { return SaveText::Encode(*s.ToBytes().value); }

TEST(SaveText, RoundTripsEveryMemberBitForBit) {
  for (const SaveData& s : {Game(), test::SampleSave()}) {
    auto bytes = *s.ToBytes().value;
    auto decoded = SaveText::Decode(SaveText::Encode(bytes));
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.bytes, bytes);
    // An empty repairs list shows that the reader took every value as it stood; a silently
    // corrected value would otherwise go unnoticed here.
    EXPECT_TRUE(decoded.save->repairs.empty());
    // Equal bytes prove only that the text wrapper lost nothing. Serializing the decoded record
    // again also catches a member that the save reader drops or alters.
    auto again = decoded.save->data.ToBytes();
    EXPECT_EQ(*again.value, bytes);
  }
}

TEST(SaveText, ToleratesWhatAClipboardDoesToText) {
  std::string text = TextOf(Game());
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::string oneLine = text;
  // The first newline ends the header and has to stay, so the search for newlines to remove starts
  // behind it. After erase(i, 1) the next character sits at i, which is why the search resumes at
  // i and not at i + 1.
  size_t header = oneLine.find('\n');
  for (size_t i = oneLine.find('\n', header + 1); i != std::string::npos; i = oneLine.find('\n', i)) oneLine.erase(i, 1);
  for (const std::string& t : {"  \n" + text + "\n\n", crlf, oneLine}) {
    auto d = SaveText::Decode(t);
    EXPECT_TRUE(d) << d.error;
    // A failed decode is reported without ending the loop, so the remaining variants still run;
    // this check keeps the comparison from touching a save that is not there.
    if (d) {
      EXPECT_EQ(d.save->data, Game());
    }
  }
}

TEST(SaveText, CrcIsTheZipChecksum) {
  std::string s = "123456789";
  // 0xCBF43926 is the published check value of CRC-32 for the nine digits "123456789". A different
  // polynomial, bit order or final inversion would give another number.
  EXPECT_EQ(SaveText::Crc32({reinterpret_cast<const uint8_t*>(s.data()), s.size()}), 0xCBF43926u);
}

TEST(SaveText, RefusesDamagedTruncatedAndHostileTexts) {
  const std::string good = TextOf(Game());
  // Index of the first character after the header's newline. The header itself is therefore the
  // first bodyAt - 1 characters.
  const size_t bodyAt = good.find('\n') + 1;
  // Puts another header in front of the intact body, so a refusal can only come from the header or
  // from its disagreement with that body.
  auto withHeader = [&](const std::string& h) { return h + "\n" + good.substr(bodyAt); };
  // A stream that is no save at all, wrapped in a perfectly good header and checksum.
  std::vector<uint8_t> junk(200, 0x41);
  std::string flipped = good;
  // Picks 'B' when the character is already 'A', so the text is certain to change. Both letters
  // belong in a body, which leaves the checksum to notice the damage.
  flipped[bodyAt + 40] = flipped[bodyAt + 40] == 'A' ? 'B' : 'A';
  std::string header = good.substr(0, bodyAt - 1);
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  // Each case breaks one thing and names a fragment of the reason expected for it. "size too
  // small" keeps the real checksum, the last eight characters of the header, and announces only 10
  // bytes, so the length has to be what is refused. "far too long" is a single character above the
  // limit.
  std::vector<Case> cases = {
      {"empty", "   \n", "no text"},
      {"plain words", "hello there", "not a Shrinkfall save text"},
      {"a save's raw bytes", std::string(reinterpret_cast<const char*>(Game().ToBytes().value->data()), 40), "not a"},
      {"cut short", good.substr(0, good.size() / 2), "cut short"},
      {"header only", header, "cut short"},
      {"last character gone", good.substr(0, good.size() - 2), "cut short"},
      {"one character changed", flipped, "checksum"},
      {"a foreign character", good.substr(0, bodyAt + 10) + "*" + good.substr(bodyAt + 10), "has no place"},
      {"text after the padding", good + "QUJD\n", "longer"},
      {"another format", withHeader("shrinkfall-save 2 10 00000000"), "another version"},
      {"no size", withHeader("shrinkfall-save 1"), "damaged"},
      {"size too small", withHeader("shrinkfall-save 1 10 " + header.substr(header.size() - 8)), "longer"},
      {"size absurd", withHeader("shrinkfall-save 1 99999999999 00000000"), "impossible size"},
      {"negative size", withHeader("shrinkfall-save 1 -5 00000000"), "damaged"},
      {"short checksum", withHeader("shrinkfall-save 1 10 abc"), "damaged"},
      {"extra header words", withHeader(header + " x"), "damaged"},
      {"valid wrapper, no save inside", SaveText::Encode(junk), "no valid save"},
      {"far too long", std::string(SaveText::kMaxTextBytes + 1, 'A'), "too long"},
  };
  for (const auto& c : cases) {
    auto d = SaveText::Decode(c.text);
    EXPECT_FALSE(d) << c.what;
    // Looking for the case's own reason keeps a text from passing the test because some other
    // check happened to refuse it.
    EXPECT_NE(d.error.find(c.reason), std::string::npos) << c.what << ": " << d.error;
  }
}

TEST(SaveText, DescribesWhatTheSaveHolds) {
  std::string d = DescribeSave(Game());
  // 123456 is 123.456 thousand, which rounds to 123.46K.
  EXPECT_NE(d.find("Money: $123.46K"), std::string::npos) << d;
  EXPECT_NE(d.find("Prestige points: 42"), std::string::npos) << d;
  // The two courses with weapons are the two weaponLevel entries that Game() sets. One of them is
  // 0, so 0 counts as a weapon and does not mean that none is assigned.
  EXPECT_NE(d.find("Courses open: 4 (2 with weapons)"), std::string::npos) << d;
  EXPECT_NE(d.find("Saved: 1/2/2027 3:04:05 PM"), std::string::npos) << d;
}

class SaveTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, so tests of one run do not share a folder. SetUp
    // clears it as well as TearDown, because a run that was broken off may have left files behind.
    root = fs::temp_directory_path() /
           ("save-transfer-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(SaveTransferTest, AGameExportedFromOneFolderImportsIntoAnotherKeepingTheOldSave) {
  Storage from(root / "from"), to(root / "to");
  ASSERT_TRUE(SaveFile(from).Save(Game()));
  // The receiving folder starts with a different save, money 5, so the imported game and the one
  // kept aside cannot be mistaken for each other.
  SaveData other;
  other.money = 5;
  ASSERT_TRUE(SaveFile(to).Save(other));

  auto exported = SaveTransfer(from).Export();
  ASSERT_FALSE(exported.text.empty()) << exported.error;
  EXPECT_TRUE(exported.fileWritten);
  std::string error;
  EXPECT_EQ(SaveTransfer(from).ReadExportFile(error), exported.text);

  auto decoded = SaveText::Decode(exported.text);
  ASSERT_TRUE(SaveTransfer(to).Import(decoded, error)) << error;
  auto loaded = SaveFile(to).Load();
  ASSERT_TRUE(loaded.data);
  EXPECT_EQ(*loaded.data, Game());
  // The replaced save is read with the ordinary save reader, which shows that the copy is a
  // complete save and not merely a file of that name.
  auto kept = SaveFile::ReadFile((to.Folder() / std::string(SaveTransfer::kBeforeImportName)).string());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept.value->data, other);
}

TEST_F(SaveTransferTest, ARefusedTextChangesNothing) {
  Storage to(root / "to");
  ASSERT_TRUE(SaveFile(to).Save(Game()));
  auto before = to.Read(SaveFile::kFileName, SaveFile::kMaxBytes).bytes;
  std::string error;
  // The header announces five bytes, but only four characters follow, so decoding fails. Import is
  // handed that failed result and has to turn it down itself, with a reason in `error`.
  EXPECT_FALSE(SaveTransfer(to).Import(SaveText::Decode("shrinkfall-save 1 5 00000000\nAAAA"), error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(to.Read(SaveFile::kFileName, SaveFile::kMaxBytes).bytes, before);
  // The copy of the old save belongs to an accepted import only; a refused text must not leave one
  // behind.
  EXPECT_FALSE(to.Exists(SaveTransfer::kBeforeImportName));
}

TEST_F(SaveTransferTest, NothingToExportSaysWhy) {
  Storage empty(root / "empty");
  auto exported = SaveTransfer(empty).Export();
  EXPECT_TRUE(exported.text.empty());
  EXPECT_NE(exported.error.find("no save"), std::string::npos) << exported.error;
  EXPECT_FALSE(empty.Exists(SaveTransfer::kExportName));
}

}  // namespace
}  // namespace sf
