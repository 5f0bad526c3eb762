#include "progression/UpgradeSystem.h"
