#pragma once
#include <vector>
#include <cstdint>
#include <string_view>

#include "platform/Input.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiActionTable.h"
#include "progression/TutorialState.h"

namespace sf {

class LevelSystem;
class SoundSystem;

/// The tutorial a new player is offered: a question window, then three panels one
/// after another, each advanced by a tap once it has been shown for more than a
/// second. It ends on level 0, whose weapon selection then opens. The settings
/// window replays it.
///
/// The question's buttons call "StartTutorial" and "EndTutorial" through the scene
/// data's button actions. While it plays, taps on weapon spots and weapons do nothing
/// (GetStatus); taps on balls still count.
class Tutorial : public ComponentBase<Tutorial>, public UiActionHandler<Tutorial>, public TutorialState {
 public:
  static constexpr std::string_view kTypeName = "Tutorial";
  static constexpr int kPanels = 3;
  /// Seconds of game time a panel stays before a tap may advance it.
  static constexpr float kMinShowSeconds = 1;

  /// Set in the scene: the objects carrying LevelSystem and SoundSystem, the question
  /// window and the overlay (both hidden), and the three panels in order.
  ObjectHandle levelSystem;
  ObjectHandle tutorialMenu;
  ObjectHandle tutorial;
  ObjectHandle soundSystem;
  std::vector<ObjectHandle> tutorialParts;

  bool isPlaying = false;
  /// Index of the panel shown.
  int32_t curStep = 0;
  /// Seconds of game time since the panel was shown.
  float waitTime = 0;
  /// The first touch of the current frame.
  Touch touch;

  /// Shows the question window (a fresh start); false for a scene without one, where
  /// the start-up shows level 0 itself.
  bool AskTutorial() override;
  /// The question's accept button and the settings' replay: panel 0 of a new run.
  void StartTutorial();
  /// Hides the shown panel and shows the next; after the last, ends the tutorial.
  void NextStep();
  /// Hides the question, the overlay and the panels and shows level 0. The question's
  /// decline button.
  void EndTutorial();
  bool GetStatus() const { return isPlaying; }
  bool TutorialPlaying() const override { return isPlaying; }
  bool TutorialShown() const override { return isPlaying || IsAsking(); }
  /// The question window is shown.
  bool IsAsking() const;

  void Start() override;
  void Update(float dt) override;
  /// The buttons' actions, each named once.
  static const UiActionTable<Tutorial>& UiActions();
  void Load(FieldReader& f) override;

 private:
  void Click();
  void SetShown(ObjectHandle h, bool shown);
  void ShowLevelZero();
  SoundSystem* sound_ = nullptr;
  LevelSystem* levels_ = nullptr;
  bool resolved_ = false;
  void Resolve();
};

}  // namespace sf
