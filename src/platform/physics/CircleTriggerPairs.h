#pragma once
#include <box2d/b2_world_callbacks.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

class b2Body;
class b2BroadPhase;
class b2Fixture;

namespace sf {

struct PhysicsEvent;

/// The overlaps of circle triggers on static bodies (a weapon's radius, a zone) with the
/// colliders of dynamic bodies (balls), kept here instead of in Box2D sensor contacts,
/// which cost a distance query per pair and step plus their pair bookkeeping; two
/// circles are told apart by their centres' distance.
///
/// As Box2D's contact filter it is asked about every new pair the broad-phase finds; it
/// keeps the pairs it takes over and refuses them to Box2D. The trigger fixtures stay in
/// Box2D's tree, so the pairs are found, and the other contacts made, in the same order
/// as with sensor contacts. `Collide` then does for those pairs what Box2D's own
/// Collide does for sensors, in the same order (newest pair first), with the same
/// overlap test, so enter and exit come in the same step and, for one trigger, in the
/// same order as Box2D's would. Their events come before those of Box2D's step.
///
/// Warning: Box2D leaves a pair alone while its ball sleeps, and so does this. Box2D
/// updates its contacts one after the other, so a solid contact that wakes a sleeping
/// ball lets the ball's later sensor contacts see it awake in that same step; here the
/// pair sees it in the next. It only matters where a trigger is moved by hand onto or
/// off a sleeping ball.
class CircleTriggerPairs : public b2ContactFilter {
 public:
  explicit CircleTriggerPairs(std::vector<PhysicsEvent>& events) : events_(events) {}

  /// Whether triggers made from now on are taken over (true at the start). Turning it
  /// off gives plain Box2D sensors to the triggers made afterwards.
  void SetEnabled(bool on) { enabled_ = on; }
  /// Call for every new fixture: takes it over if it is a circle trigger on a static body.
  void Adopt(b2Fixture* f);

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  /// Box2D's per-step contact update for the pairs kept here: run it just before
  /// b2World::Step, with the positions Box2D's Collide would see.
  void Collide(b2BroadPhase& broadPhase);
  /// Pairs kept: none means Collide has nothing to do.
  size_t PairCount() const { return pairs_.size() - dead_; }
  bool HasTriggers() const { return !adopted_.empty(); }

  /// Box2D reports the end of every touching contact at once when a fixture or body is
  /// destroyed or a body disabled: call these just before, so kept pairs do the same.
  void ForgetFixture(const b2Fixture* f);
  void EndPairsOf(const b2Body* b);  ///< the body is disabled; its fixtures stay adopted
  void ForgetBody(const b2Body* b);

 private:
  struct Pair {
    b2Fixture* a;  // in Box2D's order: the fixtures as the broad-phase paired them
    b2Fixture* b;
    int proxyA;  // their broad-phase proxies, which live as long as the fixtures
    int proxyB;
    bool touching = false;
    bool alive = true;
  };
  struct Key {  // the two fixtures, lower address first
    const b2Fixture* low;
    const b2Fixture* high;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.low) * 31 + std::hash<const void*>()(k.high);
    }
  };

  bool IsAdopted(const b2Fixture* f) const;
  static Key KeyOf(const b2Fixture* a, const b2Fixture* b);
  void Record(const Pair& p, bool begin);
  void Drop(size_t i);
  template <class Match>
  void EndPairsWhere(Match match);
  void Compact();

  std::vector<PhysicsEvent>& events_;
  std::vector<Pair> pairs_;  // in the order Box2D would have made the contacts
  std::unordered_set<Key, KeyHash> known_;
  std::unordered_set<const b2Fixture*> adopted_;
  size_t dead_ = 0;
  bool enabled_ = true;
};

}  // namespace sf
