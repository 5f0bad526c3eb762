#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sf {

struct GameSettings;

/// The player's money, its display and the money-per-second figure: the average
/// income of the last 10 seconds of game time from scored balls.
///
/// After every credit and debit the weapon shop and the two upgrade shops are told to
/// re-check what the player can afford.
class MoneySystem : public ComponentBase<MoneySystem> {
 public:
  static constexpr std::string_view kTypeName = "MoneySystem";

  double money = 0;
  /// Sum of the buffered credits of the last 10 seconds.
  double moneyBuffer = 0;
  double startMoneyMul = 1.0;
  /// The object carrying WeaponSystem.
  ObjectHandle weaponSystem;
  /// The object carrying LevelUpgrades and WeaponUpgrades.
  ObjectHandle UISystem;
  const GameSettings* settings = nullptr;
  ObjectHandle mainMoneyCounter;
  ObjectHandle mpsCounter;

  /// Seconds a buffered credit counts towards the money-per-second figure.
  static constexpr float kBufferSeconds = 10.0f;
  /// What GetBuffer answers while nothing was earned in the last 10 seconds.
  static constexpr double kIdleIncome = 0.02;

  /// Credits `amount`; a buffered credit also counts towards the money per second for
  /// the next 10 seconds of game time.
  void AddMoney(double amount, bool isBuffered);
  /// Takes `amount` without checking the balance: the shops enable their buttons
  /// only while the money covers the price.
  void SpendMoney(double amount);
  void SetMoney(double amount);
  /// Start money: startMoneyMul × startMoney of the tuning record.
  void ResetMoney();
  double GetMoneyAmount() const { return money; }
  /// The income per second that is saved: buffer / 10, or 0.02 when nothing is buffered.
  double GetBuffer() const { return moneyBuffer > 0 ? moneyBuffer / 10 : kIdleIncome; }
  void UpgradeStartMoney() { startMoneyMul *= 100; }
  void SetStartMoney(int32_t level);
  /// Lets the weapon shop colour its prices by the current money.
  void CheckAllAvailabilities();
  /// What every credit and debit does after it: the weapon prices recoloured and the
  /// upgrade buttons enabled or disabled by the current money.
  void RefreshShops();

  void Load(FieldReader& f) override;
  void Created() override;
  void Start() override;
  /// Rewrites the money-per-second label when its figure or its number format changed.
  void FixedUpdate(float dt) override;

 private:
  void WriteMoneyLabel();
  /// Buffered credits whose 10 seconds have not yet run out.
  int64_t pendingCredits_ = 0;
  /// What the money-per-second label was last written from: most steps bring no credit
  /// and no refund, and formatting the same figure again costs more than the rest of
  /// the step's game rules together.
  struct ShownRate {
    bool written = false;
    uint64_t bufferBits = 0;  // the buffer's bits: -0 and NaN are their own figures
    unsigned notation = 0;
    std::string separator;
  } shownRate_;
};

}  // namespace sf
