#pragma once
#include <string_view>

#include "platform/scene/Component.h"

namespace sf {

/// The tutorial a new player is offered. So far only the flag the weapon touch
/// handling reads: while the tutorial plays, taps on weapon spots and weapons do
/// nothing. The question window and the three panels come with the tutorial.
class Tutorial : public ComponentBase<Tutorial> {
 public:
  static constexpr std::string_view kTypeName = "Tutorial";

  /// The tutorial runs.
  bool isPlaying = false;

  /// The question was put to the player (a fresh game).
  bool questionAsked = false;

  bool GetStatus() const { return isPlaying; }
  /// A fresh game offers the tutorial. Least form until the tutorial exists: it only
  /// notes that the question was asked.
  void AskTutorial() { questionAsked = true; }
};

}  // namespace sf
