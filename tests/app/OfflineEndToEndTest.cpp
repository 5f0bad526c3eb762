// A player returns after an hour: a save packed with the save tool, stamped an hour
// back with an income of 10 a second, opens the window game under SDL's offscreen
// driver. The offline window shows the time away and the sum, and collecting pays it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "persistence/SaveDataJson.h"
#include "platform/base/DateTime.h"
#include "platform/base/DateTimeFormat.h"

namespace {

namespace fs = std::filesystem;

// Runs the game program as a child process twice, first to pack a JSON save and then to play a
// timed script against it. The second run's standard output is parsed into lists of printed label
// texts, keyed by label path, and the checks read those lists by print order. The steps depend on
// each other: the save must be packed before the game opens its folder, and the amount parsed from
// the offline message becomes the yardstick for the button texts and the final money.
int Shell(const std::string& cmd) { return std::system(cmd.c_str()); }

// Splits each output line at its first ": ", so "HUD/Money: $100" is stored as "$100" under
// "HUD/Money"; lines without that separator are dropped. Repeated prints of one label append, so
// index 0 is the earliest. If the pipe cannot be opened, the map stays empty and status is -1.
std::map<std::string, std::vector<std::string>> Printed(const std::string& cmd, int& status) {
  std::map<std::string, std::vector<std::string>> printed;
  std::unique_ptr<FILE, int (*)(FILE*)> out(popen(cmd.c_str(), "r"), pclose);
  char line[512];
  while (out && std::fgets(line, sizeof line, out.get())) {
    std::string l(line);
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    size_t colon = l.find(": ");
    if (colon != std::string::npos) printed[l.substr(0, colon)].push_back(l.substr(colon + 2));
  }
  // release() gives up ownership, so the deleter does not close the pipe a second time; pclose
  // waits for the child and returns its status.
  status = out ? pclose(out.release()) : -1;
  return printed;
}

TEST(OfflineEndToEnd, AnHourAwayAtTenASecondShowsTheWindowAndCollectingPaysIt) {
  if (!fs::exists(SHRINKFALL_BINARY)) GTEST_SKIP() << "no window build";
  fs::path dir = fs::temp_directory_path() / ("shrinkfall-offline-" + std::to_string(::getpid()));
  fs::create_directories(dir / "save");
  sf::SaveData save;
  save.money = 100;
  save.prestigeValueBoost = 100;
  save.weaponCost = 5;
  save.curIncome = 10;
  save.curDateTime = sf::DateTimeFormat::Invariant().Format(sf::LocalClock().Now() + sf::TimeSpan::FromSeconds(-3600));
  std::ofstream(dir / "save.json") << sf::SaveDataJson::Dump(save);
  std::string bin = std::string("'") + SHRINKFALL_BINARY + "'";
  ASSERT_EQ(Shell(bin + " save pack '" + (dir / "save.json").string() + "' '" + (dir / "save/data.save").string() +
                "' 2>/dev/null >/dev/null"),
            0);

  const char* window = "OfflineWindow";
  fs::path shot = fs::path(SHRINKFALL_BINARY).parent_path().parent_path().parent_path() / "play-shots";
  fs::create_directories(shot);
  std::ofstream(dir / "script.txt") << "0.3 print " << window << "/Message\n"
                                    << "0.3 print " << window << "/Collect/Text\n"
                                    << "0.3 print " << window << "/Double/Text\n"
                                    << "0.3 print HUD/Money\n"
                                    << "0.3 screenshot " << (shot / "offline-window.png").string() << "\n"
                                    << "0.5 tap " << window << "/Collect\n"
                                    << "0.7 print HUD/Money\n"
                                    << "0.7 dump " << (dir / "collected.json").string() << "\n"
                                    << "0.7 print " << window << "/Message\n"
                                    << "0.8 quit\n";
  int status = 0;
  auto p = Printed("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + bin + " --data '" + SHRINKFALL_DATA_DIR +
                       "' --save-dir '" + (dir / "save").string() + "' --seed 5 --script '" +
                       (dir / "script.txt").string() + "' 2>'" + (dir / "stderr.txt").string() + "'",
                   status);
  std::ifstream errors(dir / "stderr.txt");
  std::string stderrText((std::istreambuf_iterator<char>(errors)), {});
  if (stderrText.find("this build has no window") != std::string::npos) GTEST_SKIP() << "built without SDL";
  ASSERT_EQ(status, 0) << stderrText;
  auto at = [&](const std::string& k, size_t i) {
    return p.count(k) && i < p[k].size() ? p[k][i] : std::string("(not printed)");
  };
  // The game may start a second or two after the stamp's hour, and it pays for the
  // fractions of a second too, while the message shows whole seconds: each second pays 2,
  // so the amount lies between the shown seconds' pay and the next second's.
  std::smatch m;
  std::string message = at(std::string(window) + "/Message", 0);
  ASSERT_TRUE(std::regex_match(message, m, std::regex(R"(You were offline for 1h 0m (\d)s and accumulated \$(\d+\.\d\d)K)")))
      << message;
  int late = std::stoi(m[1]);
  ASSERT_LE(late, 5);
  auto thousands = [](const std::string& text) {
    std::smatch k;
    if (!std::regex_search(text, k, std::regex(R"(\$(\d+\.\d\d)K)"))) return -1.0;
    return std::stod(k[1]) * 1000;
  };
  double paid = std::stod(m[2]) * 1000;
  EXPECT_GE(paid, (3600 + late) * 2 - 5.0) << message;
  EXPECT_LE(paid, (3600 + late + 1) * 2 + 5.0) << message;
  if (late == 0 && paid < 7201) {
    EXPECT_EQ(message, "You were offline for 1h 0m 0s and accumulated $7.20K");
  }
  EXPECT_EQ(at(std::string(window) + "/Collect/Text", 0), "Get $" + m[2].str() + "K");
  std::string doubled = at(std::string(window) + "/Double/Text", 0);
  EXPECT_EQ(doubled.rfind("Get $", 0), 0u) << doubled;
  EXPECT_NEAR(thousands(doubled), 2 * paid, 20.0) << doubled;
  EXPECT_EQ(at("HUD/Money", 0), "$100");
  std::string after = at("HUD/Money", 1);
  EXPECT_NEAR(thousands(after), 100 + paid, 15.0) << "collecting pays " << paid << ", shows " << after;
  // The sum rises over the course where the player sees it, as a figure of its own.
  std::ifstream dumped(dir / "collected.json");
  bool rising = false;
  for (const auto& e : nlohmann::json::parse(dumped))
    if (e.value("active", false) && e.value("text", "") == "+$" + m[2].str() + "K" && e.contains("textRect"))
      rising = e["textRect"][1].get<double>() > 150 && e["textRect"][1].get<double>() < 300;
  EXPECT_TRUE(rising) << "no collected sum floats up";
  fs::remove_all(dir);
}

}  // namespace
