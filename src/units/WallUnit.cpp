#include "units/WallUnit.h"
