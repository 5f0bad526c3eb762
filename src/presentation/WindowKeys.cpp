#include "presentation/WindowKeys.h"

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "presentation/Settings.h"
#include "presentation/Tutorial.h"
#include "progression/UpgradeSystem.h"

namespace sf {

void WindowKeys::Start() {
  settings_ = Object().GetComponent<Settings>();
  tutorial_ = Object().GetComponent<Tutorial>();
  upgrades_ = Object().GetComponent<UpgradeSystem>();
}

void WindowKeys::Update(float) {
  const Input& in = GetEngine().GetInput();
  if (in.KeyPressed("Escape")) Escape();
  if (in.KeyPressed("M") && settings_) settings_->ChangeMusic();
}

void WindowKeys::Escape() {
  if (settings_ && settings_->GetSettingsStatus()) {
    settings_->CloseSettings();
  } else if (tutorial_ && (tutorial_->IsAsking() || tutorial_->GetStatus())) {
    tutorial_->EndTutorial();
  } else if (upgrades_ && upgrades_->CheckOpened()) {
    // As its own button does: the menu closes with its whoosh.
    upgrades_->OpenUpgradeMenu(upgrades_->curOpen);
  } else if (settings_) {
    settings_->OpenSettings();
  }
}

}  // namespace sf
