#include "units/UnitAnimator.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "units/Unit.h"

void UnitAnimator::Awake() {
    _linkedUnit = gameObject().GetComponent<Unit>();
    if (!_animator || !_linkedUnit) return;

    // Units of one formation should not idle in step.
    _animator->SetFloat("IdleOffset", engine::Random::Range(0.0f, 1.0f));

    // The unit and this component live and die on the same object, so the
    // handlers never outlive what they touch.
    engine::Animator* animator = _animator;
    _linkedUnit->Attacking.Add([animator] { animator->Play(KEY_ATTACK); }, this);
    _linkedUnit->Dying.Add([animator] { animator->Play(KEY_DEATH); }, this);
    _linkedUnit->TakingDamage.Add([animator] { animator->Play(KEY_TAKE_DAMAGE); }, this);
    _linkedUnit->Running.Add([animator](bool isRunning) { animator->SetBool("IsRunning", isRunning); }, this);
}
