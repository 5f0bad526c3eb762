/*
 * Answers a tap by placing a pooled ring, with a burst of particles for a purchase. Bought and
 * Refused both go through Show, which claims a ring and resets its age; Update ages the live
 * rings, and Place computes position, scale and colour from that age. Start has to run first, as
 * it makes the rings and the particle system.
 */
#include "services/SpotFeedback.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sf {

namespace {
constexpr int kSortingOrder = 55;  // above weapons and spots, below the money figures
constexpr float kShakeTurns = 5;   // swings of a refused ring over its life
}

void SpotFeedback::Load(FieldReader& f) {
  poolSize = f.Int("poolSize", poolSize);
  if (poolSize < 1 || poolSize > 64) f.Fail("poolSize", "must be from 1 to 64");
  flashTime = f.FloatIn("flashTime", flashTime, 0.05f, 5);
  ringSize = f.FloatIn("ringSize", ringSize, 0.05f, 10);
  shake = f.FloatIn("shake", shake, 0, 1);
  sparks = f.Int("sparks", sparks);
  if (sparks < 0 || sparks > 200) f.Fail("sparks", "must be from 0 to 200");
  boughtColor = f.GetColor("boughtColor", boughtColor);
  refusedColor = f.GetColor("refusedColor", refusedColor);
}

void SpotFeedback::Start() {
  // One white ring, tinted per use: the picture never changes, so it is drawn once.
  PicturePart ring;
  ring.shape = SpriteShape::Circle;
  ring.size = {1, 1};
  ring.color = {1, 1, 1, 0.18f};
  ring.outlineColor = Color::White();
  ring.outlineWidth = 0.12f;
  Picture picture = Picture::Single(ring);
  rings_.reserve(size_t(poolSize));
  for (int i = 0; i < poolSize; ++i) {
    GameObject& o = GetScene().CreateObject("Ring", &Object());
    SpriteRenderer& sprite = o.AddComponent<SpriteRenderer>();
    sprite.SetPicture(picture);
    sprite.sortingOrder = kSortingOrder;
    sprite.visible = false;
    rings_.push_back(Ring{.sprite = &sprite, .object = &o});
  }
  GameObject& burst = GetScene().CreateObject("Sparks", &Object());
  ParticleSystem& p = burst.AddComponent<ParticleSystem>();
  // With no looping, no play on awake and a rate of 0, particles come only from Emit in Bought.
  p.looping = false;
  p.playOnAwake = false;
  p.rate = 0;
  p.startLifetime = 0.45f;
  p.startSpeed = 2.6f;
  p.startSize = 0.16f;
  p.gravity = 3;
  // Room for four full bursts at once, 56 particles with the default 14.
  p.maxParticles = sparks * 4;
  p.colorOverLife = {{1, 1, 0.85f, 1}, {boughtColor.r, boughtColor.g, boughtColor.b, 0}};
  p.sizeOverLife = {1, 0.3f};
  p.sortingOrder = kSortingOrder + 1;
  sparks_ = ComponentRef<ParticleSystem>(&p);
}

void SpotFeedback::Bought(Vec2 worldPoint) {
  Show(worldPoint, false);
  if (ParticleSystem* p = sparks_.Get()) {
    // Moved before Emit, so that the burst starts at the new spot.
    p->Object().SetWorldPosition({worldPoint.x, worldPoint.y, 0});
    p->Emit(sparks);
  }
}

// The part by which the spot is wider than tall is added to the ring's width: a 3 by 1 spot with
// ringSize 1 gives (3 - 1 + 1) / 1 = 3. The floor of 1 keeps a tall spot from squeezing the ring,
// and a square spot leaves it round.
void SpotFeedback::Refused(Vec2 worldPoint, Vec2 spotSize) {
  // The same room round a wide spot as round a round one.
  Show(worldPoint, true, std::max(1.0f, (spotSize.x - spotSize.y + ringSize) / ringSize));
}

void SpotFeedback::Show(Vec2 worldPoint, bool refused, float stretch) {
  if (rings_.empty()) return;
  Ring& r = FreeOrOldest();
  r.center = worldPoint;
  r.stretch = stretch;
  r.age = 0;
  r.refused = refused;
  r.active = true;
  Place(r);
}

// The greatest age marks the oldest, since Show sets it to 0; on a tie the earlier ring in the
// pool gives way. The pool must not be empty, which Show checks first.
SpotFeedback::Ring& SpotFeedback::FreeOrOldest() {
  Ring* oldest = &rings_.front();
  for (Ring& r : rings_) {
    if (!r.active) return r;
    if (r.age > oldest->age) oldest = &r;
  }
  return *oldest;
}

void SpotFeedback::Update(float dt) {
  if (dt <= 0) return;
  for (Ring& r : rings_) {
    if (!r.active) continue;
    r.age += dt;
    if (r.age >= flashTime) {
      r.active = false;
      r.sprite->visible = false;
      continue;
    }
    Place(r);
  }
}

void SpotFeedback::Place(Ring& r) {
  float t = r.age / flashTime;
  Color c = r.refused ? refusedColor : boughtColor;
  // Fades slowly at first, then quickly: at half the life 75% of the alpha is left.
  c.a *= 1 - t * t;
  float size = ringSize;
  float dx = 0;
  if (r.refused) {
    // A damped shake on the spot.
    dx = shake * (1 - t) * std::sin(t * kShakeTurns * 2 * 3.14159265f);
  } else {
    size *= 0.8f + 0.6f * t;  // swells as it fades
  }
  r.object->SetWorldPosition({r.center.x + dx, r.center.y, 0});
  // Only the width is stretched, so a refused ring stays ringSize tall.
  r.object->SetLocalScale({size * r.stretch, size, 1});
  r.sprite->color = c;
  r.sprite->visible = true;
}

int SpotFeedback::ActiveCount() const {
  return int(std::count_if(rings_.begin(), rings_.end(), [](const Ring& r) { return r.active; }));
}

size_t SpotFeedback::SparkCount() const {
  const ParticleSystem* p = sparks_.Get();
  return p ? p->ParticleCount() : 0;
}

}  // namespace sf
