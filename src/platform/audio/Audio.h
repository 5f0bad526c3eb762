#pragma once
// The audio interface: sources that play clips, the mixer and its buses, and the
// device behind them.
#include "platform/audio/AudioConnection.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
