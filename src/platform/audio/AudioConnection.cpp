/*
 * Swaps the scene's audio device in a fixed order: old voices stop while their device is still
 * provided, the new device takes its place, then bus gains are set and wanted loops restart.
 */
#include "platform/audio/AudioConnection.h"

#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneContext.h"

namespace sf {

void ConnectAudioDevice(SceneContext& context, AudioDevice* device) {
  AudioDevice* before = context.Find<AudioDevice>();
  std::vector<AudioMixer*> mixers;
  std::vector<AudioSource*> sources;
  for (GameObject* o : context.GetScene().AllLive())
    for (const auto& c : o->Components()) {
      if (c->IsRemoved()) continue;
      if (auto* m = dynamic_cast<AudioMixer*>(c.get())) mixers.push_back(m);
      if (auto* s = dynamic_cast<AudioSource*>(c.get())) sources.push_back(s);
    }
  // Connecting the same device again leaves its voices alone; Resume then skips the loops still
  // playing there.
  if (before && before != device)
    for (AudioSource* s : sources) s->LeaveDevice(*before);
  context.Provide<AudioDevice>(device);
  if (!device) return;
  // The buses first, so a muted bus never lets a restarted loop be heard.
  for (AudioMixer* m : mixers) m->ApplyAll();
  for (AudioSource* s : sources) s->Resume();
}

}  // namespace sf
