#pragma once

namespace sf {

/// The tutorial as the rules see it: weapon taps wait while it plays, and start-up
/// asks it whether to offer itself. The tutorial implements it.
class TutorialState {
 public:
  virtual ~TutorialState() = default;
  virtual bool TutorialPlaying() const = 0;
  /// Offers the tutorial to a new player; true when it did.
  virtual bool AskTutorial() = 0;
};

}  // namespace sf
