/*
 * Builds models by name under fresh objects in a bare world and inspects the resulting object
 * tree, with no window or drawing involved. The static checks look at meshes, named parts, facing
 * and size straight after Attach, before a frame has run, so they see the rest pose. Motion is
 * tested twice: first by asking ModelMotion::Evaluate for single poses, then by running the
 * world's frames and watching the pose reach a part's transform. Objects pile up in each test's
 * world, but every lookup starts at one model's own root, so they don't disturb each other.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Bounds.h"
#include "engine/GameObject.h"
#include "engine/LineDrawer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "look/ModelLibrary.h"
#include "look/ModelMotion.h"

namespace {

using engine::GameObject;

int TriangleCount(GameObject& root) {
    // A renderer without a mesh adds nothing here, which leaves it to the caller to report it by
    // name.
    int triangles = 0;
    for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>(true))
        if (r->mesh) triangles += r->mesh->TriangleCount();
    return triangles;
}

TEST(ModelLibrary, EveryModelBuildsSomethingVisible) {
    engine::World world;
    for (const std::string& name : ModelLibrary::Names()) {
        GameObject* root = world.CreateObject(name);
        GameObject* model = ModelLibrary::Attach(name, *root);
        ASSERT_NE(model, nullptr) << name;
        // Models made only of particles or lines have no triangles, so either kind counts as
        // visible too.
        bool drawn = TriangleCount(*root) > 0 || root->GetComponentInChildren<engine::ParticleSystem>(true) ||
                     root->GetComponentInChildren<engine::LineDrawer>(true);
        EXPECT_TRUE(drawn) << name << " draws nothing";
        // A mesh index outside its vertices would be dropped by the renderer and show holes.
        for (auto* r : root->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            // Stops the test before the lines below read through a missing mesh.
            ASSERT_TRUE(r->mesh) << name;
            for (uint32_t i : r->mesh->indices) ASSERT_LT(i, r->mesh->positions.size()) << name;
            EXPECT_EQ(r->mesh->normals.size(), r->mesh->positions.size()) << name;
        }
    }
    GameObject* root = world.CreateObject("Nothing");
    // An unknown name gives null rather than an empty model, and Has must agree with that.
    EXPECT_EQ(ModelLibrary::Attach("NoSuchModel", *root), nullptr);
    EXPECT_FALSE(ModelLibrary::Has("NoSuchModel"));
}

TEST(ModelLibrary, UnitsCarryTheAnimationControllerTheGameDrives) {
    engine::World world;
    for (const char* name : {"Warrior", "Archer", "Knight", "Mage", "EnemyArcher", "EnemyArcherVeteran",
                             "Ballista", "BallistaHeavy", "Cannon", "EnemyMage", "EnemyArchmage", "Goblin",
                             "Brute", "Scarecrow", "Wall", "Rampart", "Chest", "ChestBig"}) {
        GameObject* root = world.CreateObject(name);
        GameObject* model = ModelLibrary::Attach(name, *root);
        ASSERT_NE(model, nullptr) << name;
        // Looked up on the object Attach returns and not below it, so a model that moves its
        // animator to a child fails here.
        auto* animator = model->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr) << name;
        // Walls and chests are held to the same five states as the fighters, so a state can be
        // played on any of these units without asking its kind first.
        for (const char* state : {"Idle", "Run", "Attack", "TakeDamage", "Death"})
            EXPECT_TRUE(animator->HasState(state)) << name << " lacks " << state;
        EXPECT_EQ(animator->CurrentState(), "Idle") << name;
        EXPECT_NE(model->GetComponent<ModelMotion>(), nullptr) << name;
    }
}

TEST(ModelLibrary, NamedPartsAreWhereTheUnitTemplatesLookForThem) {
    engine::World world;
    struct Case {
        const char* model;
        const char* part;
    };
    for (Case c :
         {Case{"EnemyArcher", ModelLibrary::FIRE_POINT}, Case{"EnemyArcherVeteran", ModelLibrary::FIRE_POINT},
          Case{"Ballista", ModelLibrary::TURRET_HEAD}, Case{"Ballista", ModelLibrary::ARROW_SPAWN},
          Case{"BallistaHeavy", ModelLibrary::TURRET_HEAD}, Case{"BallistaHeavy", ModelLibrary::ARROW_SPAWN},
          Case{"Cannon", ModelLibrary::BARREL}, Case{"Cannon", ModelLibrary::SMOKE}}) {
        GameObject* root = world.CreateObject(c.model);
        ModelLibrary::Attach(c.model, *root);
        EXPECT_NE(ModelLibrary::FindPart(*root, c.part), nullptr) << c.model << "/" << c.part;
    }
    // The cannon's wind-up scales its barrel to 0.7 and back to 1: it must rest at 1.
    GameObject* cannon = world.CreateObject("Cannon");
    ModelLibrary::Attach("Cannon", *cannon);
    // The exact comparison works because the scale has to be untouched, not merely close to 1.
    EXPECT_EQ(ModelLibrary::FindPart(*cannon, ModelLibrary::BARREL)->LocalScale(), glm::vec3(1.0f));
    EXPECT_NE(ModelLibrary::FindPart(*cannon, ModelLibrary::SMOKE)
                  ->gameObject()
                  .GetComponent<engine::ParticleSystem>(),
              nullptr);
}

TEST(ModelLibrary, BoltStreamIsTheFirstChildAndReachesTheLifetimeTimesOne) {
    engine::World world;
    GameObject* root = world.CreateObject("Bolt");
    ModelLibrary::Attach("Bolt", *root);
    ASSERT_GE(root->transform().ChildCount(), 1);
    // The stream is found by position and not by name: the particle system must sit on child 0
    // itself, so a child put in front of it breaks this. As an example of the product checked
    // below, speed 20 with lifetime 0.05 travels one unit, and a multiplier of 6 then makes it
    // travel 6.
    auto* ps = root->transform().GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    // The ballista sets the lifetime multiplier to the distance: speed × lifetime must be one unit.
    EXPECT_FLOAT_EQ(ps->startSpeed * ps->startLifetime, 1.0f);
}

TEST(ModelLibrary, ModelsFaceTheirOpponents) {
    engine::World world;
    // Gives the z part of the forward direction of the model's "Facing" part: the squad looks
    // along +z and its enemies along -z. Forward has length one, so a limit of 0.9 allows a turn
    // of about 25 degrees.
    auto facing = [&](const char* name) {
        GameObject* root = world.CreateObject(name);
        ModelLibrary::Attach(name, *root);
        return ModelLibrary::FindPart(*root, "Facing")->Forward().z;
    };
    EXPECT_GT(facing("Warrior"), 0.9f);
    EXPECT_GT(facing("Mage"), 0.9f);
    for (const char* enemy : {"EnemyArcher", "EnemyArcherVeteran", "EnemyArchmage", "Goblin", "Brute",
                              "Scarecrow", "Cannon", "ChestBig"})
        EXPECT_LT(facing(enemy), -0.9f) << enemy;
    // At rest the ballistas' heads aim at the squad, and their bolts start in front of the head.
    for (const char* name : {"Ballista", "BallistaHeavy"}) {
        GameObject* ballista = world.CreateObject(name);
        ModelLibrary::Attach(name, *ballista);
        engine::Transform* head = ModelLibrary::FindPart(*ballista, ModelLibrary::TURRET_HEAD);
        EXPECT_LT(head->Forward().z, -0.9f) << name;
        // In front means toward -z here, hence the smaller z for the spawn point.
        EXPECT_LT(ModelLibrary::FindPart(*ballista, ModelLibrary::ARROW_SPAWN)->Position().z,
                  head->Position().z)
            << name;
    }
}

// The world-space box around everything a model draws, at rest.
engine::Bounds DrawnBounds(engine::World& world, const char* name) {
    GameObject* root = world.CreateObject(name);
    ModelLibrary::Attach(name, *root);
    // The box starts inside out, so the first point becomes both its corners. A model without mesh
    // vertices would come back with the box still inverted.
    engine::Bounds box{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (auto* r : root->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        glm::mat4 m = r->transform().LocalToWorld();
        // Each vertex is transformed, not just the corners of the mesh's own box, which keeps the
        // result tight around rotated parts. The 1 in w lets the translation apply.
        for (const glm::vec3& p : r->mesh->positions) box.Encapsulate(glm::vec3(m * glm::vec4(p, 1.0f)));
    }
    return box;
}

TEST(ModelLibrary, VariantsAreBiggerThanTheirBaseAndStayInTheirCell) {
    engine::World world;
    struct Case {
        const char* small;
        const char* big;
    };
    // Told apart on a phone by size first: each stronger variant is clearly larger.
    for (Case c : {Case{"Goblin", "Brute"}, Case{"EnemyArcher", "Brute"}, Case{"Ballista", "BallistaHeavy"},
                   Case{"Wall", "Rampart"}, Case{"Chest", "ChestBig"}, Case{"EnemyMage", "EnemyArchmage"},
                   Case{"Goblin", "EnemyArcher"}}) {
        glm::vec3 small = DrawnBounds(world, c.small).Size();
        glm::vec3 big = DrawnBounds(world, c.big).Size();
        // Only height needs a clear margin; the footprint may be equal. The margins chain: an
        // archer over 1.15 times the goblin and a brute over 1.15 times the archer put the brute
        // above 1.32 times the goblin.
        EXPECT_GT(big.y, small.y * 1.15f) << c.big << " vs " << c.small;
        EXPECT_GE(big.x * big.z, small.x * small.z) << c.big << " vs " << c.small;
    }
    // They stand on the ground and keep out of the neighbouring cells' models (cells are one unit apart);
    // a wall piece fills its own cell's width and no more.
    for (const char* name : {"Scarecrow", "Goblin", "Brute", "EnemyArcherVeteran", "EnemyArchmage",
                             "BallistaHeavy", "Rampart", "ChestBig"}) {
        engine::Bounds box = DrawnBounds(world, name);
        EXPECT_NEAR(box.min.y, 0.0f, 0.05f) << name;
        // A centred model may overhang its cell by up to 0.175 on each side, which still leaves
        // 0.325 to the middle of the next cell.
        EXPECT_LT(box.max.x - box.min.x, 1.35f) << name;
    }
    EXPECT_LE(DrawnBounds(world, "Rampart").Size().x, 1.01f);
}

TEST(ModelLibrary, EnvironmentPiecesAreSharedPerVariant) {
    engine::World world;
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    GameObject* c = world.CreateObject("C");
    // Returns the mesh handle, so the comparisons below ask whether two pieces hold the same mesh
    // object, not whether their shapes match.
    auto mesh = [](GameObject* model) { return model->GetComponent<engine::MeshRenderer>()->mesh; };
    auto ma = mesh(ModelLibrary::AttachEnvironment(*a, 3, 10.0f, 0));
    auto mb = mesh(ModelLibrary::AttachEnvironment(*b, 3, 10.0f, 0));
    // Differs from the call before only in the last argument, which alone must be enough to get
    // another mesh.
    auto mc = mesh(ModelLibrary::AttachEnvironment(*c, 3, 10.0f, 1));
    EXPECT_EQ(ma, mb);
    EXPECT_NE(ma, mc);
    // The piece spans its length along z.
    EXPECT_NEAR(ma->bounds.Size().z, 10.0f, 0.5f);
}

TEST(ModelMotion, StatesShowAsDistinctPoses) {
    using S = ModelMotion::Style;
    // Samples a pose at progress n as if the state lasted half a second: n = 0.2 passes 0.1 and
    // 0.2. The last two arguments stay fixed, so poses differ only by style, state and progress.
    auto at = [](S style, const char* state, float n, bool running = false) {
        return ModelMotion::Evaluate(style, state, n * 0.5f, n, running, 0.25f, 0.0);
    };
    // A melee strike swings the weapon back, then through.
    EXPECT_LT(at(S::Melee, "Attack", 0.2f).weaponSwing, -20.0f);
    EXPECT_GT(at(S::Melee, "Attack", 0.65f).weaponSwing, 60.0f);
    // Running lifts the body and swings the legs; idle keeps the legs still.
    auto run = ModelMotion::Evaluate(S::Melee, "Run", 0.1f, 0.1f, true, 0.0f, 0.1);
    // The sign depends on which leg leads at this moment, so only the size of the swing is
    // checked.
    EXPECT_GT(std::abs(run.legSwing), 5.0f);
    EXPECT_EQ(at(S::Melee, "Idle", 0.3f).legSwing, 0.0f);
    // Death topples, a hit flinches backwards.
    EXPECT_GT(at(S::Melee, "Death", 1.0f).bodyEuler.z, 60.0f);
    EXPECT_LT(at(S::Melee, "TakeDamage", 0.1f).bodyOffset.z, -0.02f);
    // A smash heaves the weapon overhead, brings it down in front and returns it to the side.
    EXPECT_GT(at(S::Smash, "Attack", 0.4f).weaponSwing, 150.0f);
    // By 0.62 the weapon has dropped from above 150 but must still be in front, between 30 and 90,
    // before its return.
    float slam = at(S::Smash, "Attack", 0.62f).weaponSwing;
    EXPECT_GT(slam, 30.0f);
    EXPECT_LT(slam, 90.0f);
    // The end of the strike has to meet the start of idle, or the weapon would jump when the state
    // changes.
    EXPECT_NEAR(at(S::Smash, "Attack", 1.0f).weaponSwing, at(S::Smash, "Idle", 0.0f).weaponSwing, 5.0f);
    // The idle phase differs between units.
    auto idleA = ModelMotion::Evaluate(S::Melee, "Idle", 0.0f, 0.0f, false, 0.0f, 0.2);
    auto idleB = ModelMotion::Evaluate(S::Melee, "Idle", 0.0f, 0.0f, false, 0.5f, 0.2);
    // The two calls differ only in the sixth argument, 0 against 0.5, so the offset between the
    // bodies comes from it alone.
    EXPECT_NE(idleA.bodyOffset.y, idleB.bodyOffset.y);
}

TEST(ModelMotion, FollowsTheControllerInTheFrameLoop) {
    engine::World world;
    GameObject* root = world.CreateObject("Warrior");
    GameObject* model = ModelLibrary::Attach("Warrior", *root);
    auto* animator = model->GetComponent<engine::Animator>();
    engine::Transform* arm = ModelLibrary::FindPart(*root, "WeaponArm");
    // One frame lets the idle pose reach the arm first, so the rotation kept as rest is a posed
    // one. It has to be read before Attack starts.
    world.Frame(1.0f / 60.0f);
    glm::quat rest = arm->LocalRotation();
    animator->Play("Attack");
    // 18 frames are 0.3 seconds, long enough for the strike to have moved the arm well away from
    // rest.
    for (int i = 0; i < 18; ++i) world.Frame(1.0f / 60.0f);
    // Undoing the rest rotation leaves only the turn made since, and its angle is the same measure
    // whichever axis the arm swings about.
    EXPECT_GT(glm::degrees(glm::angle(glm::inverse(rest) * arm->LocalRotation())), 30.0f);
    // The unit's own object never moves: the game owns its placement.
    EXPECT_EQ(root->transform().Position(), glm::vec3(0.0f));
}

}  // namespace
