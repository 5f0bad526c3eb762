#include "presentation/WindowKeys.h"

#include "services/WindowPanel.h"

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "presentation/Settings.h"
#include "presentation/StatisticsWindow.h"
#include "persistence/OfflineIncome.h"
#include "presentation/Tutorial.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/UpgradeSystem.h"
#include "services/WindowPanel.h"

namespace sf {

void WindowKeys::Start() {
  settings_ = Object().GetComponent<Settings>();
  statistics_ = Object().GetComponent<StatisticsWindow>();
  tutorial_ = Object().GetComponent<Tutorial>();
  upgrades_ = Object().GetComponent<UpgradeSystem>();
  prestige_ = Object().GetComponent<PrestigeSystem>();
  prestigeShop_ = Object().GetComponent<PrestigeUpgrades>();
  offline_ = Object().GetComponent<OfflineIncome>();
}

void WindowKeys::Update(float) {
  const Input& in = GetEngine().GetInput();
  if (in.KeyPressed("Escape")) Escape();
  if (in.KeyPressed("M") && settings_) settings_->ChangeMusic();
  if (in.KeyPressed("S")) Statistics();
}

bool WindowKeys::OtherWindowOpen() const {
  for (const auto& c : Object().Components())
    if (auto* w = dynamic_cast<const WindowPanel*>(c.get());
        w && !c->IsRemoved() && w->WindowShown() && c.get() != static_cast<const Component*>(statistics_))
      return true;
  return (tutorial_ && (tutorial_->IsAsking() || tutorial_->GetStatus())) ||
         (prestige_ && prestige_->GetPrestigeStatus()) ||
         (prestigeShop_ && prestigeShop_->GetPrestigeUpgradesStatus());
}

void WindowKeys::Statistics() {
  if (!statistics_) return;
  if (statistics_->GetStatisticsStatus()) statistics_->CloseStatistics();
  else if (!OtherWindowOpen()) statistics_->OpenStatistics();
}

void WindowKeys::Escape() {
  if (settings_ && settings_->GetSettingsStatus()) {
    settings_->CloseSettings();
  } else if (statistics_ && statistics_->GetStatisticsStatus()) {
    statistics_->CloseStatistics();
  } else if (tutorial_ && (tutorial_->IsAsking() || tutorial_->GetStatus())) {
    tutorial_->EndTutorial();
  } else if (prestigeShop_ && prestigeShop_->GetPrestigeUpgradesStatus()) {
    // The shop opens over the prestige window, so it closes first.
    prestigeShop_->ClosePrestigeUpgrades();
  } else if (prestige_ && prestige_->GetPrestigeStatus()) {
    prestige_->ClosePrestige();
  } else if (offline_ && offline_->GetOfflineMenuStatus()) {
    // Leaving the welcome-back window takes the plain payment, never nothing.
    offline_->SelectNormal();
  } else if (upgrades_ && upgrades_->CheckOpened()) {
    // As its own button does: the menu closes with its whoosh.
    upgrades_->OpenUpgradeMenu(upgrades_->curOpen);
  } else if (settings_ && !AnyWindowShown(Object())) {
    // Never over a window this key cannot close; the weapon selection, a course's own
    // screen, steps aside while the settings are shown.
    settings_->OpenSettings();
  }
}

}  // namespace sf
