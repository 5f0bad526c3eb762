#pragma once
#include <cmath>

#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"

namespace sf {

/// An object's world-to-local mapping taken apart once: each link of its chain from the
/// root down, undone in the same order and with the same arithmetic as
/// GameObject::InverseTransformPoint, so the result is the same to the last bit. The
/// write-back of a step works out one per parent of dynamic bodies.
struct ParentFrame {
  struct Link {
    Vec2 position;
    bool turned;
    bool unitScale;  // dividing by 1 changes nothing: skipped
    float cos, sin;
    Vec2 scale;
  };
  const GameObject* parent;
  int count = 0;
  Link links[32];
  float rotation;  // the parent's world rotation in degrees

  explicit ParentFrame(const GameObject& p) : parent(&p), rotation(p.WorldRotation()) {
    const GameObject* chain[32];
    for (const GameObject* o = &p; o && count < 32; o = o->Parent()) chain[count++] = o;
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      const GameObject* o = chain[count - 1 - i];
      float r = -o->LocalEuler().z * kDegToRad;
      Link l{o->LocalPosition().XY(), o->LocalEuler().z != 0, o->LocalScale().x == 1 && o->LocalScale().y == 1,
             std::cos(r), std::sin(r), {o->LocalScale().x, o->LocalScale().y}};
      // A link that neither moves, turns nor scales leaves every point as it is, to
      // the bit (x - (+0) is x, -0 included; not so for a -0 offset): leave it out.
      bool stays = l.position.x == 0 && l.position.y == 0 && !std::signbit(l.position.x) && !std::signbit(l.position.y);
      if (stays && !l.turned && l.unitScale) continue;
      links[kept++] = l;
    }
    count = kept;
  }
  Vec2 ToLocal(Vec2 world) const {
    Vec2 p = world;
    for (int i = 0; i < count; ++i) {
      const Link& l = links[i];
      Vec2 v = p - l.position;
      p = l.turned ? Vec2{v.x * l.cos - v.y * l.sin, v.x * l.sin + v.y * l.cos} : v;
      if (l.unitScale) continue;
      p.x = l.scale.x != 0 ? p.x / l.scale.x : 0;
      p.y = l.scale.y != 0 ? p.y / l.scale.y : 0;
    }
    return p;
  }
};

}  // namespace sf
