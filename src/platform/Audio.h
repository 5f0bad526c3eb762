#pragma once
// The audio interface: sources that play clips, the mixer and its buses, and the
// device behind them.
#include "platform/AudioDevice.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
