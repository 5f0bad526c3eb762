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

  bool GetStatus() const { return isPlaying; }
};

}  // namespace sf
