#include "presentation/SoundSystem.h"
