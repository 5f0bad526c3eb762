#pragma once
#include <cstdint>
#include <type_traits>

#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "weapons/WeaponPart.h"

namespace sf {

struct GameSettings;

/// What the poisoning and the infection share: an affliction added to a ball by a
/// contact weapon, living on the ball (it goes with the ball, not with the weapon),
/// with an effect clone on the ball. Each fixed step it drains the ball at the boosted
/// rate with the kind's base rate; while `isDecaying` its timer runs, and once it is at
/// 0 or less the affliction takes itself and its effect off the ball (the step in which
/// it runs out still drains). The timer is compared with 0 exactly: step lengths summed
/// in single precision fall a few ulps short, so 3.0 s of 0.02 s steps run out in the
/// 151st step, not the 150th. A contact with the weapon stands the timer; the end of
/// that contact restarts it from the full time, the kind's base time + `timeIncrease`.
///
/// The kind's upgrade levels are read once, when the affliction starts: a level bought
/// later serves the afflictions that start after it.
class Affliction : public WeaponPart {
 public:
  /// The timer runs; true from creation, so a first contact already counts down.
  bool isDecaying = true;
  /// Seconds left on the timer.
  float timeLeft = 0;
  float damageIncrease = 0;
  float timeIncrease = 0;
  float damageBoost = 0;
  /// The effect clone on the ball.
  ObjectHandle curEffect;
  /// The effect template, given by whoever afflicted the ball.
  ObjectHandle effect;

  /// Afflicts `body` with a new `Kind` carrying `effectTemplate` and `curSettings`, or,
  /// for a body that already has one, stands its timer.
  template <class Kind>
  static void Afflict(GameObject& body, ObjectHandle effectTemplate, const GameSettings* curSettings) {
    if (Kind* a = Of<Kind>(body)) {
      a->StopDecay();
      return;
    }
    Kind& a = body.AddComponent<Kind>();
    a.effect = effectTemplate;
    a.SetSettings(curSettings);
  }
  /// The contact with the weapon ended: the body's `Kind` restarts its timer. A body
  /// whose affliction has run out meanwhile carries none: nothing to restart.
  template <class Kind>
  static void ContactEnded(GameObject& body) {
    if (Kind* a = Of<Kind>(body); a && a->IsAlive()) a->StartDecay();
  }
  /// The body's `Kind`, as GetComponent finds it. Every contact of an infected ball asks
  /// this of the ball it touches, so it goes by type name, not by a dynamic_cast of each
  /// component: the kinds are final, so the name names the type.
  template <class Kind>
  static Kind* Of(const GameObject& body) {
    static_assert(std::is_final_v<Kind>, "a subclass would share its kind's name test");
    for (const auto& c : body.Components())
      if (c->TypeName() == Kind::kTypeName && !c->IsRemoved()) return static_cast<Kind*>(c.get());
    return nullptr;
  }

  /// The record given by the weapon; it wins over the engine's when the affliction starts.
  virtual void SetSettings(const GameSettings* curSettings) { settings = curSettings; }
  /// The timer stands still (during a contact with the weapon).
  void StopDecay() { isDecaying = false; }
  /// The timer runs again from the full time.
  void StartDecay();

  void Start() override;
  void FixedUpdate(float dt) override;

 protected:
  /// The kind's base time + `timeIncrease` (only `timeIncrease` without a record).
  float FullTime() const;
  /// Reads the kind's upgrade levels when it starts; the tuning record is known.
  virtual void TakeLevels() = 0;
  /// The kind's base time and base drain rate from the tuning record.
  virtual float BaseTime() const = 0;
  virtual float BaseRate() const = 0;
  virtual int32_t WeaponId() const = 0;

 private:
  void RunOut();
};

}  // namespace sf
