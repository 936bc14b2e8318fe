/*
 * Covers the visible reaction of a unit to changes of its health: the animated bar with its
 * trailing fill and fly-out numbers, the plain text bar, the material flash and the particles left
 * behind on destruction. BarFixture builds a complete bar in a world of its own, and the tests
 * call Set and then step frames of 1/60 s, because fills and opacity change over time. The
 * remaining tests build just the component they need. The particle tests also depend on the static
 * scene-close event, which is shared between worlds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/SceneController.h"
#include "ui/effects/FlyOutText.h"
#include "units/HealthBar.h"
#include "units/HealthBarPoints.h"
#include "units/MeshRenderersDamageEffect.h"
#include "units/OnDestroyParticlesSpawner.h"
#include "units/SimpleHealthBar.h"

namespace {

// Two distinct colours, so that the colour of the trailing fill tells whether it was set by a loss
// or by a gain.
const glm::vec4 DAMAGE{1, 0.5f, 0, 1};
const glm::vec4 HEAL{0, 1, 0, 1};

// A bar with its two fills, a read-out and a fly-out template, under a parent.
struct BarFixture {
    engine::World world;
    HealthBar* bar = nullptr;
    engine::Image* main = nullptr;
    engine::Image* trail = nullptr;
    engine::Text* points = nullptr;
    engine::RectTransform* pointsRect = nullptr;
    engine::GameObject* parent = nullptr;

    BarFixture() {
        engine::World::BuildScope scope(world);
        // The bar hangs below a unit object because fly-outs are expected under the bar's parent
        // and not under the bar.
        parent = world.CreateObject("Unit");
        engine::GameObject* root = world.CreateObject("Bar", parent);
        bar = root->AddComponent<HealthBar>();
        main = world.CreateObject("Main", root)->AddComponent<engine::Image>();
        trail = world.CreateObject("Trail", root)->AddComponent<engine::Image>();
        engine::GameObject* p = world.CreateObject("Points", root);
        pointsRect = p->AddComponent<engine::RectTransform>();
        points = p->AddComponent<engine::Text>();
        auto* readout = p->AddComponent<HealthBarPoints>();
        readout->_text = points;
        engine::GameObject* spawn = world.CreateObject("Spawn", root);
        // The objects above it keep their default position, so this local offset is also the world
        // position at which a fly-out should appear.
        spawn->transform().SetLocalPosition({0, 2, 0});
        bar->_healtBar = main;
        bar->_additionalBar = trail;
        bar->_additionBarDamageColor = DAMAGE;
        bar->_additionBarHealColor = HEAL;
        bar->_heathBarPoints = readout;
        bar->_flyOutPointSpawnTransform = &spawn->transform();
        bar->_flyOutPointsTemplate =
            engine::Template<FlyOutText>("FlyOut", [](engine::GameObject& r) -> FlyOutText* {
                // The text is added first, so it is already on the object when FlyOutText arrives;
                // FlyOuts reads it from there.
                r.AddComponent<engine::Text>();
                return r.AddComponent<FlyOutText>();
            });
    }
    void Frame() { world.Frame(1.0f / 60.0f); }
    void Seconds(double s) {
        // Rounds up to whole frames. The small subtraction absorbs floating-point noise: 0.1 s
        // gives 6 frames even if the product comes out slightly above 6, which would otherwise
        // cost a seventh.
        for (int i = 0; i < static_cast<int>(std::ceil(s * 60.0 - 1e-6)); ++i) Frame();
    }
    std::vector<std::string> FlyOuts() const {
        std::vector<std::string> out;
        for (FlyOutText* f : world.FindObjectsOfType<FlyOutText>(true))
            out.push_back(f->gameObject().GetComponent<engine::Text>()->text);
        return out;
    }
};

}  // namespace

TEST(HealthBarTest, StartsHiddenAndALossShowsIt) {
    BarFixture f;
    f.Frame();
    // Hidden means fully transparent here: the objects stay active and only their alpha is 0.
    EXPECT_EQ(f.main->color.a, 0.0f);
    EXPECT_EQ(f.points->color.a, 0.0f);
    f.bar->Initialize(20);
    EXPECT_EQ(f.main->FillAmount(), 1.0f) << "initialising changes nothing on screen";

    // From 20 to 14 the main fill drops to 14 / 20 = 0.7 immediately and the fly-out shows the
    // difference, -6. The trailing fill stays at 1 for now, so the lost part is visible between
    // the two.
    f.bar->Set(14);
    EXPECT_FLOAT_EQ(f.main->FillAmount(), 0.7f) << "the main bar drops at once";
    EXPECT_FLOAT_EQ(f.trail->FillAmount(), 1.0f);
    EXPECT_EQ(f.trail->color, DAMAGE);
    EXPECT_EQ(f.points->text, "14");
    EXPECT_EQ(f.FlyOuts(), std::vector<std::string>{"-6"});
    auto flyOut = f.world.FindObjectOfType<FlyOutText>(true);
    EXPECT_EQ(flyOut->transform().Parent(), &f.parent->transform());
    EXPECT_EQ(flyOut->transform().Position(), glm::vec3(0, 2, 0));

    f.Seconds(0.1);
    // The tolerance is wide because the trail may already have begun to move on the last of these
    // 6 frames.
    EXPECT_NEAR(f.trail->FillAmount(), 1.0f, 0.02f) << "the trailing bar waits 0.1 s";
    float shakeOffset = 0.0f;
    for (int i = 0; i < 12; ++i) {
        f.Frame();
        // Keeps the largest offset seen over 12 frames, since a shake swings through its rest
        // position and a single sample might catch it there.
        shakeOffset = std::max(shakeOffset, glm::length(f.pointsRect->anchoredPosition));
    }
    EXPECT_NEAR(f.trail->FillAmount(), 0.7f, 1e-5f);
    EXPECT_GT(shakeOffset, 0.0f) << "the read-out shakes on a loss";
    // Brings the total to 6 + 12 + 6 = 24 frames, or 0.4 s since the hit, by which time the bar
    // has to be opaque.
    f.Seconds(0.1);
    EXPECT_NEAR(f.main->color.a, 1.0f, 1e-5f) << "faded in";
}

TEST(HealthBarTest, SameValueDoesNothing) {
    BarFixture f;
    f.Frame();
    f.bar->Initialize(20);
    f.bar->Set(14);
    f.Seconds(0.5);
    f.bar->Set(14);
    // The one fly-out is still that of the first loss; repeating the value must not produce a "-0"
    // or a "+0".
    EXPECT_EQ(f.FlyOuts().size(), 1u);
}

TEST(HealthBarTest, AGainFillsTheTrailAtOnceAndTheMainBarLater) {
    BarFixture f;
    f.Frame();
    f.bar->Initialize(20);
    f.bar->Set(14);
    f.Seconds(0.5);
    // Remembered so that the last check can show that a gain leaves the opacity of a visible bar
    // alone.
    const float alpha = f.main->color.a;
    // A gain swaps the roles: the trailing fill jumps ahead and the main one follows. Since 25
    // exceeds the initial 20, the fill ends at 1 and not at 1.25, while the text shows the real
    // value and the fly-out 25 - 14 = +11.
    f.bar->Set(25);
    EXPECT_FLOAT_EQ(f.trail->FillAmount(), 1.0f);
    EXPECT_EQ(f.trail->color, HEAL);
    EXPECT_FLOAT_EQ(f.main->FillAmount(), 0.7f);
    EXPECT_EQ(f.points->text, "25");
    EXPECT_EQ(f.FlyOuts(), (std::vector<std::string>{"-6", "+11"}));
    f.Seconds(0.35);
    EXPECT_FLOAT_EQ(f.main->FillAmount(), 1.0f);
    EXPECT_EQ(f.main->color.a, alpha);
}

TEST(HealthBarTest, AGainDoesNotShowAHiddenBar) {
    BarFixture f;
    f.Frame();
    f.bar->Initialize(20);
    f.bar->Set(25);
    f.Seconds(0.5);
    // The read-out is updated although nobody can see it, so it is right when a later loss fades
    // the bar in.
    EXPECT_EQ(f.main->color.a, 0.0f);
    EXPECT_EQ(f.points->text, "25");
}

TEST(HealthBarTest, NegativeHealthEmptiesBothFills) {
    BarFixture f;
    f.Frame();
    f.bar->Initialize(20);
    f.bar->Set(14);
    // The text and the fly-out keep the real numbers, -3 and -3 - 14 = -17; only the fills stop at
    // 0. This hit arrives while the first loss is still being animated, so the newer target has to
    // win.
    f.bar->Set(-3);
    EXPECT_EQ(f.points->text, "-3");
    EXPECT_EQ(f.FlyOuts(), (std::vector<std::string>{"-6", "-17"}));
    f.Seconds(0.4);
    EXPECT_EQ(f.main->FillAmount(), 0.0f);
    EXPECT_EQ(f.trail->FillAmount(), 0.0f);
}

TEST(HealthBarTest, AFirstSetWithoutInitialiseBecomesTheMaximum) {
    BarFixture f;
    f.Frame();
    // With no earlier value there is no difference to show, hence no fly-out. The 30 is taken as
    // the maximum, so the following 15 fills half the bar.
    f.bar->Set(30);
    EXPECT_EQ(f.bar->MaxHP(), 30);
    EXPECT_EQ(f.points->text, "30");
    EXPECT_TRUE(f.FlyOuts().empty());
    EXPECT_EQ(f.main->FillAmount(), 1.0f);
    f.bar->Set(15);
    EXPECT_FLOAT_EQ(f.main->FillAmount(), 0.5f);
}

TEST(HealthBarTest, SimpleBarReadsCurrentOverMaximum) {
    engine::World world;
    engine::GameObject* g = world.CreateObject("Simple");
    auto* bar = g->AddComponent<SimpleHealthBar>();
    bar->_healthText = g->AddComponent<engine::Text>();
    bar->Initialize(20);
    EXPECT_EQ(bar->_healthText->text, "20/20");
    bar->Set(7);
    EXPECT_EQ(bar->_healthText->text, "7/20");
}

TEST(HealthBarTest, DamageFlashRestoresTheMaterialsOnRealTime) {
    engine::World world;
    auto a = engine::MakeMaterial("a", glm::vec4(1));
    auto c = engine::MakeMaterial("c", glm::vec4(0.5f));
    auto flash = engine::MakeMaterial("flash", glm::vec4(1, 0, 0, 1));
    MeshRenderersDamageEffect* effect = nullptr;
    engine::MeshRenderer* body = nullptr;
    engine::MeshRenderer* hidden = nullptr;
    {
        engine::World::BuildScope scope(world);
        engine::GameObject* root = world.CreateObject("Unit");
        effect = root->AddComponent<MeshRenderersDamageEffect>();
        effect->_damageMaterial = flash;
        body = world.CreateObject("Body", root)->AddComponent<engine::MeshRenderer>();
        // Two materials on one renderer, to show that the flash replaces both slots and later puts
        // both back in their order.
        body->SetMaterials({a, c});
        engine::GameObject* off = world.CreateObject("Off", root);
        off->SetActive(false);
        hidden = off->AddComponent<engine::MeshRenderer>();
        hidden->SetMaterials({a});
    }
    world.Frame(1.0f / 60);
    // Slows game time to a tenth. In scaled time the 12 frames below would amount to only 0.02 s,
    // so the flash can end within them only if it follows real time.
    world.clock.timeScale = 0.1f;

    effect->Play();
    EXPECT_EQ(body->Materials(), (std::vector<engine::MaterialPtr>{flash, flash}));
    EXPECT_EQ(hidden->Materials(), std::vector<engine::MaterialPtr>{a})
        << "inactive meshes are not collected";
    for (int i = 0; i < 4; ++i) world.Frame(1.0f / 60);
    // The renderer holds the flash material at this moment. If Play stored the current materials
    // again, the flash would be remembered as the original and never go away.
    effect->Play();  // a second hit while the first flash shows
    for (int i = 0; i < 4; ++i) world.Frame(1.0f / 60);
    // Eight frames after the first hit but only four after the second, the flash still has to
    // show; it is gone by eight frames after the second.
    EXPECT_EQ(body->Materials(), (std::vector<engine::MaterialPtr>{flash, flash}));
    for (int i = 0; i < 4; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(body->Materials(), (std::vector<engine::MaterialPtr>{a, c})) << "back to the real materials";
}

TEST(HealthBarTest, ParticlesAreLeftInPlayButNotWhileTheSceneCloses) {
    engine::World world;
    // The event is static and may already have handlers, so the final check compares with this
    // count and not with zero.
    const size_t handlersBefore = SceneController::OnSceneClose.Count();
    auto makeUnit = [&](glm::vec3 at) {
        engine::World::BuildScope scope(world);
        engine::GameObject* g = world.CreateObject("Unit");
        g->transform().SetPosition(at);
        auto* spawner = g->AddComponent<OnDestroyParticlesSpawner>();
        spawner->_particles = engine::Template<engine::ParticleSystem>(
            "Puff", [](engine::GameObject& r) -> engine::ParticleSystem* {
                return r.AddComponent<engine::ParticleSystem>();
            });
        return g;
    };
    engine::GameObject* inPlay = makeUnit({1, 2, 3});
    world.Destroy(inPlay);
    // Destroy takes effect when the frame runs, and only then does the spawner leave its particles
    // at the unit's position.
    world.Frame(1.0f / 60);
    auto puffs = world.FindObjectsOfType<engine::ParticleSystem>(true);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->transform().Position(), glm::vec3(1, 2, 3));

    engine::GameObject* closing = makeUnit({0, 0, 0});
    // The announcement has to precede the destruction: it tells the spawner that the unit goes
    // because the scene closes. The count of 1 below is the puff of the first unit.
    SceneController::OnSceneClose.Raise();
    world.Destroy(closing);
    world.Frame(1.0f / 60);
    EXPECT_EQ(world.FindObjectsOfType<engine::ParticleSystem>(true).size(), 1u);
    // Both spawners are gone by now, so their handlers must be too; one left on the static event
    // would be called for a destroyed component.
    EXPECT_EQ(SceneController::OnSceneClose.Count(), handlersBefore) << "handlers leave with their objects";
}

TEST(HealthBarTest, QuittingLeavesNoParticles) {
    engine::World world;
    engine::GameObject* g = nullptr;
    OnDestroyParticlesSpawner* spawner = nullptr;
    {
        engine::World::BuildScope scope(world);
        g = world.CreateObject("Unit");
        spawner = g->AddComponent<OnDestroyParticlesSpawner>();
        spawner->_particles = engine::Template<engine::ParticleSystem>(
            "Puff", [](engine::GameObject& r) -> engine::ParticleSystem* {
                return r.AddComponent<engine::ParticleSystem>();
            });
    }
    // Called by hand in place of the engine's shutdown, and before Destroy, since the spawner has
    // to know about the quit when its object goes.
    spawner->OnApplicationQuit();
    world.Destroy(g);
    world.Frame(1.0f / 60);
    EXPECT_TRUE(world.FindObjectsOfType<engine::ParticleSystem>(true).empty());
}

TEST(HealthBarTest, AWorldTornDownWithSpawnersAliveStaysSound) {
    // Held by pointer so that the test itself decides when the world is destroyed.
    auto world = std::make_unique<engine::World>();
    for (int i = 0; i < 3; ++i) {
        engine::World::BuildScope scope(*world);
        auto* spawner = world->CreateObject("Unit")->AddComponent<OnDestroyParticlesSpawner>();
        spawner->_particles = engine::Template<engine::ParticleSystem>(
            "Puff", [](engine::GameObject& r) -> engine::ParticleSystem* {
                return r.AddComponent<engine::ParticleSystem>();
            });
    }
    world->Frame(1.0f / 60);
    // The units were never destroyed one by one, so their spawners go down together with the
    // world, at a time when spawning into it is no longer possible.
    world.reset();
    // There is no value to compare: the test passes by getting here without a crash.
    SUCCEED();
}
