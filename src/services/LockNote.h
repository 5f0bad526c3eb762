#pragma once
#include <string_view>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace sf {

class GameObject;
class Panel;
class TextLabel;
class UiRect;

/// The short note "Unlocks with prestige" that answers a tap on a control prestige has
/// not opened yet (a locked weapon kind, a locked course), or another short answer to a
/// tap that could not be carried out (no video to play). It appears just above the
/// tapped point, stays a moment and fades out on game time. One card made at start and
/// reused: a new tap moves it and starts it afresh. It never takes touches.
///
/// Sits on a UI object that fills the screen; the controls' owners call Show.
class LockNote : public ComponentBase<LockNote> {
 public:
  static constexpr std::string_view kTypeName = "LockNote";
  static constexpr std::string_view kText = "Unlocks with prestige";

  float lifetime = 1.6f;  ///< seconds from appearing to gone
  float fadeTime = 0.5f;  ///< the last seconds of it, fading
  float fontSize = 22;    ///< design pixels
  Color color{1, 1, 1, 1};
  Color background{0.06f, 0.09f, 0.17f, 0.94f};
  Color outline{1, 0.82f, 0.25f, 1};

  /// Shows the note (`text`) over the design-screen point `screenPoint`, kept inside the
  /// screen.
  void Show(Vec2 screenPoint, std::string_view text = kText);
  bool IsShown() const { return age_ < lifetime; }
  /// The card's box in design units (for tests and pictures).
  const GameObject* Card() const { return card_; }
  /// The note's opacity now, 0 once gone.
  float Opacity() const;

  void Load(FieldReader& f) override;
  void Start() override;
  void Update(float dt) override;

 private:
  void Paint();

  GameObject* card_ = nullptr;
  UiRect* rect_ = nullptr;
  Panel* panel_ = nullptr;
  TextLabel* label_ = nullptr;
  float age_ = 1e9f;
};

}  // namespace sf
