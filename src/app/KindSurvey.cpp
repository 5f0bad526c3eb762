/*
 * Measures what the weapon kinds earn on the courses by staging whole rounds and comparing them
 * with a round that has no weapons. Run plays the bare round first, because the later rounds
 * subtract its incomes, then fills one diagonal of the kind-by-course tables per round. Print and
 * BestShare only read the finished table. Play starts a new simulation with the same seed each
 * time, so rounds differ only in the kinds and weapons placed.
 */
#include "app/KindSurvey.h"

#include <algorithm>
#include <string>

#include "app/GameSimulation.h"

namespace sf {

namespace {

/// Every weapon costs the same, starting at 5 and growing by half with each one that
/// stands; a level's n weapons, placed alone, cost the first n prices.
double PriceOfWeapons(int n) {
  // Three weapons cost 5 + 7.5 + 11.25 = 23.75. With none the total is 0, so callers must not
  // divide by it unchecked.
  double total = 0, price = 5;
  for (int i = 0; i < n; ++i, price *= 1.5) total += price;
  return total;
}

GameSimulation::ArmedRound Play(const KindSurvey::Options& options, const std::array<int, kLevelCount>& kinds,
                                int weaponsPerLevel) {
  GameSimulation::Options o;
  o.dataDir = options.dataDir;
  o.saveDir = options.saveDir;
  o.seed = options.seed;
  // Any policy: the rounds are staged, no player decides.
  GameSimulation sim(o, *PlayerPolicy::FromName("idle"));
  return sim.PlayArmed(kinds, weaponsPerLevel, options.seconds);
}

}  // namespace

// Divides the kind's income per dollar by the highest of any kind on that course and keeps the
// largest quotient: 0.02 against a top of 0.05 is a share of 0.4. When the kind adds income
// nowhere, the result is 0 and `level` is left as the caller set it.
double KindSurvey::Table::BestShare(int kind, int* level) const {
  double best = 0;
  for (int l = 0; l < kLevelCount; ++l) {
    double top = 0;
    for (int k = 0; k < kWeaponCount; ++k) top = std::max(top, perDollar[size_t(k)][size_t(l)]);
    // A course where no kind adds income has no best to compare with, and dividing by its top
    // would give a meaningless share.
    if (top <= 0) continue;
    double share = perDollar[size_t(kind)][size_t(l)] / top;
    if (share > best) {
      best = share;
      if (level) *level = l;
    }
  }
  return best;
}

KindSurvey::Table KindSurvey::Run(const Options& options) {
  Table t;
  // The bare courses: each level needs a kind to drop at all, but no weapon stands.
  std::array<int, kLevelCount> kinds{};
  for (int l = 0; l < kLevelCount; ++l) kinds[size_t(l)] = l;
  GameSimulation::ArmedRound bare = Play(options, kinds, 0);
  t.bare = bare.incomePerSecond;
  for (int offset = 0; offset < kWeaponCount; ++offset) {
    // Shifting by one each round gives every level each kind exactly once over the whole loop.
    // With more than five kinds, level 2 gets kind 5 at offset 3.
    for (int l = 0; l < kLevelCount; ++l) kinds[size_t(l)] = (l + offset) % kWeaponCount;
    GameSimulation::ArmedRound armed = Play(options, kinds, options.weaponsPerLevel);
    for (int l = 0; l < kLevelCount; ++l) {
      int n = armed.weapons[size_t(l)];
      t.weapons[size_t(l)] = std::max(t.weapons[size_t(l)], n);
      // This can be negative when the armed round happens to earn less than the bare one.
      double added = armed.incomePerSecond[size_t(l)] - t.bare[size_t(l)];
      // A level where nothing could be placed counts as 0 instead of dividing by a zero price. One
      // weapon raising income from 0.1 to 0.3 gives 0.2 / 5 = 0.04 per dollar, which Print shows
      // as 40.00.
      t.perDollar[size_t(kinds[size_t(l)])][size_t(l)] = n > 0 ? added / PriceOfWeapons(n) : 0;
      t.damagePerSecond[size_t(kinds[size_t(l)])][size_t(l)] = armed.damagePerSecond[size_t(l)];
    }
  }
  return t;
}

void KindSurvey::Print(const Table& t, std::FILE* out) {
  std::fprintf(out, "income added per second per $1000 of weapons, by kind (rows) and course (columns);\n");
  std::fprintf(out, "bare: the course's income per second with no weapon\n\n%-13s", "");
  for (int l = 0; l < kLevelCount; ++l) std::fprintf(out, " %6d", l);
  std::fprintf(out, "  best share (course)\n%-13s", "bare");
  for (int l = 0; l < kLevelCount; ++l) std::fprintf(out, " %6.3f", t.bare[size_t(l)]);
  std::fprintf(out, "\n%-13s", "weapons");
  for (int l = 0; l < kLevelCount; ++l) std::fprintf(out, " %6d", t.weapons[size_t(l)]);
  std::fputc('\n', out);
  int worth = 0;
  for (int k = 0; k < kWeaponCount; ++k) {
    std::fprintf(out, "%-13s", std::string(kWeaponNames[size_t(k)]).c_str());
    for (int l = 0; l < kLevelCount; ++l) std::fprintf(out, " %6.2f", 1000 * t.perDollar[size_t(k)][size_t(l)]);
    // Stays -1 in the printed row when the kind has no positive share on any course.
    int at = -1;
    double share = t.BestShare(k, &at);
    // With a band of 3, a share of 0.34 counts (1.02) and 0.33 does not (0.99).
    worth += share * kWorthBand >= 1 ? 1 : 0;
    std::fprintf(out, "  %.2f (%d)%s\n", share, at, share * kWorthBand >= 1 ? "" : "  below a third");
  }
  std::fprintf(out, "\nkinds within %.0fx of the best on some course: %d of %d\n", kWorthBand, worth, kWeaponCount);
  std::fprintf(out, "\nhit points dealt per second by the course's weapons, by kind and course\n\n%-13s", "");
  for (int l = 0; l < kLevelCount; ++l) std::fprintf(out, " %6d", l);
  std::fprintf(out, "   mean\n");
  for (int k = 0; k < kWeaponCount; ++k) {
    std::fprintf(out, "%-13s", std::string(kWeaponNames[size_t(k)]).c_str());
    double sum = 0;
    for (int l = 0; l < kLevelCount; ++l) {
      std::fprintf(out, " %6.2f", t.damagePerSecond[size_t(k)][size_t(l)]);
      sum += t.damagePerSecond[size_t(k)][size_t(l)];
    }
    std::fprintf(out, " %6.2f\n", sum / kLevelCount);
  }
  int strong = 0;
  for (int k = 0; k < kWeaponCount; ++k) {
    bool close = false;
    for (int l = 0; l < kLevelCount; ++l) {
      double top = 0;
      for (int j = 0; j < kWeaponCount; ++j) top = std::max(top, t.damagePerSecond[size_t(j)][size_t(l)]);
      // Requiring a positive top keeps a course where no weapon dealt damage from counting every
      // kind as close, since 0 >= 0 would hold.
      close = close || (top > 0 && t.damagePerSecond[size_t(k)][size_t(l)] * kWorthBand >= top);
    }
    strong += close ? 1 : 0;
  }
  std::fprintf(out, "\nkinds within %.0fx of the most damage on some course: %d of %d\n", kWorthBand, strong,
               kWeaponCount);
}

}  // namespace sf
