#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sf {

namespace {

constexpr double kPi = 3.14159265358979323846;

/// Stereo float buffer that becomes a clip; writes past the end wrap for loops.
struct Mix {
  int rate;
  size_t frames;
  bool wrap;
  std::vector<float> l, r;
  Mix(int sampleRate, double seconds, bool loops)
      : rate(sampleRate), frames(size_t(seconds * sampleRate)), wrap(loops), l(frames), r(frames) {}
  void Add(size_t i, float v, float pan = 0) {
    if (i >= frames) {
      if (!wrap) return;
      i %= frames;
    }
    l[i] += v * (1 - pan) * 0.5f * 2 * 0.7071f;
    r[i] += v * (1 + pan) * 0.5f * 2 * 0.7071f;
  }
};

/// Deterministic white noise in [-1, 1].
struct Noise {
  uint32_t s = 0x2545f491u;
  float Next() {
    s ^= s << 13, s ^= s >> 17, s ^= s << 5;
    return float(s) / 2147483648.0f - 1.0f;
  }
};

SoundClip Finish(std::string_view name, Mix& m, float peakTarget) {
  float peak = 1e-6f;
  for (size_t i = 0; i < m.frames; ++i) peak = std::max({peak, std::abs(m.l[i]), std::abs(m.r[i])});
  float g = peakTarget / peak;
  // Tiny fades keep one-shots from clicking at their ends; loops are continuous.
  size_t fade = m.wrap ? 0 : std::min<size_t>(m.frames / 4, size_t(m.rate * 0.004));
  SoundClip c{std::string(name), m.rate, m.wrap, {}};
  c.samples.resize(m.frames * 2);
  for (size_t i = 0; i < m.frames; ++i) {
    float e = 1;
    if (fade && i < fade) e = float(i) / float(fade);
    if (fade && m.frames - 1 - i < fade) e = std::min(e, float(m.frames - 1 - i) / float(fade));
    c.samples[2 * i] = int16_t(std::lround(std::clamp(m.l[i] * g * e, -1.0f, 1.0f) * 32767));
    c.samples[2 * i + 1] = int16_t(std::lround(std::clamp(m.r[i] * g * e, -1.0f, 1.0f) * 32767));
  }
  return c;
}

// A bubbly pop: a sine that drops in pitch, with a soft noise tick on top.
SoundClip BallPop(int rate) {
  Mix m(rate, 0.16, false);
  Noise n;
  double phase = 0;
  for (size_t i = 0; i < m.frames; ++i) {
    double t = double(i) / rate;
    double f = 260 + 700 * std::exp(-t / 0.025);
    phase += 2 * kPi * f / rate;
    double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.035);
    double tick = n.Next() * std::exp(-t / 0.004) * 0.3;
    m.Add(i, float(std::sin(phase) * env + tick));
  }
  return Finish("ballPop", m, 0.55f);
}

// Two bright notes a fourth apart, as a coin chime.
SoundClip Coin(int rate) {
  Mix m(rate, 0.45, false);
  const double notes[2] = {987.77, 1318.51};
  const double starts[2] = {0.0, 0.075};
  for (int k = 0; k < 2; ++k) {
    for (size_t i = size_t(starts[k] * rate); i < m.frames; ++i) {
      double t = double(i) / rate - starts[k];
      double env = std::min(1.0, t / 0.003) * std::exp(-t / (k == 0 ? 0.06 : 0.14));
      if (k == 0 && t > 0.09) env *= std::exp(-(t - 0.09) / 0.01);
      double w = 2 * kPi * notes[k] * t;
      double v = std::sin(w) + 0.3 * std::sin(3 * w) + 0.12 * std::sin(5 * w);
      m.Add(i, float(v * env), k == 0 ? -0.15f : 0.15f);
    }
  }
  return Finish("coin", m, 0.5f);
}

// A low thump with a metallic latch, as a weapon snapping onto its spot.
SoundClip WeaponSet(int rate) {
  Mix m(rate, 0.3, false);
  double phase = 0;
  for (size_t i = 0; i < m.frames; ++i) {
    double t = double(i) / rate;
    double f = 70 + 110 * std::exp(-t / 0.03);
    phase += 2 * kPi * f / rate;
    double thump = std::sin(phase) * std::min(1.0, t / 0.002) * std::exp(-t / 0.07);
    double lt = t - 0.035;
    double latch = 0;
    if (lt > 0) {
      double e = std::exp(-lt / 0.018);
      latch = e * (0.5 * std::sin(2 * kPi * 2150 * lt) + 0.35 * std::sin(2 * kPi * 3390 * lt) +
                   0.2 * std::sin(2 * kPi * 5210 * lt));
    }
    m.Add(i, float(thump + latch * 0.6));
  }
  return Finish("weaponSet", m, 0.6f);
}

// A short soft tick for buttons.
SoundClip Click(int rate) {
  Mix m(rate, 0.05, false);
  Noise n;
  for (size_t i = 0; i < m.frames; ++i) {
    double t = double(i) / rate;
    double v = std::sin(2 * kPi * 1750 * t) * std::exp(-t / 0.007) + n.Next() * 0.15 * std::exp(-t / 0.002);
    m.Add(i, float(v));
  }
  return Finish("click", m, 0.45f);
}

// Filtered noise that swells and sweeps across, as a menu sliding in.
SoundClip Whoosh(int rate) {
  const double len = 0.45;
  Mix m(rate, len, false);
  Noise n;
  double lp1 = 0, lp2 = 0;
  for (size_t i = 0; i < m.frames; ++i) {
    double t = double(i) / rate;
    double x = t / len;
    double cutoff = 300 + 2600 * std::sin(kPi * x);
    double a = 1 - std::exp(-2 * kPi * cutoff / rate);
    lp1 += a * (n.Next() - lp1);
    lp2 += a * (lp1 - lp2);
    double env = std::pow(std::sin(kPi * x), 2.0);
    m.Add(i, float(lp2 * env), float(-0.6 + 1.2 * x));
  }
  return Finish("whoosh", m, 0.5f);
}

/// Sine through a table: the music sums many voices.
struct SineTable {
  static constexpr int kSize = 4096;
  std::array<float, kSize + 1> v;
  SineTable() {
    for (int i = 0; i <= kSize; ++i) v[size_t(i)] = float(std::sin(2 * kPi * i / kSize));
  }
  float operator()(double cycles) const {
    double f = (cycles - std::floor(cycles)) * kSize;
    int i = int(f);
    float t = float(f - i);
    return v[size_t(i)] + (v[size_t(i) + 1] - v[size_t(i)]) * t;
  }
};

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Four slow chords under a soft bell arpeggio, 16 seconds that repeat seamlessly.
SoundClip Music(int rate) {
  const double bar = 4.0;
  const int chords[4][4] = {{48, 55, 59, 64}, {45, 52, 55, 60}, {41, 48, 52, 57}, {43, 50, 55, 59}};
  Mix m(rate, bar * 4, true);
  SineTable sine;
  // Pads: each chord fades in over a second before its bar and out after it.
  for (int c = 0; c < 4; ++c) {
    double start = c * bar - 1.0, length = bar + 2.0;
    for (size_t k = 0; k < size_t(length * rate); ++k) {
      double t = double(k) / rate;
      double env = std::pow(std::sin(kPi * t / length), 2.0);
      double abs = start + t;
      float v = 0;
      for (int n = 0; n < 4; ++n) {
        double f = Midi(chords[c][n]);
        v += sine(f * abs * 1.0015) + sine(f * abs * 0.9985) + 0.25f * sine(2 * f * abs);
      }
      long idx = long(std::floor(abs * rate));
      if (idx < 0) idx += long(m.frames);
      m.Add(size_t(idx), float(v * env * 0.05), 0);
    }
  }
  // Bells: eighth notes walking up and down the chord, an octave and a half higher.
  const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
  for (int c = 0; c < 4; ++c) {
    for (int s = 0; s < 8; ++s) {
      double start = c * bar + s * 0.5;
      double f = Midi(chords[c][pattern[s]] + 24);
      float pan = (s % 2 ? 0.35f : -0.35f);
      for (size_t k = 0; k < size_t(1.6 * rate); ++k) {
        double t = double(k) / rate;
        double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.45);
        double v = sine(f * t) + 0.2 * sine(2.76 * f * t) * std::exp(-t / 0.1);
        size_t idx = size_t((start + t) * rate);
        m.Add(idx, float(v * env * 0.09), pan);
        m.Add(idx + size_t(0.375 * rate), float(v * env * 0.035), -pan);  // a quiet echo
      }
    }
  }
  return Finish("music", m, 0.32f);
}

}  // namespace

const std::vector<std::string_view>& SoundSynth::Names() {
  static const std::vector<std::string_view> names{"ballPop", "coin", "weaponSet", "click", "whoosh", "music"};
  return names;
}

bool SoundSynth::Has(std::string_view name) {
  const auto& n = Names();
  return std::find(n.begin(), n.end(), name) != n.end();
}

std::string SoundSynth::NameList() {
  std::string s;
  for (auto n : Names()) s += (s.empty() ? "" : ", ") + std::string(n);
  return s;
}

SoundClip SoundSynth::Make(std::string_view name, int rate) {
  rate = std::clamp(rate, 8000, 192000);
  if (name == "ballPop") return BallPop(rate);
  if (name == "coin") return Coin(rate);
  if (name == "weaponSet") return WeaponSet(rate);
  if (name == "click") return Click(rate);
  if (name == "whoosh") return Whoosh(rate);
  if (name == "music") return Music(rate);
  return SoundClip{std::string(name), rate, false, {}};
}

}  // namespace sf
