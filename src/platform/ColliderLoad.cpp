/*
 * Reads rigid body and collider settings from scene fields, and registers the platform's component
 * types. Each collider's Load takes the shared fields through LoadCommon, then its own shape, and
 * reports an impossible shape through the reader's Fail under the field's name. These checks run
 * on values already stored in the members. The drawing, UI and audio headers are needed for the
 * registration, which names their types.
 */
#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/FieldReader.h"
#include "platform/Image.h"
#include "platform/LineRenderer.h"
#include "platform/Panel.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics.h"
#include "platform/ProgressBar.h"
#include "platform/RenderPicture.h"
#include "platform/Renderers.h"
#include "platform/ScrollView.h"
#include "platform/UiRect.h"

namespace sf {

void RigidBody::Load(FieldReader& f) {
  type = f.Enum("bodyType", BodyType::Dynamic,
                {{"static", BodyType::Static}, {"kinematic", BodyType::Kinematic}, {"dynamic", BodyType::Dynamic}});
  gravityScale = f.Float("gravityScale", gravityScale);
  linearDamping = f.Float("linearDamping", linearDamping);
  angularDamping = f.Float("angularDamping", angularDamping);
  fixedRotation = f.Bool("fixedRotation", fixedRotation);
  bullet = f.Bool("bullet", bullet);
}

// Each collider's Load must call this itself; without the call its trigger flag, material values
// and offset would keep what they held before.
void Collider::LoadCommon(FieldReader& f) {
  isTrigger = f.Bool("isTrigger", isTrigger);
  density = f.Float("density", density);
  friction = f.Float("friction", friction);
  restitution = f.Float("restitution", restitution);
  offset_ = f.GetVec2("offset", offset_);
}

void CircleCollider::Load(FieldReader& f) {
  LoadCommon(f);
  radius_ = f.Float("radius", radius_);
  if (radius_ <= 0) f.Fail("radius", "must be above 0");
}

void BoxCollider::Load(FieldReader& f) {
  LoadCommon(f);
  size_ = f.GetVec2("size", size_);
  // One bad side is enough: 2 by 0 is refused.
  if (size_.x <= 0 || size_.y <= 0) f.Fail("size", "both sides must be above 0");
}

void PolygonCollider::Load(FieldReader& f) {
  LoadCommon(f);
  points_ = f.Points("points");
  // Both limits are included: 3 and 8 points pass, 2 and 9 fail.
  if (points_.size() < 3 || points_.size() > 8) f.Fail("points", "a polygon collider takes 3 to 8 points");
}

void CapsuleCollider::Load(FieldReader& f) {
  LoadCommon(f);
  size_ = f.GetVec2("size", size_);
  if (size_.x <= 0 || size_.y <= 0) f.Fail("size", "both sides must be above 0");
  vertical = f.Bool("vertical", vertical);
}

// A new platform component needs its own line here and its header above, or this call does not
// register it.
void RegisterPlatformComponents(ComponentRegistry& r) {
  r.Register<RigidBody>();
  r.Register<CircleCollider>();
  r.Register<BoxCollider>();
  r.Register<PolygonCollider>();
  r.Register<CapsuleCollider>();
  r.Register<SpriteRenderer>();
  r.Register<TextLabel>();
  r.Register<Camera>();
  r.Register<LineRenderer>();
  r.Register<ParticleSystem>();
  r.Register<UiRect>();
  r.Register<Button>();
  r.Register<Image>();
  r.Register<ProgressBar>();
  r.Register<RenderPicture>();
  r.Register<Panel>();
  r.Register<ScrollView>();
  r.Register<AudioSource>();
  r.Register<AudioMixer>();
}

}  // namespace sf
