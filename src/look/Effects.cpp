/*
 * Builds the models of shots and hit effects and registers them under string keys. A builder hangs
 * a model node under the given parent, adds meshes through Cached and in many cases a particle
 * system, and returns a node to its caller. The lightning of both sides comes from the same
 * builders with other colours and another key. Smoke and the death puff are told to remove
 * themselves when done; for the rest nothing here sets an end, so removal is up to whoever spawned
 * them.
 */
#include "engine/GameObject.h"
#include "engine/LineDrawer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "look/LookKit.h"
#include "look/ModelLibrary.h"
#include "look/ModelMotion.h"

// Projectiles, flashes, smoke and the death puff: short-lived pieces the units spawn and destroy.
namespace look {

// Common to the smoke model below and the cannon's barrel. Playback is left off, so the system
// waits until something starts it; Smoke switches it on.
engine::ParticleSystem* SmokeSystem(GameObject& go) {
    auto* ps = go.AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->burstCount = 14;
    ps->duration = 0.1f;
    ps->startLifetime = 0.8f;
    ps->startSpeed = 1.2f;
    ps->startSpeedRandomness = 0.6f;
    ps->startSize = 0.28f;
    ps->sizeOverLifetimeEnd = 2.2f;
    ps->startColor = vec4(0.92f, 0.92f, 0.9f, 0.85f);
    ps->fadeToEndColor = true;
    ps->endColor = vec4(0.6f, 0.6f, 0.6f, 0.0f);
    ps->shape = engine::ParticleSystem::Shape::Cone;
    ps->coneAngle = 25.0f;
    // A negative value makes the smoke rise, where the death puff's positive gravity makes it
    // fall.
    ps->gravity = -0.6f;
    return ps;
}

namespace {

GameObject* Arrow(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    Draw(*model, Cached("Arrow", [] {
        Kit k;
        k.Add(Box({0.03f, 0.03f, 0.55f}, WOOD), {0.0f, 0.0f, 0.0f});
        // A cone points along y when made; 90 degrees about x lays its tip along z, the direction
        // of the shaft.
        k.Add(Cone(0.045f, 0.12f, STEEL, 4), {0.0f, 0.0f, 0.32f}, {90.0f, 0.0f, 0.0f});
        // Two thin plates cross at right angles on the shaft, one spreading along x and the other
        // along y, to form the feathers.
        k.Add(Box({0.12f, 0.01f, 0.12f}, WHITE), {0.0f, 0.0f, -0.24f});
        k.Add(Box({0.01f, 0.12f, 0.12f}, CLOTH_RED), {0.0f, 0.0f, -0.24f});
        return k.Build("Arrow");
    }));
    return model;
}

GameObject* Bolt(GameObject& parent) {
    // The particle stream comes first: the ballista sets the first child's lifetime.
    GameObject* trail = Node(parent, ModelLibrary::TRAIL);
    auto* ps = trail->AddComponent<engine::ParticleSystem>();
    ps->duration = 0.35f;
    ps->burstCount = 1;
    ps->emissionRate = 30.0f;
    // Speed × lifetime = 1, so a lifetime multiplier of d carries the stream d units.
    ps->startSpeed = 10.0f;
    // 10 × 0.1 = 1, so a multiplier of 6 gives 0.6 seconds and 6 units. If one value is halved the
    // other must double, or the stream no longer ends at the wanted distance.
    ps->startLifetime = 0.1f;
    ps->startSize = 0.16f;
    ps->sizeOverLifetimeEnd = 0.6f;
    ps->startColor = vec4(1.0f, 0.85f, 0.45f, 1.0f);
    ps->fadeToEndColor = true;
    ps->endColor = vec4(1.0f, 0.45f, 0.2f, 0.6f);
    ps->shape = engine::ParticleSystem::Shape::Cone;
    ps->coneAngle = 1.5f;
    ps->shapeRadius = 0.02f;
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    Draw(*model, Cached("Bolt", [] {
        Kit k;
        k.Add(Box({0.05f, 0.05f, 0.5f}, WOOD_DARK), {0.0f, 0.0f, 0.0f});
        k.Add(Cone(0.07f, 0.16f, STEEL, 4), {0.0f, 0.0f, 0.32f}, {90.0f, 0.0f, 0.0f});
        k.Add(Box({0.16f, 0.01f, 0.12f}, CLOTH_RED), {0.0f, 0.0f, -0.2f});
        return k.Build("Bolt");
    }));
    // Here the caller gets the trail, while the other builders return the model node.
    return trail;
}

GameObject* CannonBall(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    Draw(*model, Cached("Ball", [] { return Ball(0.13f, IRON, 10, 6); }));
    // The offset is about 0.12 long, so the glint, 0.03 in radius, reaches 0.15 from the centre
    // and shows through the ball's surface at 0.13.
    Piece(*model, "Glint", Cached("Ball.glint", [] { return Ball(0.03f, WHITE, 5, 3); }),
          {-0.05f, 0.08f, -0.08f}, vec3(0.0f), Glow("Ball.glint", vec4(1.0f)));
    return model;
}

GameObject* LightningBall(GameObject& parent, vec4 core, vec4 halo, const std::string& key) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* body = Node(*model, "Body");
    // The mesh names are the same for both sides because the shapes are; the glow names start with
    // key because the colours differ. A new colour needs a new key.
    Piece(*body, "Core", Cached("LightningBall.core", [] { return Ball(0.13f, WHITE, 8, 5); }), vec3(0.0f),
          vec3(0.0f), Glow(key + ".core", core));
    Piece(*body, "Halo", Cached("LightningBall.halo", [] { return Ball(0.24f, WHITE, 8, 5); }), vec3(0.0f),
          vec3(0.0f), Glow(key + ".halo", halo, true));
    auto* ps = model->AddComponent<engine::ParticleSystem>();
    ps->loop = true;
    ps->duration = 1.0f;
    ps->burstCount = 4;
    ps->emissionRate = 40.0f;
    ps->startLifetime = 0.35f;
    ps->startSpeed = 0.5f;
    ps->startSize = 0.12f;
    ps->sizeOverLifetimeEnd = 0.2f;
    ps->startColor = core;
    ps->fadeToEndColor = true;
    // Sparks leave in the core's colour and fade out in the halo's: from (0.75, 1, 1, 1) to (0.3,
    // 0.75, 1, 0) for the blue ball.
    ps->endColor = vec4(glm::vec3(halo), 0.0f);
    ps->shapeRadius = 0.15f;
    auto* motion = model->AddComponent<ModelMotion>();
    motion->style = ModelMotion::Style::Spin;
    // Only the body is handed to the motion; the sparks belong to the model node above it.
    motion->body = &body->transform();
    return model;
}

GameObject* LightningStrike(GameObject& parent, vec4 color, const std::string& key) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    GameObject* body = Node(*model, "Body");
    Piece(*body, "Bolt",
          Cached("LightningStrike",
                 [] {
                     Kit k;
                     // A zigzag from the sky to the ground.
                     const vec3 points[] = {{0.0f, 2.6f, 0.0f},
                                            {0.18f, 1.9f, 0.05f},
                                            {-0.12f, 1.3f, -0.04f},
                                            {0.14f, 0.7f, 0.03f},
                                            {0.0f, 0.0f, 0.0f}};
                     for (int i = 0; i < 4; ++i) {
                         vec3 a = points[i], b = points[i + 1];
                         vec3 mid = (a + b) * 0.5f;
                         float len = glm::length(b - a);
                         // The box is long in y, so it is turned about z until it runs from a to
                         // b. The first piece goes 0.18 sideways and 0.7 down, which gives
                         // atan2(0.18, 0.7), about 14 degrees. The small steps in z are left out
                         // of the angle.
                         float tilt = glm::degrees(std::atan2(b.x - a.x, a.y - b.y));
                         // The extra 0.04 of length makes neighbouring pieces overlap, so that no
                         // gaps open at the bends.
                         k.Add(Box({0.07f, len + 0.04f, 0.07f}, WHITE), mid, {0.0f, 0.0f, tilt});
                     }
                     return k.Build("LightningStrike");
                 }),
          vec3(0.0f), vec3(0.0f), Glow(key, color));
    // The ring marks the point of impact; it is centred just above y = 0, where the bolt ends.
    Piece(*body, "Splash",
          Cached("LightningStrike.splash", [] { return MeshFactory::Ring(0.38f, 0.05f, 16, 4); }),
          {0.0f, 0.03f, 0.0f}, vec3(0.0f), Glow(key + ".splash", vec4(glm::vec3(color), 0.7f), true));
    auto* ps = model->AddComponent<engine::ParticleSystem>();
    ps->burstCount = 18;
    ps->duration = 0.1f;
    ps->startLifetime = 0.4f;
    ps->startSpeed = 2.2f;
    ps->startSpeedRandomness = 0.5f;
    ps->startSize = 0.1f;
    ps->startColor = color;
    ps->fadeToEndColor = true;
    ps->endColor = vec4(1.0f, 1.0f, 1.0f, 0.0f);
    ps->gravity = 3.0f;
    ps->shapeRadius = 0.2f;
    auto* motion = model->AddComponent<ModelMotion>();
    motion->style = ModelMotion::Style::Spin;
    return model;
}

GameObject* Beam(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    auto* line = model->AddComponent<engine::LineDrawer>();
    // The count comes first, because points 0 and 1 must exist before they are set.
    line->SetPositionCount(2);
    line->SetPosition(0, vec3(0.0f));
    line->SetPosition(1, vec3(0.0f, 0.0f, 1.0f));
    line->startWidth = 0.09f;
    line->endWidth = 0.05f;
    line->startColor = vec4(1.0f, 0.55f, 0.3f, 1.0f);
    line->endColor = vec4(1.0f, 0.2f, 0.15f, 0.9f);
    return model;
}

GameObject* ShotFlash(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    Piece(*model, "Flash", Cached("ShotFlash", [] { return Ball(0.12f, WHITE, 8, 4); }), vec3(0.0f),
          vec3(0.0f), Glow("ShotFlash", vec4(1.0f, 0.8f, 0.4f, 0.8f), true));
    auto* ps = model->AddComponent<engine::ParticleSystem>();
    ps->burstCount = 10;
    ps->duration = 0.05f;
    ps->startLifetime = 0.25f;
    ps->startSpeed = 1.6f;
    ps->startSize = 0.08f;
    ps->startColor = vec4(1.0f, 0.9f, 0.5f, 1.0f);
    ps->fadeToEndColor = true;
    ps->endColor = vec4(1.0f, 0.4f, 0.1f, 0.0f);
    return model;
}

GameObject* DeathPuff(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    // Qualified, because the plain name would mean this builder. Built by its key the puff has the
    // enemy colour; callers of the library function choose their own.
    ModelLibrary::DeathPuff(*model, TEAM_ENEMY);
    return model;
}

GameObject* Smoke(GameObject& parent) {
    GameObject* model = Node(parent, ModelLibrary::MODEL);
    auto* ps = SmokeSystem(*model);
    ps->playOnAwake = true;
    // Set here and not in SmokeSystem, because the cannon's smoke node stays on its barrel.
    ps->destroyWhenDone = true;
    return model;
}

}  // namespace

void AddEffects(ModelBuilders& builders) {
    builders.insert({"arrow", Arrow});
    builders.insert({"bolt", Bolt});
    builders.insert({"ball", CannonBall});
    // The lambdas fix the colours and the key, so that these builders take the same form as the
    // others: a parent in, a node out.
    builders.insert({"lightning_ball", [](GameObject& p) {
                         return LightningBall(p, vec4(0.75f, 1.0f, 1.0f, 1.0f),
                                              vec4(0.3f, 0.75f, 1.0f, 0.45f), "LightningBall");
                     }});
    builders.insert({"enemy_lightning_ball", [](GameObject& p) {
                         return LightningBall(p, vec4(1.0f, 0.75f, 0.95f, 1.0f),
                                              vec4(0.95f, 0.25f, 0.7f, 0.45f), "EnemyLightningBall");
                     }});
    builders.insert({"lightning_strike", [](GameObject& p) {
                         return LightningStrike(p, vec4(0.6f, 0.95f, 1.0f, 1.0f), "LightningStrike");
                     }});
    builders.insert({"enemy_lightning_strike", [](GameObject& p) {
                         return LightningStrike(p, vec4(1.0f, 0.5f, 0.9f, 1.0f), "EnemyLightningStrike");
                     }});
    builders.insert({"beam", Beam});
    builders.insert({"shot_flash", ShotFlash});
    builders.insert({"death_puff", DeathPuff});
    builders.insert({"smoke", Smoke});
}

}  // namespace look

// A burst of the unit's colour that falls and fades where it died.
engine::ParticleSystem* ModelLibrary::DeathPuff(engine::GameObject& go, glm::vec4 color) {
    auto* p = go.AddComponent<engine::ParticleSystem>();
    p->burstCount = 16;
    p->startLifetime = 0.6f;
    p->startSpeed = 2.5f;
    p->startSpeedRandomness = 0.6f;
    p->startSize = 0.16f;
    p->gravity = 5.0f;
    p->startColor = color;
    p->fadeToEndColor = true;
    // Keeps the colour and drops only the opacity, so the puff fades without changing hue.
    p->endColor = glm::vec4(color.r, color.g, color.b, 0.0f);
    // The effect ends and removes itself: nobody else will.
    p->destroyWhenDone = true;
    return p;
}
