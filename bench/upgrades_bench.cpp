// What the upgrade shops cost on the money's hot path: every scored ball credits money,
// and every credit refreshes both shops (54 weapon tracks, 54 level tracks), the weapon
// prices and the money label. Measured on the shipped scene, where every page holds its
// controls.
//
// Prints RESULT refresh_upgrades_us (both shops' refresh after one credit) and
// RESULT credit_us (a whole credit: money label, weapon prices and both refreshes).
#include <chrono>
#include <cstdio>

#include "app/GameSession.h"
#include "BenchSupport.h"
#include "core/MoneySystem.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "progression/LevelUpgrades.h"
#include "progression/WeaponUpgrades.h"

using namespace sf;

using bench::MicrosPerCall;

int main() {
  GameSession::Config c;
  c.dataDir = SHRINKFALL_DATA_DIR;
  c.seed = 1;
  GameSession session(c);
  Engine& engine = session.GetEngine();
  engine.RunSteps(2);
  GameObject* ui = engine.GetScene().Find("UISystem");
  auto* weapons = ui->GetComponent<WeaponUpgrades>();
  auto* levels = ui->GetComponent<LevelUpgrades>();
  auto* money = engine.GetScene().Find("MoneySystem")->GetComponent<MoneySystem>();
  money->AddMoney(50, false);  // some buttons on, some off
  constexpr int kCalls = 200000;
  double best = 1e9, bestCredit = 1e9;
  for (int round = 0; round < 5; ++round) {
    double us = MicrosPerCall(kCalls, [&](int) {
      levels->RefreshUpgrades();
      weapons->RefreshUpgrades();
    });
    double creditUs = MicrosPerCall(kCalls, [&](int i) { money->AddMoney(i % 2 ? 0.25 : -0.25, false); });
    if (us < best) best = us;
    if (creditUs < bestCredit) bestCredit = creditUs;
  }
  std::printf("RESULT refresh_upgrades_us %.3f us\n", best);
  std::printf("RESULT credit_us %.3f us\n", bestCredit);
  return 0;
}
