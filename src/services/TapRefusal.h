#pragma once
#include <string_view>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace sf {

class GameObject;
class Panel;

/// The answer to a tap on an on-screen control that cannot be paid for yet (a disabled
/// buy button): a red frame over the control shakes and fades, as the ring over a
/// weapon spot the player cannot pay for does. One frame made at start and reused: a new
/// refusal moves it and starts it afresh. It never takes touches and changes nothing.
///
/// Sits on a UI object that fills the screen and draws over the windows.
class TapRefusal : public ComponentBase<TapRefusal> {
 public:
  static constexpr std::string_view kTypeName = "TapRefusal";

  float flashTime = 0.4f;  ///< seconds the frame lasts
  float shake = 8;         ///< design units the frame swings to each side
  float outlineWidth = 4;  ///< design units
  Color color{1, 0.22f, 0.22f, 1};

  /// A tap on `control` could not be paid for.
  void Refused(const GameObject& control);
  bool IsShown() const { return age_ < flashTime; }
  /// The frame (for tests and pictures).
  const GameObject* Frame() const { return frame_; }

  void Load(FieldReader& f) override;
  void Start() override;
  void Update(float dt) override;

 private:
  void Place();

  GameObject* frame_ = nullptr;
  Panel* panel_ = nullptr;
  Vec2 center_;
  float age_ = 1e9f;
};

}  // namespace sf
