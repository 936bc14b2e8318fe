#include "field/FieldCellAnimator.h"

#include "ui/effects/PulsationAnimation.h"

// A cell template may leave out a pulse it never shows; the calls then do nothing.

void FieldCellAnimator::PlaySelectAnimation() {
    if (_select) _select->PlayOnce();
}

void FieldCellAnimator::PlayDamageAnimation() {
    if (_damage) _damage->Play();
}

void FieldCellAnimator::StopDamageAnimation() {
    if (_damage) _damage->Stop();
}

void FieldCellAnimator::PlayTutorialAnimation() {
    if (_tutorial) _tutorial->Play();
}

void FieldCellAnimator::StopTutorialAnimation() {
    if (_tutorial) _tutorial->Stop();
}

std::shared_ptr<engine::Tween> FieldCellAnimator::PlayHintAnimation() {
    return _tutorial ? _tutorial->Pulse() : nullptr;
}
