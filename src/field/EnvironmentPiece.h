#pragma once
#include "engine/Component.h"
#include "game/FieldType.h"

// Tags a scenery piece with the grid type it is made for.
class EnvironmentPiece : public engine::Component {
public:
    // Authored in the scene or template.
    ::FieldType FieldType = ::FieldType::Field_3x3;
};
