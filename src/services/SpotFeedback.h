#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"

namespace sf {

class GameObject;
class ParticleSystem;
class SpriteRenderer;

/// Short answers to taps on weapon spots: where a weapon was bought, a bright ring
/// swells and fades with a burst of sparks; on a spot the player cannot pay for, a red
/// ring shakes and fades. Rings come from a fixed pool of sprites made once at start
/// (the oldest gives way when all are busy) and the sparks from one particle system;
/// everything runs on game time. Spots themselves are never moved or recoloured.
class SpotFeedback : public ComponentBase<SpotFeedback> {
 public:
  static constexpr std::string_view kTypeName = "SpotFeedback";

  int poolSize = 6;
  float flashTime = 0.4f;   ///< seconds a ring lasts
  float ringSize = 1.0f;    ///< world units across at the start
  float shake = 0.07f;      ///< world units a refused ring swings to each side
  int sparks = 14;          ///< particles of a purchase's burst
  Color boughtColor{0.55f, 1, 0.65f, 1};
  Color refusedColor{1, 0.22f, 0.22f, 1};

  /// A weapon was bought on the spot at `worldPoint`.
  void Bought(Vec2 worldPoint);
  /// A tap on the spot at `worldPoint` could not be paid for. `spotSize`, the spot's
  /// drawn size, widens the ring round a spot wider than it is tall (a long price's tag).
  void Refused(Vec2 worldPoint, Vec2 spotSize = {});

  int ActiveCount() const;
  size_t PoolCapacity() const { return rings_.size(); }
  /// Particles of the purchase bursts alive now.
  size_t SparkCount() const;

  void Load(FieldReader& f) override;
  void Start() override;
  void Update(float dt) override;

 private:
  struct Ring {
    SpriteRenderer* sprite = nullptr;
    GameObject* object = nullptr;
    Vec2 center{};
    float stretch = 1;  ///< how much wider than round, to go round a wide spot
    float age = 0;
    bool refused = false;
    bool active = false;
  };
  Ring& FreeOrOldest();
  void Show(Vec2 worldPoint, bool refused, float stretch = 1);
  void Place(Ring& r);

  std::vector<Ring> rings_;
  ComponentRef<ParticleSystem> sparks_;
};

}  // namespace sf
