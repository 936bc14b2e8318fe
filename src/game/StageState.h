#pragma once

// State of a stage marker on the battle's head-up display.
enum class StageState : int {
    Default = 0,
    Active = 1,
    Completed = 2,
};
