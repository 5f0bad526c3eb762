// The number notations of the settings. Standard is the game's own compact form and must
// read exactly as before; the others change only amounts of 1,000 and more.
#include <gtest/gtest.h>

#include <filesystem>

#include "persistence/Preferences.h"
#include "platform/base/NumberFormat.h"
#include "services/Texts.h"

namespace sf {
namespace {

// The number format and the notation are both shared settings that outlive a test. SetUp pins the
// format so the expected texts can be written with a point, and TearDown goes back to Standard so
// that a later test doesn't inherit the last notation set here.
class NotationTest : public ::testing::Test {
 protected:
  void SetUp() override { NumberFormat::SetCurrent(NumberFormat::Invariant()); }
  void TearDown() override { SetNotation(Notation::Standard); }
};

TEST_F(NotationTest, EveryAmountTextFollowsTheNotation) {
  struct Case {
    double amount;
    const char* standard;
    const char* letters;
    const char* scientific;
    const char* engineering;
  };
  // Letters start where T runs out, one letter per factor of 1,000 from 1e15: 5.6e16 is 56 x 1e15,
  // so "aa", and 3.4e56 is 340 x 1e54, thirteen steps further, so "an". Engineering keeps three
  // digits and an exponent divisible by 3. The last two rows round across a unit: 999999 stays
  // "1000.00K" in Standard but carries over to "1.00e6" in Scientific.
  const Case cases[] = {
      {999, "999", "999", "999", "999"},
      {1500, "1.50K", "1.50K", "1.50e3", "1.50e3"},
      {56000, "56.00K", "56.00K", "5.60e4", "56.0e3"},
      {2.5e6, "2.50M", "2.50M", "2.50e6", "2.50e6"},
      {7.3e12, "7.30T", "7.30T", "7.30e12", "7.30e12"},
      {5.6e16, "56000.00T", "56.00aa", "5.60e16", "56.0e15"},
      {1.2e18, "1200000.00T", "1.20ab", "1.20e18", "1.20e18"},
      {3.4e56, "339999999999999982455731269483234422259974144.00T", "340.00an", "3.40e56", "340e54"},
      {9999, "10.00K", "10.00K", "1.00e4", "10.0e3"},
      {999999, "1000.00K", "1000.00K", "1.00e6", "1.00e6"},
  };
  for (const Case& c : cases) {
    SetNotation(Notation::Standard);
    EXPECT_EQ(CompactAmountText(c.amount), c.standard);
    SetNotation(Notation::Letters);
    EXPECT_EQ(CompactAmountText(c.amount), c.letters);
    SetNotation(Notation::Scientific);
    EXPECT_EQ(CompactAmountText(c.amount), c.scientific);
    SetNotation(Notation::Engineering);
    EXPECT_EQ(CompactAmountText(c.amount), c.engineering);
  }
  // Money, income and offline texts keep their own small-amount forms and prefixes.
  SetNotation(Notation::Scientific);
  EXPECT_EQ(MoneyText(12.5), "12.50");
  EXPECT_EQ(MoneyText(5.6e16), "5.60e16");
  // The per-second text shows a tenth of its argument, so 5.6e17 reads as 5.60e16 and 500 as 50.
  EXPECT_EQ(MoneyPerSecondText(5.6e17), "$5.60e16 / sec");
  EXPECT_EQ(MoneyPerSecondText(500), "$50 / sec");
  // The second argument multiplies the sum: 5.6e16 x 2 = 1.12e17.
  EXPECT_EQ(OfflineRevenueText(5.6e16, 2), "$1.12e17");
}

TEST_F(NotationTest, ChangingTheNotationIsCountedAndNamesRoundTrip) {
  unsigned before = NotationGeneration();
  SetNotation(Notation::Letters);
  // Setting the notation already in force must not move the generation, so the two calls add only
  // 1.
  SetNotation(Notation::Letters);
  EXPECT_EQ(NotationGeneration(), before + 1);
  for (Notation n : {Notation::Standard, Notation::Letters, Notation::Scientific, Notation::Engineering}) {
    Notation back = Notation::Standard;
    ASSERT_TRUE(NotationFromName(NotationName(n), back));
    EXPECT_EQ(back, n);
  }
  // Starts from Letters, not Standard, so that a failed lookup that reset its output to the
  // default would show.
  Notation untouched = Notation::Letters;
  EXPECT_FALSE(NotationFromName("Roman", untouched));
  EXPECT_EQ(untouched, Notation::Letters);
}

TEST(Preferences, KeepTheNotationAndSurviveADamagedFile) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("prefs-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  Storage storage(dir);
  EXPECT_EQ(Preferences::Load(storage).notation, Notation::Standard);  // no file yet
  Preferences p;
  p.notation = Notation::Engineering;
  ASSERT_TRUE(p.Save(storage));
  EXPECT_EQ(Preferences::Load(storage).notation, Notation::Engineering);

  // One text for each kind of damage: broken syntax, a root that isn't an object, a value of the
  // wrong type, and a name that no notation has.
  for (const char* bad : {"{not json", "[1, 2]", "{\"notation\": 7}", "{\"notation\": \"Roman\"}"}) {
    std::string text = bad;
    ASSERT_TRUE(storage.Write(Preferences::kFileName, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}));
    std::string note;
    EXPECT_EQ(Preferences::Load(storage, &note).notation, Notation::Standard) << bad;
  }
  // The unreadable file was kept aside, not lost.
  int aside = 0;
  // The comparison adds 1 for each file name that contains "unreadable"; the total may be higher,
  // as several bad texts were loaded in turn.
  for (auto& e : fs::directory_iterator(dir)) aside += e.path().filename().string().find("unreadable") != std::string::npos;
  EXPECT_GE(aside, 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sf
