#pragma once
#include "units/Unit.h"

// Everything on an enemy field. Its stats are authored in its template and taken
// up on its first frame; it never moves and dies only of hits.
class EnemyUnit : public Unit {
public:
    // Authored in the scene or template.
    int _health = 0;
    int _damage = 0;

    virtual bool CanAttack() const { return false; }

protected:
    // The first-frame step.
    void Start() override;
};
