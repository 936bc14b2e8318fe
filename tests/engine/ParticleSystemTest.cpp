/*
 * Steps particle systems at 60 frames a second and checks emission, ageing, stopping and removal.
 * A system is configured inside a build scope, starts playing when the scope closes, and emits its
 * first particles in the first frame after that. Playing and being alive are separate states:
 * emission ends with the duration, while particles already emitted live out their own time.
 */
#include <gtest/gtest.h>

#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/World.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Runs the setup before the scope closes, so the system wakes with its final settings. The setup
// is a plain function pointer, which lambdas without captures convert to. The object stands away
// from the origin, so that positions show whether its transform is applied.
ParticleSystem* MakeSystem(World& world, void (*setup)(ParticleSystem&)) {
    World::BuildScope scope(world);
    GameObject* g = world.CreateObject("effect");
    g->transform().SetPosition({3, 0, 0});
    auto* ps = g->AddComponent<ParticleSystem>();
    setup(*ps);
    return ps;
}

void Frames(World& world, int n) {
    for (int i = 0; i < n; ++i) world.Frame(FRAME);
}

}  // namespace

TEST(ParticleSystemTest, BurstEmitsAgesAndDies) {
    World world;
    ParticleSystem* ps = MakeSystem(world, [](ParticleSystem& p) {
        p.burstCount = 12;
        p.startLifetime = 0.5f;
        p.startSpeed = 2.0f;
        p.shapeRadius = 0.0f;
        p.gravity = 9.8f;
        p.sizeOverLifetimeEnd = 0.0f;
    });
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_TRUE(ps->Particles().empty()) << "the burst waits for the first step";
    Frames(world, 1);
    ASSERT_EQ(ps->Particles().size(), 12u);
    for (const auto& p : ps->Particles()) {
        // With a shape radius of zero, the particles start exactly at the object, and neither
        // motion nor gravity has acted on them in the frame that emits them.
        EXPECT_NEAR(glm::distance(p.position, glm::vec3(3, 0, 0)), 0.0f, 1e-6f);
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
    }
    Frames(world, 15);  // a quarter second later
    for (const auto& p : ps->Particles()) {
        EXPECT_NEAR(p.age, 0.25f, 1e-4f);
        // Age 0.25 of a 0.5 s lifetime is half way, so the size has shrunk to half of its starting
        // value.
        EXPECT_NEAR(p.size, 0.1f, 1e-4f) << "half way to nothing";
        // Even a particle launched straight up at 2 has slowed by 9.8 * 0.25 = 2.45 by now. The
        // factor 0.24 leaves a small margin.
        EXPECT_LT(p.velocity.y, 2.0f - 9.8f * 0.24f);
        EXPECT_GT(glm::distance(p.position, glm::vec3(3, 0, 0)), 0.1f);
    }
    Frames(world, 15);
    EXPECT_TRUE(ps->Particles().empty());
    // This makes 66 frames, or 1.1 s, in total.
    Frames(world, 35);
    EXPECT_FALSE(ps->IsPlaying()) << "the one-second duration ended";
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->gameObject().IsAlive()) << "stays without destroyWhenDone";
}

TEST(ParticleSystemTest, EmissionRateOverTheDurationAndStop) {
    World world;
    ParticleSystem* ps = MakeSystem(world, [](ParticleSystem& p) {
        p.burstCount = 0;
        p.emissionRate = 30;
        p.duration = 1;
        p.startLifetime = 5;
    });
    Frames(world, 30);
    // 30 a second for half a second gives 15. The lifetime of 5 s keeps any from dying during the
    // test, so the count is the number emitted.
    EXPECT_NEAR(static_cast<int>(ps->Particles().size()), 15, 1);
    Frames(world, 40);
    EXPECT_NEAR(static_cast<int>(ps->Particles().size()), 30, 1) << "nothing after the duration";
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());

    ps->loop = true;
    ps->Play();
    Frames(world, 10);
    ps->Stop();
    size_t count = ps->Particles().size();
    Frames(world, 10);
    EXPECT_EQ(ps->Particles().size(), count) << "stopped: live particles stay, none are added";
}

TEST(ParticleSystemTest, DestroyWhenDoneRemovesTheObjectAfterTheLastParticle) {
    World world;
    ParticleSystem* ps = MakeSystem(world, [](ParticleSystem& p) {
        p.duration = 0.2f;
        p.startLifetime = 0.5f;
        p.destroyWhenDone = true;
    });
    Ref<GameObject> object(&ps->gameObject());
    // 20 frames are 0.33 s: the duration of 0.2 s is over, but the particles live for 0.5 s. After
    // 40 frames, or 0.67 s, they are gone and the object goes with them.
    Frames(world, 20);
    EXPECT_TRUE(object) << "particles still live";
    Frames(world, 20);
    EXPECT_FALSE(object);
}

TEST(ParticleSystemTest, LifetimeMultiplierSetRightAfterCreationApplies) {
    World world;
    ParticleSystem* ps = MakeSystem(world, [](ParticleSystem& p) { p.burstCount = 3; });
    // The scope has closed and the system is already playing. The value still counts because the
    // burst is emitted in the first frame and reads the multiplier then.
    ps->startLifetimeMultiplier = 4.0f;  // as a projectile sets it by its flight distance
    Frames(world, 1);
    ASSERT_EQ(ps->Particles().size(), 3u);
    EXPECT_FLOAT_EQ(ps->Particles()[0].lifetime, 4.0f);
}

TEST(ParticleSystemTest, ConeEmitsAlongTheForwardAxis) {
    World world;
    ParticleSystem* ps = MakeSystem(world, [](ParticleSystem& p) {
        p.shape = ParticleSystem::Shape::Cone;
        p.coneAngle = 10;
        p.burstCount = 50;
    });
    ps->transform().SetEulerAngles({0, 90, 0});  // forward is +x
    Frames(world, 1);
    for (const auto& p : ps->Particles())
        EXPECT_GT(glm::normalize(p.velocity).x, std::cos(glm::radians(10.5f)));
}

TEST(ParticleSystemTest, EffectsDoNotShiftTheGamesRandomDraws) {
    Random::Seed(7);
    // The first draw after the seed is the reference. After reseeding, the same draw must come out
    // even though particles were emitted in between, so effects cannot be using this shared
    // generator.
    float expected = Random::Value();
    Random::Seed(7);
    World world;
    MakeSystem(world, [](ParticleSystem& p) { p.emissionRate = 100; });
    Frames(world, 10);
    EXPECT_EQ(Random::Value(), expected);
}
