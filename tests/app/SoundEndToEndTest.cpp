// The shipped window game's sound as it leaves the program. The game runs in its own
// start-up order (the scene starts before the audio device opens) under SDL's disk audio
// driver, which writes every buffer the device mixes to a file; the test measures the
// file. Frames follow the clock (--real-time), so the recording lasts about as long as
// the game; nothing is judged by the clock, only by the samples.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/SaveFile.h"
#include "platform/base/Storage.h"

namespace {

namespace fs = std::filesystem;

// The device's format (SdlAudioDevice): 16-bit stereo at 44,100 Hz, which the disk
// driver takes as asked and writes raw, in the machine's byte order.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr size_t kQuarter = kRate / 4;  // frames
/// RMS, as a share of full scale, above which a quarter second carries sound: -46 dB,
/// under the quietest quarter of the music's start and a click's quarter (both about
/// -35 dB).
constexpr double kAudible = 0.005;
/// RMS below which a quarter second is silence: -70 dB. A muted bus gives exact zeros;
/// the 5 ms fade a muted bus once gave a starting loop measures about -56 dB.
constexpr double kSilent = 0.0003;

bool Audible(double rms) { return rms > kAudible; }
bool Silent(double rms) { return rms < kSilent; }

struct Recording {
  int status = -1;
  std::string errors;
  std::vector<double> quarters;  ///< RMS of each whole quarter second, from the device's opening

  size_t Count(bool (*test)(double rms)) const { return size_t(std::count_if(quarters.begin(), quarters.end(), test)); }
  std::string Show() const {
    std::ostringstream out;
    out << quarters.size() << " quarter seconds recorded, RMS:";
    for (double q : quarters) out << " " << q;
    return out.str();
  }
};

std::vector<double> QuarterRms(const fs::path& raw) {
  std::ifstream in(raw, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t samples = bytes.size() / sizeof(int16_t);
  std::vector<int16_t> s(samples);
  std::copy_n(bytes.data(), samples * sizeof(int16_t), reinterpret_cast<char*>(s.data()));
  std::vector<double> rms;
  const size_t perQuarter = kQuarter * kChannels;
  for (size_t at = 0; at + perQuarter <= samples; at += perQuarter) {
    double sum = 0;
    for (size_t i = at; i < at + perQuarter; ++i) sum += double(s[i]) * double(s[i]);
    rms.push_back(std::sqrt(sum / double(perQuarter)) / 32768.0);
  }
  return rms;
}

/// A game started in a save folder of its own (holding `save`, or empty: a fresh game),
/// played for two seconds with `script`'s taps, its sound recorded.
struct Game {
  fs::path dir;
  std::unique_ptr<FILE, int (*)(FILE*)> process{nullptr, pclose};
};

Game Start(const std::string& name, const std::optional<sf::SaveData>& save, const std::string& script) {
  Game run;
  run.dir = fs::temp_directory_path() / ("shrinkfall-sound-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(run.dir);
  fs::create_directories(run.dir / "save");
  if (save) {
    sf::Storage storage(run.dir / "save");
    if (!sf::SaveFile(storage).Save(*save, sf::Storage::Flush::No)) return run;
  }
  std::ofstream(run.dir / "script.txt") << "# taps of the sound test\n" << script;
  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
                          (run.dir / "sound.raw").string() + "' '" + SHRINKFALL_BINARY + "' --data '" +
                          SHRINKFALL_DATA_DIR + "' --save-dir '" + (run.dir / "save").string() +
                          "' --seed 11 --seconds 2 --real-time --script '" + (run.dir / "script.txt").string() + "' 2>'" +
                          (run.dir / "stderr.txt").string() + "'";
  run.process.reset(popen(cmd.c_str(), "r"));
  return run;
}

Recording Finish(Game& run) {
  Recording r;
  if (!run.process) return r;
  r.status = pclose(run.process.release());
  std::stringstream errors;
  errors << std::ifstream(run.dir / "stderr.txt").rdbuf();
  r.errors = errors.str();
  r.quarters = QuarterRms(run.dir / "sound.raw");
  fs::remove_all(run.dir);
  return r;
}

/// A game in progress that has given no level a weapon kind, so nothing but the
/// player's taps makes a sound, saved a moment ago with these switches.
sf::SaveData Switches(bool music, bool effects) {
  sf::SaveData s;
  s.money = 100;
  s.prestigeValueBoost = 100;
  s.weaponCost = 5;
  s.musicStatus = music;
  s.effectsStatus = effects;
  return s;
}

bool NoWindow(const Recording& r) { return r.errors.find("this build has no window") != std::string::npos; }

// Four starts of the game, run side by side. Escape opens the settings window, which
// clicks: a save with the effects on must let it be heard, for the muted save's silence
// to mean anything.
TEST(SoundEndToEnd, TheMusicAndTheSavedMutesReachTheDeviceInTheShippedStartOrder) {
  const std::string kClick = "0.5 key Escape\n";
  Game fresh = Start("fresh", std::nullopt, "");
  Game musicOff = Start("music-off", Switches(false, true), "");
  Game click = Start("click", Switches(false, true), kClick);
  Game muted = Start("muted", Switches(false, false), kClick);
  Recording r[] = {Finish(fresh), Finish(musicOff), Finish(click), Finish(muted)};
  if (NoWindow(r[0])) GTEST_SKIP() << "built without SDL";
  const char* names[] = {"a fresh game", "music off", "music off, effects on, a click", "music and effects off, a click"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    ASSERT_EQ(r[i].status, 0) << r[i].errors;
    // The device wrote at least the first second (the game ran two, frames paced).
    ASSERT_GE(r[i].quarters.size(), 4u) << r[i].Show();
  }
  // A fresh game plays its music from the start: every quarter second carries it.
  EXPECT_EQ(r[0].Count(Audible), r[0].quarters.size()) << r[0].Show();
  // A save whose music switch is off is silent from the first sample on.
  EXPECT_EQ(r[1].Count(Silent), r[1].quarters.size()) << r[1].Show();
  EXPECT_GE(r[2].Count(Audible), 1u) << "the click is heard with the effects on; " << r[2].Show();
  // The same click with the effects muted in the save stays unheard.
  EXPECT_EQ(r[3].Count(Silent), r[3].quarters.size()) << r[3].Show();
}

}  // namespace
