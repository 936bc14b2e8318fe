/*
 * Credits the bonus before awaiting the base death; without a money controller it only warns, and
 * the chest still dies.
 */
#include "units/ChestUnit.h"

#include "engine/Log.h"
#include "squad/MoneyController.h"

engine::Task<> ChestUnit::Death() {
    if (MoneyController* money = MoneyController::Instance())
        money->AddTempMoney(_bonusMoney);
    else
        engine::Log::Warning(
            "a chest was destroyed with no money controller in the scene; its bonus is lost");
    co_await Unit::Death();
}
