/*
 * Simulates a particle effect over one vector: each Update ages, moves and compacts the living
 * particles, then emits the frame's new ones, which first move a frame later. Colour and size are
 * not stored as they change but sampled from the key lists by age over lifetime. Play resets the
 * cycle state that Update advances, and live particles keep moving whether or not the effect still
 * emits.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace sf {

namespace {

// Blends between evenly spaced keys: with 3 keys, t = 0.75 scales to 1.5, so the result lies
// halfway between keys[1] and keys[2].
template <class T, class Lerp>
T Sample(const std::vector<T>& keys, float t, Lerp lerp, T fallback) {
  if (keys.empty()) return fallback;
  if (keys.size() == 1) return keys[0];
  t = std::clamp(t, 0.0f, 1.0f) * float(keys.size() - 1);
  // At t = 1 the index would be the last key; holding it one lower keeps keys[i + 1] valid, and a
  // blend of 1 still returns the last key.
  size_t i = std::min(size_t(t), keys.size() - 2);
  return lerp(keys[i], keys[i + 1], t - float(i));
}

}  // namespace

Color ParticleSystem::ColorOf(const Particle& p) const {
  return Sample(colorOverLife, p.age / p.lifetime, [](Color a, Color b, float t) { return Color::Lerp(a, b, t); },
                Color::White());
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.startSize *
         Sample(sizeOverLife, p.age / p.lifetime, [](float a, float b, float t) { return a + (b - a) * t; }, 1.0f);
}

float ParticleSystem::NextRandom() {
  // xorshift32: the effect's own source, so effects never shift the game's random draws.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
  return float(rng_ >> 8) / float(1 << 24);
}

void ParticleSystem::Start() {
  // Zero means unseeded, and xorshift could never leave it; the object's index varies the sequence
  // between effects.
  if (rng_ == 0) rng_ = 0x9e3779b9u ^ (Object().Handle().index * 2654435761u) ^ 1u;
  if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Play() {
  // Play may come before Start, so it seeds too; Start then sees playing_ and does not restart the
  // cycle.
  if (rng_ == 0) rng_ = 0x9e3779b9u ^ (Object().Handle().index * 2654435761u) ^ 1u;
  playing_ = emitting_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  burstDone_ = false;
}

void ParticleSystem::Stop() {
  emitting_ = false;
  playing_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int n) {
  // Most frames of a steady effect emit nothing: the emitter's place, a walk up its
  // parents, is worked out only for a frame that does.
  if (n <= 0 || int(particles_.size()) >= maxParticles) return;
  Vec2 origin = Object().WorldPosition().XY();
  float turn = Object().WorldRotation();
  for (int i = 0; i < n && int(particles_.size()) < maxParticles; ++i) {
    // The random term spans -0.5 to 0.5: direction 90 with spread 60 gives 60 to 120 degrees on an
    // unturned object.
    float angle = (direction + turn + (NextRandom() - 0.5f) * spread) * kDegToRad;
    Particle p;
    p.position = origin;
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * startSpeed;
    // Code can set startLifetime after Load's check; the floor keeps age / lifetime from dividing
    // by zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.startSize = startSize;
    particles_.push_back(p);
  }
}

void ParticleSystem::Update(float dt) {
  if (dt <= 0) return;
  // One pass: age and move every particle in place, keeping the living ones in order.
  // A particle is copied down only once one before it has died.
  const float fall = gravity * dt;
  size_t kept = 0;
  for (size_t i = 0, n = particles_.size(); i < n; ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity.y -= fall;
    p.position = p.position + p.velocity * dt;
    if (kept != i) particles_[kept] = p;
    ++kept;
  }
  particles_.resize(kept);
  if (emitting_) {
    if (!burstDone_) {
      Emit(burst);
      burstDone_ = true;
    }
    // The fraction carries over: rate 10 and dt 0.25 give 2.5, so 2 are emitted now and 3 next
    // time. Particles refused at maxParticles are dropped, not owed.
    emitDebt_ += rate * dt;
    int n = int(emitDebt_);
    emitDebt_ -= float(n);
    Emit(n);
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
      if (looping) {
        // Subtracting keeps the overshoot, so cycles do not drift; the next burst comes with the
        // following Update.
        cycleTime_ -= duration;
        burstDone_ = false;
      } else {
        emitting_ = false;
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Load(FieldReader& f) {
  duration = f.Float("duration", duration);
  looping = f.Bool("looping", looping);
  playOnAwake = f.Bool("playOnAwake", playOnAwake);
  startLifetime = f.Float("startLifetime", startLifetime);
  startSpeed = f.Float("startSpeed", startSpeed);
  startSize = f.Float("startSize", startSize);
  rate = f.Float("rate", rate);
  burst = f.Int("burst", burst);
  direction = f.Float("direction", direction);
  spread = f.Float("spread", spread);
  gravity = f.Float("gravity", gravity);
  maxParticles = f.Int("maxParticles", maxParticles);
  if (f.Has("colorOverLife")) colorOverLife = f.Colors("colorOverLife");
  if (f.Has("sizeOverLife")) {
    const auto* v = f.Raw("sizeOverLife");
    if (!v->is_array()) f.Fail("sizeOverLife", "expected a list of numbers");
    // The list replaces the default keys; an empty one leaves the size constant at startSize.
    sizeOverLife.clear();
    for (const auto& x : *v) {
      if (!x.is_number()) f.Fail("sizeOverLife", "expected a list of numbers");
      sizeOverLife.push_back(x.get<float>());
    }
  }
  sortingOrder = f.Int("sortingOrder", sortingOrder);
  if (duration <= 0) f.Fail("duration", "must be above 0");
  if (startLifetime <= 0) f.Fail("startLifetime", "must be above 0");
  if (rate < 0 || burst < 0) f.Fail("rate", "rate and burst cannot be negative");
  if (maxParticles < 0 || maxParticles > 100000) f.Fail("maxParticles", "goes from 0 to 100000");
  if (startSize < 0) f.Fail("startSize", "cannot be negative");
}

}  // namespace sf
