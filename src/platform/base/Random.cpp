/*
 * Expands a seed into four state words and draws numbers from them. Each NextU64 call advances the
 * state, so a replay needs the same calls in the same order.
 */
#include "platform/base/Random.h"

namespace sf {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  // SplitMix advances `seed` by reference, so the four words come from different steps and cannot
  // all be zero, a state the generator would never leave.
  for (auto& v : s_) v = SplitMix(seed);
}

uint64_t Random::NextU64() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Widened first, as b - a can overflow an int.
  uint64_t span = uint64_t(int64_t(b) - int64_t(a));
  // Rejection sampling keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t v;
  do v = NextU64(); while (v >= limit);
  return int(int64_t(a) + int64_t(v % span));
}

float Random::Range(float a, float b) {
  // 24 random bits over 2^24 - 1 steps reach both ends exactly.
  float t = float(NextU64() >> 40) / float((1u << 24) - 1);
  return a + (b - a) * t;
}

// The top 53 bits fill a double's precision exactly, so the result stays below 1.
double Random::NextDouble() { return double(NextU64() >> 11) * 0x1.0p-53; }

}  // namespace sf
