/*
 * Plays a unit's attack, hit and death sounds in answer to that unit's own notifications.
 * AuthorFor chooses the three names, OnEnable subscribes handlers that play them, and OnDisable
 * takes those handlers off again.
 */
#include "scenes/sound/UnitSounds.h"

#include "engine/Ref.h"
#include "scenes/sound/GameSounds.h"
#include "units/PlayerUnit.h"
#include "units/Unit.h"

void UnitSounds::AuthorFor(Unit& unit) {
    _unit = &unit;
    const ::UnitType kind = unit.Type();
    // The squad's side is told by class, not kind: a PlayerUnit Archer gets "strike_archer", any
    // other Archer "shot_archer".
    if (dynamic_cast<PlayerUnit*>(&unit)) {
        _attack = GameSounds::Strike(kind);
        _hit = GameSounds::HIT_OWN;
        _death = GameSounds::DEATH_OWN;
        return;
    }
    _attack = GameSounds::Shot(kind);
    _hit = GameSounds::HIT;
    _death = kind == ::UnitType::Chest  ? GameSounds::CHEST
             : kind == ::UnitType::Wall ? GameSounds::WALL_FALL
                                        : GameSounds::DEATH;
}

void UnitSounds::OnEnable() {
    if (!_unit) return;
    // Kept apart from _unit, which AuthorFor can change, so OnDisable unsubscribes from the unit
    // that really holds the handlers.
    _subscribed = _unit;
    engine::Ref<Unit> unit(_unit);
    _unit->Attacking.Add(
        [this] {
            if (!_attack.empty()) GameSounds::Play(_attack);
        },
        this);
    _unit->TakingDamage.Add(
        [this, unit] {
            // A blow on a unit already down is no hit.
            if (unit && !unit->IsDead() && !_hit.empty()) GameSounds::Play(_hit);
        },
        this);
    _unit->Dying.Add(
        [this, unit] {
            if (unit && unit->IsDead() && !_death.empty()) GameSounds::Play(_death);
        },
        this);
}

void UnitSounds::OnDisable() {
    if (!_subscribed) return;
    // The handlers are found by the this pointer given to Add.
    _subscribed->Attacking.Remove(static_cast<const void*>(this));
    _subscribed->TakingDamage.Remove(static_cast<const void*>(this));
    _subscribed->Dying.Remove(static_cast<const void*>(this));
    _subscribed = nullptr;
}
