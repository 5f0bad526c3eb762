#pragma once

namespace sf {

/// The tutorial as the rules see it: weapon taps wait while it plays, the weapon
/// selection while it is on screen, and start-up asks it whether to offer itself.
/// The tutorial implements it.
class TutorialState {
 public:
  virtual ~TutorialState() = default;
  virtual bool TutorialPlaying() const = 0;
  /// The question or a panel is on screen: the screens under it wait.
  virtual bool TutorialShown() const = 0;
  /// Offers the tutorial to a new player; true when it did.
  virtual bool AskTutorial() = 0;
};

}  // namespace sf
