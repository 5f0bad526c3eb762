#pragma once
#include "platform/audio/AudioDevice.h"

namespace sf {

class SceneContext;

/// Connects `device` to the scene's audio sources and mixers (null: disconnects), at
/// any moment: before the scene starts, after it, or later again (a browser opens its
/// sound only on the first tap). What the game asked for while no device listened is
/// not lost: every mixer sets both buses on the new device, and every looping source
/// that was asked to play and not stopped since starts on it. One-shots of the past
/// stay unheard. The voices of the device connected before are stopped first, so it
/// must still live; disconnect a device before it goes.
///
/// Hand the scene its audio device this way: providing it as a bare service would
/// leave the music and the saved mutes of a started scene behind.
void ConnectAudioDevice(SceneContext& context, AudioDevice* device);

}  // namespace sf
