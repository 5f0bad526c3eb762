/*
 * Adds the platform's own component types to the registry the caller passes in, one call per type,
 * from physics bodies and colliders to renderers, UI controls and audio. It keeps no state of its
 * own; the whole result lands in that registry.
 */
#include "platform/EngineComponents.h"

#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/ChartView.h"
#include "platform/ui/Image.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Panel.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Physics.h"
#include "platform/ui/ProgressBar.h"
#include "platform/render/RenderPicture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Camera.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiRect.h"

namespace sf {

void RegisterPlatformComponents(ComponentRegistry& r) {
  // The type is given only as a template argument, so a new component needs both its header
  // included above and a line of its own here.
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
  r.Register<ChartView>();
  r.Register<ProgressBar>();
  r.Register<RenderPicture>();
  r.Register<Panel>();
  r.Register<ScrollView>();
  r.Register<AudioSource>();
  r.Register<AudioMixer>();
}

}  // namespace sf
