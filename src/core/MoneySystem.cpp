/*
 * Keeps the money balance and a sliding ten-second sum of buffered credits, and writes both to
 * their labels. Credits and debits change the balance first, then rewrite its label and refresh
 * the shops, which therefore judge prices by the new amount. The rate label is handled apart, in
 * the fixed step, because the buffer also falls when a credit runs out.
 */
#include "core/MoneySystem.h"

#include <cmath>

#include "core/BallScoring.h"
#include "core/GameSettings.h"
#include "core/LevelWeapons.h"
#include "core/SceneRefs.h"
#include "core/ShopRefresh.h"
#include "platform/base/BitCopy.h"
#include "services/Texts.h"
#include "platform/Engine.h"
#include "platform/base/NumberFormat.h"
#include "platform/scene/FieldReader.h"

namespace sf {

void MoneySystem::Load(FieldReader& f) {
  f.Ref("weaponSystem", weaponSystem);
  f.Ref("UISystem", UISystem);
  f.Ref("mainMoneyCounter", mainMoneyCounter);
  f.Ref("mpsCounter", mpsCounter);
}

void MoneySystem::Created() { settings = GetEngine().Find<const GameSettings>(); }

void MoneySystem::Start() { WriteMoneyLabel(); }

void MoneySystem::FixedUpdate(float dt) {
  // Bits are compared because a NaN never equals itself and would force a rewrite each step.
  uint64_t bits = BitCopy<uint64_t>(moneyBuffer);
  const std::string& separator = NumberFormat::Current().DecimalSeparator();
  if (shownRate_.written && shownRate_.bufferBits == bits && shownRate_.notation == NotationGeneration() &&
      shownRate_.separator == separator)
    return;
  SetLabelText(GetScene(), mpsCounter, MoneyPerSecondText(moneyBuffer));
  shownRate_ = {true, bits, NotationGeneration(), separator};
}

void MoneySystem::AddMoney(double amount, bool isBuffered) {
  money += amount;
  if (isBuffered) {
    moneyBuffer += amount;
    pendingCredits_++;
    // Each buffered credit takes back exactly its own amount, so overlapping credits run out
    // independently: 50 at second 0 and 30 at second 4 leave 30 in the buffer after second 10.
    StartRoutine(kBufferSeconds, [this, amount] {
      moneyBuffer -= amount;
      // Adding and taking back the same amounts in another order leaves rounding dust
      // (a buffer of -1e-13 reads "$-0.00 / sec"); with nothing pending it is 0.
      if (--pendingCredits_ == 0) moneyBuffer = 0;
    });
  }
  WriteMoneyLabel();
  RefreshShops();
}

void MoneySystem::SpendMoney(double amount) {
  money -= amount;
  WriteMoneyLabel();
  RefreshShops();
}

void MoneySystem::SetMoney(double amount) {
  money = amount;
  WriteMoneyLabel();
  CheckAllAvailabilities();
}

void MoneySystem::ResetMoney() {
  money = startMoneyMul * (settings ? double(settings->startMoney) : 0.0);
  WriteMoneyLabel();
  CheckAllAvailabilities();
}

// Level 0 gives 1 and level 2 gives 10000, the same as two calls of UpgradeStartMoney from 1.
void MoneySystem::SetStartMoney(int32_t level) { startMoneyMul = std::pow(100.0f, float(level)); }

void MoneySystem::CheckAllAvailabilities() {
  if (auto* weapons = ComponentAt<LevelWeapons>(GetScene(), weaponSystem)) weapons->CheckWeaponAvaliable();
}

void MoneySystem::RefreshShops() {
  CheckAllAvailabilities();
  GameObject* ui = GetScene().Get(UISystem);
  if (!ui) return;
  // ShopRefresh is a plain interface, so shops are found by casting each component; those already
  // marked removed are skipped.
  for (const auto& c : ui->Components())
    if (auto* shop = dynamic_cast<ShopRefresh*>(c.get()); shop && !c->IsRemoved()) shop->RefreshUpgrades();
}

void MoneySystem::WriteMoneyLabel() {
  SetLabelText(GetScene(), mainMoneyCounter, "$" + BallScoring::ConvertMoneyToString(money));
}

}  // namespace sf
