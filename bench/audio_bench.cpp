// The audio path: what mixing costs per second of audio with 20 sound effects
// sounding at once over the music loop, beside mixing the music alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "platform/audio/VoiceMixer.h"

namespace {

constexpr int kRate = 44100;
constexpr size_t kBuffer = 1024;  // the window game's device buffer

/// Keeps `effects` one-shots sounding: each that ends is started again, as balls that
/// keep finishing would. Five clips, four voices each at most: 20 voices.
void MixOneSecond(sf::VoiceMixer& m, int effects, std::vector<int16_t>& out) {
  static const char* clips[] = {"ballPop", "coin", "weaponSet", "click", "whoosh"};
  const int perClip = effects / 5;
  for (size_t done = 0; done < size_t(kRate); done += kBuffer) {
    for (const char* clip : clips)
      while (m.VoicesOf(clip) < perClip) m.Play(clip, sf::AudioGroup::Effects, 0.8f, false);
    m.Mix(out.data(), kBuffer);
    benchmark::DoNotOptimize(out.data());
  }
}

void Run(benchmark::State& state, int effects) {
  sf::VoiceMixer m(kRate);
  m.Play("music", sf::AudioGroup::Music, 0.55f, true);
  std::vector<int16_t> out(kBuffer * 2);
  for (auto _ : state) MixOneSecond(m, effects, out);
  state.counters["voices"] = m.ActiveVoices();
}

void BM_MusicOnly_second(benchmark::State& s) { Run(s, 0); }
void BM_TwentyEffects_second(benchmark::State& s) { Run(s, 20); }
BENCHMARK(BM_MusicOnly_second)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_TwentyEffects_second)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  sf::bench::KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto fastest = [&](const std::string& name) {
    double best = 0;
    for (const auto& [run, us] : reporter.microseconds)
      if (run.rfind(name, 0) == 0 && (best == 0 || us < best)) best = us;
    return best;
  };
  double music = fastest("BM_MusicOnly_second"), twenty = fastest("BM_TwentyEffects_second");
  std::printf("RESULT audio_mix_us_per_s %.1f us\n", twenty);
  std::printf("RESULT audio_mix_music_only_us_per_s %.1f us\n", music);
  if (music > 0) std::printf("RESULT audio_mix_twenty_effects_vs_music_only %.2f x\n", twenty / music);
  // Share of one core the mixing thread takes for real-time playback.
  std::printf("RESULT audio_mix_core_share %.3f %%\n", twenty / 1e6 * 100);
  return 0;
}
