#pragma once
#include <string_view>

#include "platform/scene/Component.h"

namespace sf {

class OfflineIncome;
class PrestigeSystem;
class PrestigeUpgrades;
class Settings;
class StatisticsWindow;
class Tutorial;
class UpgradeSystem;

/// The keys a desktop player expects, for the screen components on its object
/// ("UISystem"): Escape closes the top window — the settings, then the tutorial
/// question (declined) or the tutorial (ended), then the prestige upgrades, the
/// prestige window, the welcome-back window (collecting the plain payment), then an
/// open upgrade menu — and with none open it opens the settings (in the weapon
/// selection's place, which waits until they close); M turns the music on or off;
/// S opens the statistics while no other window is open, and closes them. The
/// statistics close on Escape after the settings.
class WindowKeys : public ComponentBase<WindowKeys> {
 public:
  static constexpr std::string_view kTypeName = "WindowKeys";

  void Start() override;
  void Update(float dt) override;

  /// What Escape does now.
  void Escape();
  /// What S does now.
  void Statistics();

 private:
  /// A window other than the statistics is open (the tutorial counts).
  bool OtherWindowOpen() const;

  Settings* settings_ = nullptr;
  StatisticsWindow* statistics_ = nullptr;
  Tutorial* tutorial_ = nullptr;
  UpgradeSystem* upgrades_ = nullptr;
  PrestigeSystem* prestige_ = nullptr;
  PrestigeUpgrades* prestigeShop_ = nullptr;
  OfflineIncome* offline_ = nullptr;
};

}  // namespace sf
