#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/base/Math.h"

namespace sf {

/// One live particle, in world space.
struct Particle {
  Vec2 position;
  Vec2 velocity;
  float age = 0;
  float lifetime = 1;
  float startSize = 0.2f;
};

/// A particle effect simulated on game time (it freezes while game time stands
/// still). Particles are soft round dots in world space: once emitted they no longer
/// follow the emitter. Colour and size change over a particle's life through evenly
/// spaced keys.
class ParticleSystem : public ComponentBase<ParticleSystem> {
 public:
  static constexpr std::string_view kTypeName = "ParticleSystem";
  // Emitter data.
  float duration = 1;          ///< seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 1;     ///< seconds a particle lives
  float startSpeed = 2;        ///< world units per second
  float startSize = 0.2f;      ///< world units (diameter)
  float rate = 10;             ///< particles per second while emitting
  int burst = 0;               ///< particles emitted at once when a cycle starts
  float direction = 90;        ///< degrees, 90 = up, turned with the object
  float spread = 360;          ///< degrees of the cone around `direction`
  float gravity = 0;           ///< world units per second squared, downwards
  int maxParticles = 200;
  std::vector<Color> colorOverLife{Color::White(), {1, 1, 1, 0}};
  std::vector<float> sizeOverLife{1, 0};
  int sortingOrder = 10;

  /// Starts emitting from the beginning of a cycle (particles alive stay).
  void Play();
  /// Stops emitting; live particles finish their lives.
  void Stop();
  /// Removes every particle at once.
  void Clear();
  /// True from Play until Stop, or until a non-looping cycle ended and its last
  /// particle died.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  const std::vector<Particle>& Particles() const { return particles_; }
  size_t ParticleCount() const { return particles_.size(); }
  /// Colour and size of a particle now.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;
  /// Emits n particles now, whatever the rate.
  void Emit(int n);

  void Start() override;
  void Update(float dt) override;
  void Load(FieldReader& f) override;

 private:
  float NextRandom();
  std::vector<Particle> particles_;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool burstDone_ = false;
  uint32_t rng_ = 0;
};

}  // namespace sf
