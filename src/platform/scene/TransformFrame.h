#pragma once
#include <cmath>

#include "platform/base/Math.h"

namespace sf {

/// An object's chain of local transforms up to the root, taken apart once so that the
/// world-space questions about it and its children need not walk and resolve the chain
/// again: the object keeps one while nothing on its chain changes (GameObject::Frame).
///
/// Every answer is worked out with the same operations in the same order as the walk
/// over the chain (GameObject.cpp) and so is the same to the last bit: only operations
/// that cannot change any value are left out (multiplying or dividing by exactly 1,
/// subtracting +0, a turn of 0).
struct TransformFrame {
  /// Links kept; a deeper chain has no frame and is walked.
  static constexpr int kMaxDepth = 8;

  struct Link {
    Vec2 position;
    Vec2 scale;
    bool scaled;  // a scale other than exactly 1 on either axis
    bool turned;  // a turn other than 0
    float cos, sin;
  };
  int depth = 0;
  /// The object first, the root last, each turning by its own angle: TransformPoint.
  Link up[kMaxDepth];
  /// The root first, the object last, each turning back: InverseTransformPoint.
  Link down[kMaxDepth];
  /// The local turns about z, the object first: what a child adds to its own.
  float turns[kMaxDepth];
  /// The links ToWorld and ToLocal apply, in order: those above less the ones that
  /// change nothing (see Compact).
  int upCount = 0, downCount = 0;
  Link upOps[kMaxDepth];
  Link downOps[kMaxDepth];
  /// The object's world z (GameObject::WorldZ).
  float worldZ = 0;

  static Link MakeLink(Vec2 position, Vec2 scale, float degrees) {
    Link l{position, scale, scale.x != 1 || scale.y != 1, degrees != 0, 1, 0};
    if (l.turned) {
      float r = degrees * kDegToRad;
      l.cos = std::cos(r);
      l.sin = std::sin(r);
    }
    return l;
  }

  static bool IsPlusZero(float v) { return v == 0 && !std::signbit(v); }
  static bool HasMinusZero(Vec2 v) { return (v.x == 0 && std::signbit(v.x)) || (v.y == 0 && std::signbit(v.y)); }

  /// Fills upOps and downOps from up and down. Going down, a link that neither moves
  /// (a +0 offset: x - (+0) is x, -0 included), turns nor scales changes nothing. Going
  /// up every link ends by adding its offset, and a sum is -0 only when both terms
  /// are: after a link whose offset holds no -0, adding +0 changes nothing either.
  void Compact() {
    upCount = downCount = 0;
    for (int i = 0; i < depth; ++i) {
      const Link& l = up[i];
      bool still = IsPlusZero(l.position.x) && IsPlusZero(l.position.y) && !l.turned && !l.scaled;
      if (still && upCount > 0 && !HasMinusZero(upOps[upCount - 1].position)) continue;
      upOps[upCount++] = l;
    }
    for (int i = 0; i < depth; ++i) {
      const Link& l = down[i];
      if (IsPlusZero(l.position.x) && IsPlusZero(l.position.y) && !l.turned && !l.scaled) continue;
      downOps[downCount++] = l;
    }
  }

  /// A point of the object's local space in world space.
  Vec2 ToWorld(Vec2 p) const {
    for (int i = 0; i < upCount; ++i) {
      const Link& l = upOps[i];
      if (l.scaled) p = {p.x * l.scale.x, p.y * l.scale.y};
      if (l.turned) p = {p.x * l.cos - p.y * l.sin, p.x * l.sin + p.y * l.cos};
      p = p + l.position;
    }
    return p;
  }

  /// A world point in the object's local space.
  Vec2 ToLocal(Vec2 p) const {
    for (int i = 0; i < downCount; ++i) {
      const Link& l = downOps[i];
      // x - (+0) is x, -0 included; x - (-0) is not always.
      if (!IsPlusZero(l.position.x)) p.x = p.x - l.position.x;
      if (!IsPlusZero(l.position.y)) p.y = p.y - l.position.y;
      if (l.turned) p = {p.x * l.cos - p.y * l.sin, p.x * l.sin + p.y * l.cos};
      if (!l.scaled) continue;
      p.x = l.scale.x != 0 ? p.x / l.scale.x : 0;
      p.y = l.scale.y != 0 ? p.y / l.scale.y : 0;
    }
    return p;
  }

  /// `rotation` (a child's own turn) plus the turns of the chain, in the chain's order.
  float AddTurns(float rotation) const {
    for (int i = 0; i < depth; ++i) rotation += turns[i];
    return rotation;
  }

  /// `scale` (a child's own) times the scales of the chain, in the chain's order.
  Vec2 MultiplyScales(Vec2 scale) const {
    for (int i = 0; i < upCount; ++i) {
      const Link& l = upOps[i];
      if (!l.scaled) continue;
      scale.x *= l.scale.x;
      scale.y *= l.scale.y;
    }
    return scale;
  }
};

}  // namespace sf
