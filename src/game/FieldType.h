#pragma once

// Field sizes that the battle scenery has environment pieces for.
enum class FieldType : int {
    Field_3x3 = 0,
    Field_4x4 = 1,
};
