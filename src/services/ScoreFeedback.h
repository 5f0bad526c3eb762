#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/ComponentRef.h"

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace sf {

class Camera;
class GameObject;
class TextLabel;

/// Floating money figures ("+$1.50") that rise and fade where money was paid: a ball
/// scored at a finish or on timeout, the refund of a sold weapon. Figures shown under the
/// same key within `mergeWindow` seconds add into one, so a crowd of balls landing in
/// one finish reads as one growing figure. The figures come from a fixed pool of text
/// labels made once at start: showing one never allocates, and when every slot is busy
/// the oldest figure gives way. They run on game time (they freeze while it stands
/// still) and a figure outside the main camera's view draws nothing.
class ScoreFeedback : public ComponentBase<ScoreFeedback> {
 public:
  static constexpr std::string_view kTypeName = "ScoreFeedback";

  int poolSize = 32;
  float lifetime = 1.0f;      ///< seconds from appearing to gone
  float rise = 0.9f;          ///< world units a figure climbs over its life
  float mergeWindow = 0.35f;  ///< seconds during which scores under one key add up
  float fontSize = 0.42f;     ///< world units
  /// The outline drawn around every figure so it reads on any background.
  Color shadowColor{0, 0, 0, 0.85f};

  /// Shows `value` as "+$" and its money text at `worldPoint` in `color`. A figure under the same non-zero
  /// `mergeKey` younger than `mergeWindow` takes the value into its own instead.
  /// Before start (no pool yet) and for values of zero or less it shows nothing.
  void ShowMoney(double value, Vec2 worldPoint, Color color, uint64_t mergeKey = 0);

  /// Figures on screen or waiting to appear; never more than poolSize.
  int ActiveCount() const;
  /// Slots made at start; never grows.
  size_t PoolCapacity() const { return slots_.size(); }
  /// The value a live figure under `mergeKey` shows (0 when there is none).
  double ValueUnder(uint64_t mergeKey) const;

  void Load(FieldReader& f) override;
  void Start() override;
  void Update(float dt) override;

 private:
  struct Slot {
    TextLabel* label = nullptr;
    GameObject* object = nullptr;
    double value = 0;
    Vec2 origin{};
    Color color{};
    uint64_t key = 0;
    float age = 0;
    bool active = false;
    uint64_t serial = 0;  ///< order of showing: the lowest live one gives way first
  };
  Slot& FreeOrOldest();
  void Place(Slot& s);
  bool OnScreen(Vec2 p) const;

  std::vector<Slot> slots_;
  ComponentRef<Camera> camera_;
  uint64_t shown_ = 0;
};

}  // namespace sf
