/*
 * Supplies test data and exact comparison for save records. SampleSave builds one fixed record
 * full of values that are easily lost in conversion, and Canonical turns a record into text in
 * which a difference of a single bit shows. Bits and FromBits convert between a double and its bit
 * pattern for both. Tests usually compare the Canonical text of a record before and after a round
 * trip.
 */
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "persistence/SaveData.h"

namespace sf::test {

inline uint64_t Bits(double d) {
  uint64_t b;
  // memcpy is the defined way to view a double's bits; reading it through a cast pointer would
  // break the aliasing rules.
  std::memcpy(&b, &d, sizeof b);
  return b;
}

inline double FromBits(uint64_t b) {
  double d;
  std::memcpy(&d, &b, sizeof d);
  return d;
}

/// A record whose every member differs from the defaults, with awkward doubles
/// (negative zero, a NaN with a payload, infinities, subnormals, extremes).
inline SaveData SampleSave() {
  SaveData s;
  s.money = 1234567.891;
  s.prestigePointsCurrent = -0.0;
  s.prestigePointsTotal = FromBits(0x7ff8000000000123ULL);
  s.prestigePointsGain = std::numeric_limits<double>::infinity();
  s.prestigeValueBoost = 4.9406564584124654e-324;
  s.totalEarnings = 1.7976931348623157e308;
  s.prestigeUpgrade1Level = 1;
  s.prestigeUpgrade2Level = -2;
  s.prestigeUpgrade3Level = 2147483647;
  // Written as a subtraction because 2147483648 does not fit in an int, so the lowest value cannot
  // be a plain int literal.
  s.prestigeUpgrade4Level = -2147483647 - 1;
  s.prestigeUpgrade5Level = 5;
  s.prestigeUpgrade6Level = 6;
  s.prestigeUpgrade7Level = 7;
  for (int i = 0; i < SaveData::kLevels; ++i) {
    s.levelUpgrades1[i] = i;
    s.levelUpgrades2[i] = 100 + i;
    s.levelUpgrades3[i] = 200 + i;
    s.weaponUpgrades1[i] = 300 + i;
    s.weaponUpgrades2[i] = 400 + i;
    s.weaponUpgrades3[i] = 500 + i;
    // Every third entry is -1 and the others fall between 0 and 17; entry 4, for example, is 28 %
    // 18 = 10.
    s.weaponLevel[i] = i % 3 == 0 ? -1 : (i * 7) % 18;
    s.levelDroppedCounts[i] = 1000 * i + 1;
    s.levelIncomeCounts[i] = 0.1 * i + 1e-7;
    s.weaponDamages[i] = 1e15 / (i + 1);
  }
  for (int i = 0; i < SaveData::kWeaponSpots; ++i) s.weaponAssignments[i] = i % 3 == 1;
  s.weaponBoughtCount = 22;
  s.weaponCost = 3.0e9 + 0.5;
  // The tests for damaged streams search for this date and overwrite characters and the length
  // byte around it, so a change here must be made there too.
  s.curDateTime = "12/23/2026 06:28:57";
  s.curIncome = 0.02;
  s.musicStatus = true;
  s.effectsStatus = false;
  s.adTime = 7199.999;
  return s;
}

/// One line per member: doubles as their bit patterns, texts as UTF-8 hex, so two
/// records compare bit for bit (NaN payloads and signed zeros included). The C# peer
/// prints the same form.
inline std::string Canonical(const SaveData& s) {
  std::string out;
  char buf[32];
  auto dbl = [&](double d) {
    std::snprintf(buf, sizeof buf, "%016llx", (unsigned long long)Bits(d));
    return std::string(buf);
  };
  for (const auto& m : SaveData::Members()) {
    out += std::string(m.name) + "=";
    std::visit(
        [&](auto field) {
          // `field` is a pointer to a member, and its type picks one branch below at compile time.
          // A type without a branch prints only its name, so a new member type needs one or its
          // differences go unseen.
          const auto& v = s.*field;
          using F = std::remove_cvref_t<decltype(v)>;
          if constexpr (std::is_same_v<F, double>) out += dbl(v);
          if constexpr (std::is_same_v<F, int32_t>) out += std::to_string(v);
          if constexpr (std::is_same_v<F, bool>) out += v ? "1" : "0";
          if constexpr (std::is_same_v<F, std::string>) {
            // The loop variable is unsigned because a negative char would be widened and print as
            // ffffff80 instead of 80.
            for (unsigned char c : v) {
              std::snprintf(buf, sizeof buf, "%02x", c);
              out += buf;
            }
          }
          if constexpr (std::is_same_v<F, std::vector<int32_t>>)
            for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + std::to_string(v[i]);
          if constexpr (std::is_same_v<F, std::vector<bool>>)
            for (size_t i = 0; i < v.size(); ++i) out += std::string(i ? "," : "") + (v[i] ? "1" : "0");
          if constexpr (std::is_same_v<F, std::vector<double>>)
            for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + dbl(v[i]);
        },
        m.field);
    out += "\n";
  }
  return out;
}

}  // namespace sf::test
