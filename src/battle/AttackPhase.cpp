/*
 * Guards an attack with a busy flag that comes down after success and after an exception alike.
 */
#include "battle/AttackPhase.h"

#include <utility>

engine::Task<> AttackPhase::StartAttack(std::vector<FieldCell*> cells) {
    if (_isActive) co_return;
    _isActive = true;
    OnAttackStart();
    try {
        co_await Attack(std::move(cells));
    } catch (...) {
        _isActive = false;
        throw;
    }
    _isActive = false;
}
