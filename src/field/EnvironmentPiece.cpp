#include "field/EnvironmentPiece.h"
