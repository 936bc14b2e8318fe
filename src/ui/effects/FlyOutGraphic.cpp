/*
 * Sends an element off in an arc, or fades it in place when motion is reduced, and then destroys
 * its object. It plays once per object.
 */
#include "ui/effects/FlyOutGraphic.h"

#include "engine/CanvasTweens.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "ui/effects/CalmMotion.h"

engine::RectTransform* FlyOutGraphic::Transform() const {
    return gameObject().GetComponent<engine::RectTransform>();
}

void FlyOutGraphic::PlayAnimation() {
    glm::vec3 p = transform().LocalPosition();
    // The landing x is random around the start: from 20 with the default 100, between -80 and 120.
    // It is drawn in both modes, so calming uses up the same random number.
    float x = engine::Random::Range(p.x - _xPosition, p.x + _xPosition);

    for (engine::Graphic* graphic : _hidingGraphics) {
        if (!graphic) continue;
        // Half a second of waiting and half a second of fading end together with the one-second
        // flight.
        engine::CanvasTweens::Fade(*graphic, 0.0f, 0.5f)->SetDelay(0.5f);
    }

    engine::Ref<engine::GameObject> self(&gameObject());
    auto sequence = engine::Tweens::MakeSequence();
    sequence->SetLink(gameObject());
    if (CalmMotion::On()) {
        // Calmed, it stays where it appeared and fades out over the same second.
        if (auto* own = gameObject().GetComponent<engine::Graphic>())
            sequence->Append(engine::CanvasTweens::Fade(*own, 0.0f, 1.0f)->SetEase(engine::Ease::Linear));
        else
            sequence->AppendInterval(1.0f);
    } else {
        sequence->Append(
            engine::Tweens::LocalJump(transform(), glm::vec3(x, p.y - _yPosition, 0.0f), _force, 1, 1.0f)
                ->SetEase(engine::Ease::Linear));
    }
    sequence->AppendCallback([self] {
        if (auto* go = self.Get()) go->world().Destroy(go);
    });
}
