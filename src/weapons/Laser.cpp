/*
 * Holds a list of balls and shrinks each of them every fixed step, drawing a line to each one that
 * has a beam. A step first takes on at most one ball, then burns the list in order and lets go of
 * the balls that Burn turns down. The same index links targets, lasers and beamLines_, so dropping
 * a ball moves the later ones down by one beam. In Start, StartWeapon and FindBeams come before
 * the levels, the radius and the first hiding of the beams.
 */
#include "weapons/Laser.h"

#include <algorithm>

#include "core/GameSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/render/LineRenderer.h"

namespace sf {

namespace {
constexpr size_t kTargetsReserve = 16;
}  // namespace

void Laser::Start() {
  StartWeapon();
  FindBeams();
  SetDPS(Level1(kWeaponId));
  rangeIncrease.Set(Level2(kWeaponId));
  SetTargets(Level3(kWeaponId));
  ApplyRange();
  HideAllBeams();
}

void Laser::FindBeams() {
  lasers.clear();
  beamLines_.clear();
  for (ObjectHandle h : Object().Children())
    if (GameObject* child = GetScene().Get(h))
      if (auto* line = child->GetComponent<LineRenderer>()) {
        // Burn writes world positions into the line, so the line has to read them as such.
        line->useWorldSpace = true;
        if (line->points.size() < 2) line->points.resize(2);  // a beam runs from the laser to one ball
        lasers.push_back(h);
        // Pushed together with the handle in lasers, so that both lists keep the same length and
        // order.
        beamLines_.emplace_back(line);
      }
}

void Laser::FixedUpdate(float) {
  if (!settings) return;
  Acquire();
  if (targets.empty()) {
    HideAllBeams();
    return;
  }
  Scene& scene = GetScene();
  // The index advances only past a ball that is kept. A drop erases entry i, and the next ball
  // slides into its place, so stepping on would skip that ball for this step.
  for (size_t i = 0; i < targets.size();) {
    GameObject* ball = scene.Get(targets[i]);
    if (!ball || !Burn(i, *ball)) {
      DropTarget(i);
      continue;
    }
    ++i;
  }
}

// At most one new ball a step: the first targetable one in list order not yet held.
void Laser::Acquire() {
  // The clamp to 0 matters because a negative targetCount cast to size_t would become a huge
  // limit.
  if (ballsInRadius.empty() || targets.size() >= size_t(std::max(targetCount, 0))) return;
  Scene& scene = GetScene();
  for (ObjectHandle h : ballsInRadius) {
    GameObject* ball = scene.Get(h);
    if (ball && IsTargetable(*ball) && !Holds(h)) {
      targets.push_back(h);
      return;
    }
  }
}

bool Laser::Holds(ObjectHandle ball) const {
  return std::find(targets.begin(), targets.end(), ball) != targets.end();
}

// A ball that left the radius or sank to the floor still takes this step's damage.
bool Laser::Burn(size_t index, GameObject& ball) {
  // The same sum is divided by 10000 for the shrink and by 100 for the report: a sum of 50 shrinks
  // the ball by 0.005 and reports 0.5.
  Shrink(ball, (settings->laserDPS + DPSIncrease) / 10000.0f);
  Report(kWeaponId, double((DPSIncrease + settings->laserDPS) / 100.0f));
  if (LineRenderer* beam = Beam(index)) {
    beam->visible = true;
    Vec3 from = Object().WorldPosition(), to = ball.WorldPosition();
    beam->SetPosition(0, from.XY());
    beam->SetPosition(1, to.XY());
    beam->endWidth = ball.LocalScale().x / 5.0f;
  }
  return IsTargetable(ball) && InRadius(targets[index]);
}

void Laser::DropTarget(size_t index) {
  targets.erase(targets.begin() + std::ptrdiff_t(index));
  // The remaining balls fill the lower beams, so the highest visible one is left over. With three
  // balls held, dropping ball 0 leaves beams 0 and 1 in use and hides beam 2.
  HideHighestBeam();
}

// Gives null for an index past the last beam, so a ball held without a beam still takes damage and
// merely has no line.
LineRenderer* Laser::Beam(size_t index) const {
  return index < beamLines_.size() ? beamLines_[index].Get() : nullptr;
}

void Laser::HideHighestBeam() {
  // Counting down with the decrement inside the test stops at 0 without wrapping the unsigned
  // index, and does nothing when there are no beams.
  for (size_t i = lasers.size(); i-- > 0;)
    if (LineRenderer* beam = Beam(i); beam && beam->visible) {
      beam->visible = false;
      return;
    }
}

void Laser::HideAllBeams() {
  for (size_t i = 0; i < lasers.size(); ++i)
    if (LineRenderer* beam = Beam(i)) beam->visible = false;
}

int Laser::ShownBeams() const {
  int n = 0;
  for (size_t i = 0; i < lasers.size(); ++i)
    if (LineRenderer* beam = Beam(i); beam && beam->visible) ++n;
  return n;
}

void Laser::UpgradeDPS() { DPSIncrease.Upgrade(); }
void Laser::SetDPS(int32_t level) { DPSIncrease.Set(level); }

// The new bonus reaches the weapon's radius only through ApplyRange, so each change of the track
// has to be followed by it.
void Laser::UpgradeRange() { rangeIncrease.Upgrade(); ApplyRange(); }

void Laser::SetRange(int32_t level) { rangeIncrease.Set(level); ApplyRange(); }

void Laser::UpgradeTargets() {
  targetCount += 1;
  targets.reserve(std::max(size_t(targetCount), kTargetsReserve));
}

void Laser::SetTargets(int32_t level) {
  // Level 0 holds one ball and level 2 holds three. Lowering the level only stops new balls being
  // taken; those already held stay until Burn lets them go.
  targetCount = level + 1;
  targets.reserve(std::max(size_t(std::max(targetCount, 0)), kTargetsReserve));
}

void Laser::ApplyRange() {
  if (settings) ApplyRadius(settings->laserRange + rangeIncrease);
}

}  // namespace sf
