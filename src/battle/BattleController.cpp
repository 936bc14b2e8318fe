#include "battle/BattleController.h"

void BattleController::Init(const LevelSettings&) {}
