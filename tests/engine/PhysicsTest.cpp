/*
 * Checks ray casts, overlap queries, trigger reports and the character mover of the engine against
 * distances worked out by hand. Queries go through static Physics calls, while colliders are built
 * in a local World by the small helpers at the top. Sizes and positions are picked so that a
 * stopping point is a simple sum, such as a centre minus half a box size. Trigger tests step the
 * world by frames and compare a shared text log, so the order of calls counts as well as their
 * number. Mover tests mostly call Move directly, with no frame in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/CharacterController.h"
#include "engine/LayerMask.h"
#include "engine/Physics.h"
#include "engine/SphereCollider.h"
#include "engine/World.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Position and layer are set before the component is added, so the collider is attached to an
// object already in its place. The returned pointer is borrowed: destroying the object in the
// world ends it.
template <class T>
T* Make(World& world, const std::string& name, glm::vec3 position, int layer = 0) {
    GameObject* g = world.CreateObject(name);
    g->transform().SetPosition(position);
    g->SetLayer(layer);
    return g->AddComponent<T>();
}

// The size is the full edge length, not half of it: a box of size 1 at z = 5 has its near face at
// 4.5.
BoxCollider* MakeBox(World& world, const std::string& name, glm::vec3 position, glm::vec3 size,
                     int layer = 0) {
    auto* box = Make<BoxCollider>(world, name, position, layer);
    box->size = size;
    return box;
}

Ray Forward() {
    return {glm::vec3(0.0f), glm::vec3(0, 0, 1)};
}

}  // namespace

// --- Ray casts -----------------------------------------------------------------

TEST(PhysicsRaycastTest, NearestHitOnTheMaskSkippingSwitchedOffColliders) {
    World world;
    BoxCollider* near = MakeBox(world, "near", {0, 0, 5}, glm::vec3(1), 3);
    BoxCollider* far = MakeBox(world, "far", {0, 0, 10}, glm::vec3(1), 4);
    auto* disabled = Make<SphereCollider>(world, "disabled", {0, 0, 3}, 3);
    disabled->SetEnabled(false);
    auto* hidden = Make<CapsuleCollider>(world, "hidden", {0, 0, 4}, 3);
    hidden->gameObject().SetActive(false);

    // The same hit is passed to several casts below, so it is read only after a cast that is
    // asserted to succeed.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(&hit.gameObject(), &near->gameObject());
    // The box centre at 5 less half its size gives 4.5. The switched-off sphere would have been
    // met at 2.5 and the capsule on the inactive object at 3.5, so either of them taking part
    // would show here.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);

    // The mask leaves only layer 4, so the nearer box on layer 3 no longer blocks the ray and the
    // far one is met at 10 - 0.5 = 9.5.
    ASSERT_TRUE(Physics::Raycast(Forward(), hit, INFINITY, LayerMask::Bit(4)));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast(Forward(), hit, 4.0f)) << "beyond the distance limit";
    EXPECT_FALSE(Physics::Raycast(Forward(), hit, INFINITY, LayerMask::Bit(7)));

    // Switching back on makes them hittable, the nearest first.
    hidden->gameObject().SetActive(true);
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.collider, hidden);
    disabled->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.collider, disabled);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);

    // Destroyed objects are still hit until the frame ends, then never again.
    world.Destroy(&disabled->gameObject());
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.collider, disabled);
    world.Frame(FRAME);
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.collider, hidden);

    // RaycastAll is expected to sort by distance: the capsule at 3.5, then the boxes at 4.5 and
    // 9.5. The destroyed sphere must be missing here as well.
    std::vector<RaycastHit> all = Physics::RaycastAll(Forward());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, hidden);
    EXPECT_EQ(all[1].collider, near);
    EXPECT_EQ(all[2].collider, far);
}

TEST(PhysicsRaycastTest, TriggersAreHitUnlessExcluded) {
    World world;
    BoxCollider* trigger = MakeBox(world, "trigger", {0, 0, 2}, glm::vec3(1));
    trigger->isTrigger = true;
    BoxCollider* solid = MakeBox(world, "solid", {0, 0, 6}, glm::vec3(1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.collider, trigger);
    // The mask ~0 keeps all layers, so the last argument alone makes the ray pass the trigger and
    // reach the solid box behind it.
    ASSERT_TRUE(Physics::Raycast(Forward(), hit, INFINITY, ~0, false));
    EXPECT_EQ(hit.collider, solid);
}

// Each shape stands 20 units along x from the next, so a ray aimed at one cannot meet another.
// Expected distances follow from the default sizes: radius 0.5 for sphere and capsule, height 2
// for the capsule.
TEST(PhysicsRaycastTest, ShapesFollowTheirTransform) {
    World world;
    struct Case {
        const char* name;
        Collider* collider;
        Ray ray;
        float distance;
        glm::vec3 normal;
    };
    // A box turned 45° about y (+z towards +x), met on the face that looks to -z and +x.
    BoxCollider* turned = MakeBox(world, "turned", {0, 0, 10}, glm::vec3(2));
    turned->transform().SetEulerAngles({0, 45, 0});
    // A sphere of radius 0.5 on an object scaled by 2.
    auto* sphere = Make<SphereCollider>(world, "scaled", {20, 0, 10});
    // Scaling by 2 makes the radius 1, so a ray along z meets the sphere at 10 - 1 = 9.
    sphere->transform().SetLocalScale(glm::vec3(2));
    // An upright capsule met on its upper cap.
    auto* capsule = Make<CapsuleCollider>(world, "capsule", {40, 0, 10});
    // A capsule lying along x, met on its side from above.
    auto* lying = Make<CapsuleCollider>(world, "lying", {60, 0, 10});
    // Direction 0 lays the capsule along x. Height 4 includes both caps, so the straight part
    // reaches 1.5 to each side of the centre, and the ray at 1.2 from it meets the side at y =
    // 0.5, after 4.5 units.
    lying->direction = 0;
    lying->height = 4;
    // A box with an offset centre on a rotated parent.
    GameObject* parent = world.CreateObject("parent");
    parent->transform().SetPosition({80, 0, 10});
    parent->transform().SetEulerAngles({0, 90, 0});
    GameObject* child = world.CreateObject("child", parent);
    auto* offset = child->AddComponent<BoxCollider>();
    // The parent's turn carries the offset of 3 to x = 83 while z stays 10, so the near face is at
    // z = 9.5. Ignoring the parent's rotation would put the box at x = 80, out of the ray's way.
    offset->center = {0, 0, 3};  // local +z of the parent is world +x

    // For the turned box, the edge nearest the ray's start lies at z = 10 - sqrt(2) for x = 0, and
    // the face recedes one unit in z per unit in x, which adds 0.3. For the capsule cap, the ray
    // at y = 0.8 passes 0.3 above the cap's centre at 0.5, so it meets the surface sqrt(0.25 -
    // 0.09) = 0.4 before z = 10, at 9.6.
    std::vector<Case> cases = {
        {"turned box",
         turned,
         {{0.3f, 0, 0}, {0, 0, 1}},
         10.3f - std::sqrt(2.0f),
         glm::normalize(glm::vec3(1, 0, -1))},
        {"scaled sphere", sphere, {{20, 0, 0}, {0, 0, 1}}, 9.0f, {0, 0, -1}},
        {"capsule cap", capsule, {{40, 0.8f, 0}, {0, 0, 1}}, 9.6f, glm::normalize(glm::vec3(0, 0.3f, -0.4f))},
        {"lying capsule", lying, {{61.2f, 5, 10}, {0, -1, 0}}, 4.5f, {0, 1, 0}},
        {"offset child box", offset, {{83, 0, 0}, {0, 0, 1}}, 9.5f, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The collider's own cast is checked first, then the world query must pick that same
        // collider, so a failure tells whether the shape or the search is at fault.
        ASSERT_TRUE(c.collider->Raycast(c.ray, INFINITY, hit)) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        // The length of the difference covers all three components at once, and also fails for a
        // normal that is not of unit length.
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-4f) << c.name;
        ASSERT_TRUE(Physics::Raycast(c.ray, hit)) << c.name;
        EXPECT_EQ(hit.collider, c.collider) << c.name;
    }
}

// The box reaches from -2 to 2 on each axis, so the forward ray starts inside it, and the second
// ray starts at the sphere's centre. Neither may report the surface it leaves through.
TEST(PhysicsRaycastTest, RaysStartingInsideOrDegenerateMiss) {
    World world;
    MakeBox(world, "box", {0, 0, 0}, glm::vec3(4));
    Make<SphereCollider>(world, "sphere", {10, 0, 0});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Forward(), hit));
    EXPECT_FALSE(Physics::Raycast({{10, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_FALSE(Physics::Raycast({{0, 0, -10}, {0, 0, 0}}, hit)) << "no direction";
    EXPECT_FALSE(Physics::Raycast({{0, 0, -10}, {0, 0, NAN}}, hit));
    EXPECT_FALSE(Physics::Raycast({{NAN, 0, -10}, {0, 0, 1}}, hit));
    EXPECT_TRUE(Physics::Raycast({{0, 0, -10}, {0, 0, 5}}, hit)) << "direction need not be unit";
    // The distance is in world units, 10 - 2 = 8, and not in multiples of the direction's length,
    // which would give 1.6.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-5f);
}

TEST(PhysicsRaycastTest, OverlapSphereFindsTouchingColliders) {
    World world;
    BoxCollider* box = MakeBox(world, "box", {0, 0, 0}, glm::vec3(2));
    auto* sphere = Make<SphereCollider>(world, "sphere", {3, 0, 0}, 2);
    MakeBox(world, "away", {0, 10, 0}, glm::vec3(1));
    // The query covers x from 0.8 to 2.8. The box ends at x = 1 and the sphere begins at 2.5, so
    // both are touched though neither centre is inside. The comparison also fixes the order of the
    // results, here that of creation.
    std::vector<Collider*> found = Physics::OverlapSphere({1.8f, 0, 0}, 1.0f);
    EXPECT_EQ(found, (std::vector<Collider*>{box, sphere}));
    EXPECT_EQ(Physics::OverlapSphere({1.8f, 0, 0}, 1.0f, LayerMask::Bit(2)),
              (std::vector<Collider*>{sphere}));
}

// --- Triggers ------------------------------------------------------------------

namespace {

struct TriggerLog {
    std::vector<std::string> lines;
};

// Writes each trigger call it receives to a log shared with the other probe, so one list shows the
// order across both objects. The log is borrowed and must be set before the first call arrives.
class TriggerProbe : public Component {
public:
    TriggerLog* log = nullptr;
    std::string who;
    bool disableOtherOnEnter = false;

protected:
    void OnTriggerEnter(Collider& other) override {
        log->lines.push_back(who + " enter " + other.gameObject().Name());
        // Runs after the line is written and in the middle of reporting the pair, so the other
        // side may not have been told of the entry yet.
        if (disableOtherOnEnter) other.gameObject().SetActive(false);
    }
    void OnTriggerExit(Collider& other) override {
        log->lines.push_back(who + " exit " + other.gameObject().Name());
    }
};

// Drives its mover at a constant velocity each fixed step.
class Driver : public Component {
public:
    glm::vec3 velocity{0.0f};

protected:
    // Move takes a displacement, so the velocity is scaled by a step length of 0.02 s: 5 units per
    // second become 0.1 per step. The controller must be on the same object, as the lookup is not
    // checked.
    void FixedUpdate() override { gameObject().GetComponent<CharacterController>()->Move(velocity * 0.02f); }
};

// Sets up a trigger zone and a mover, each with a probe writing to the same log. The zone spans x
// from 4 to 6 and the mover starts at x = 0 with radius 0.5, so they touch while its centre is
// between about 3.5 and 6.5. The driver has zero velocity until a test sets one, so a mover put
// somewhere by hand stays there.
class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scope lasts until SetUp returns, so both probes have their log and name before it
        // closes.
        World::BuildScope scope(world);
        zone = MakeBox(world, "zone", {5, 1, 0}, {2, 2, 2});
        zone->isTrigger = true;
        auto* p = zone->gameObject().AddComponent<TriggerProbe>();
        p->log = &log;
        p->who = "zone";
        // A solid block inside the zone: not a mover, so it reports nothing.
        MakeBox(world, "block", {5, 3, 0}, {1, 1, 1});
        mover = Make<CharacterController>(world, "car", {0, 1, 0});
        mover->gameObject().SetTag("Player");
        auto* q = mover->gameObject().AddComponent<TriggerProbe>();
        q->log = &log;
        q->who = "car";
        driver = mover->gameObject().AddComponent<Driver>();
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so 1.5 seconds give 90 frames even if the
        // float product falls just below 90.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world.Frame(FRAME);
    }

    World world;
    TriggerLog log;
    BoxCollider* zone = nullptr;
    CharacterController* mover = nullptr;
    Driver* driver = nullptr;
};

}  // namespace

TEST_F(TriggerTest, MoverDrivenThroughReportsOneEnterAndOneExit) {
    driver->velocity = {5, 0, 0};
    // Half a second at 5 units per second brings the centre to about x = 2.5, a full unit before
    // contact. The next 1.5 seconds carry it to about x = 10, well past the zone.
    Run(0.5f);
    EXPECT_TRUE(log.lines.empty()) << "still short of the zone";
    Run(1.5f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"zone enter car", "car enter zone", "zone exit car",
                                                   "car exit zone"}));
    EXPECT_GT(mover->transform().Position().x, 7.0f) << "a trigger is not solid";
}

TEST_F(TriggerTest, SwitchingASideOffReportsTheExitAndOnAgainTheEnter) {
    mover->transform().SetPosition({5, 1, 0});
    // A frame of 2/60 s, about 0.033 s, is longer than the 0.02 s step the driver counts with, so
    // at least one fixed step falls into it. A single FRAME would be shorter than a step.
    world.Frame(FRAME * 2);
    ASSERT_EQ(log.lines.size(), 2u);
    zone->SetEnabled(false);
    world.Frame(FRAME * 2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"zone enter car", "car enter zone", "zone exit car",
                                                   "car exit zone"}));
    zone->SetEnabled(true);
    world.Frame(FRAME * 2);
    // Two entries, two exits and two new entries make six lines. Without the exit on switching
    // off, the second entry could not be told from staying inside.
    EXPECT_EQ(log.lines.size(), 6u);
    EXPECT_EQ(log.lines[4], "zone enter car");
    world.Frame(FRAME * 2);
    EXPECT_EQ(log.lines.size(), 6u) << "staying inside reports nothing more";
}

TEST_F(TriggerTest, DestroyedMoverInsideIsDroppedWithoutCalls) {
    mover->transform().SetPosition({5, 1, 0});
    world.Frame(FRAME * 2);
    ASSERT_EQ(log.lines.size(), 2u);
    world.Destroy(&mover->gameObject());
    world.Frame(FRAME * 2);
    // The first frame removes the destroyed object, and this one checks that no later step reports
    // an exit for it, to the zone or to the car.
    world.Frame(FRAME * 2);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(TriggerTest, HandlerThatDeactivatesTheMoverIsSafe) {
    // The car is still inside when the zone's handler switches it off. Both sides must
    // nevertheless get matching enter and exit calls, so that a handler which counts entries comes
    // out even.
    zone->gameObject().GetComponent<TriggerProbe>()->disableOtherOnEnter = true;
    mover->transform().SetPosition({5, 1, 0});
    world.Frame(FRAME * 2);
    world.Frame(FRAME * 2);
    // The zone's handler switched the car off before the car heard of the entry; the exit follows.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"zone enter car", "car enter zone", "zone exit car",
                                                   "car exit zone"}));
}

// --- Character mover -----------------------------------------------------------

namespace {

// Gives each test a mover resting on a wide floor. The position is the capsule's centre, one unit
// above its lower end with the default height of 2, so standing on a surface means y = surface +
// 1.
class MoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeBox(world, "floor", {0, -0.5f, 0}, {100, 1, 100});         // top face at y = 0
        mover = Make<CharacterController>(world, "mover", {0, 1, 0});  // bottom at y = 0
    }
    World world;
    CharacterController* mover = nullptr;
};

}  // namespace

TEST_F(MoverTest, SlidesAlongAWallKeepingTheTangentialPart) {
    MakeBox(world, "wall", {0, 1, 3}, {20, 2, 1});  // face at z = 2.5
    // The move is blocked in z only: the face at 2.5 less the radius 0.5 leaves z = 2. The wall
    // spans x from -10 to 10, so the whole 4 units along it stay in front of it.
    int flags = mover->Move({4, 0, 4});
    glm::vec3 p = mover->transform().Position();
    EXPECT_NEAR(p.z, 2.0f, 0.01f) << "stopped one radius before the face";
    EXPECT_NEAR(p.x, 4.0f, 0.01f) << "the part along the wall is kept";
    EXPECT_NEAR(p.y, 1.0f, 0.01f);
    // The flags are a bit set, and the floor may add its own bit, so only the side bit is tested
    // here.
    EXPECT_TRUE(flags & CharacterController::Sides);
}

TEST_F(MoverTest, ReportsGroundOnAFloorAndNotInTheAir) {
    int flags = mover->Move({0, -0.5f, 0});
    // Tested for equality, unlike a side hit: a straight press onto the floor must set no other
    // bit.
    EXPECT_EQ(flags, CharacterController::Below);
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_NEAR(mover->transform().Position().y, 1.0f, 0.01f);

    mover->Move({0, 3, 0});
    EXPECT_FALSE(mover->IsGrounded());
    EXPECT_NEAR(mover->transform().Position().y, 4.0f, 1e-4f);
}

TEST_F(MoverTest, DrivingWithAPressDownStaysOnTheGround) {
    // The way a car drives: forward speed while grounded, pressed down each frame.
    for (int i = 0; i < 120; ++i) {
        // The press is a speed of about 31.7 units per second, so each move tries to go about 0.53
        // down and the floor has to stop it each time, without taking away forward travel.
        glm::vec3 v(0, -1900.0f * FRAME, 0);
        if (mover->IsGrounded()) v.z = 8.0f;
        mover->Move(v * FRAME);
        ASSERT_TRUE(mover->IsGrounded()) << "frame " << i;
    }
    glm::vec3 p = mover->transform().Position();
    EXPECT_NEAR(p.y, 1.0f, 0.01f);
    // Forward speed is applied in 119 of the 120 moves, which gives 119 * 8 / 60 = 15.87 units.
    EXPECT_NEAR(p.z, 8.0f * 119 * FRAME, 0.05f) << "the first frame had no ground report yet";
}

TEST_F(MoverTest, DoesNotTunnelThroughThinFloorsOrWalls) {
    MakeBox(world, "ledge", {0, 10, 0}, {4, 0.05f, 4});
    mover->transform().SetPosition({0, 20, 0});
    mover->Move({0, -50, 0});
    // The ledge's top is at 10 + 0.025, and the centre rests one unit above it. The move ends far
    // below the ledge, so a check of the end position alone would miss it.
    EXPECT_NEAR(mover->transform().Position().y, 11.025f, 0.01f);
    EXPECT_TRUE(mover->IsGrounded());

    MakeBox(world, "sheet", {10, 1, 0}, {0.02f, 2, 4});
    mover->transform().SetPosition({5, 1, 0});
    mover->Move({30, 0, 0});
    // A sheet 0.02 thick is crossed by a move of 30 units. The mover must stop with its side at
    // the near face: 10 - 0.01 - 0.5 = 9.49.
    EXPECT_NEAR(mover->transform().Position().x, 10 - 0.01f - 0.5f, 0.01f);
}

TEST_F(MoverTest, ClimbsStepsUpToTheStepOffsetOnly) {
    struct Case {
        float height;
        bool climbs;
    };
    for (Case c : {Case{0.2f, true}, Case{0.8f, false}}) {
        // Each case gets a world of its own, so the step of one case does not stand in the way of
        // the next.
        World w;
        MakeBox(w, "floor", {0, -0.5f, 0}, {100, 1, 100});
        MakeBox(w, "step", {0, c.height * 0.5f, 5}, {10, c.height, 4});  // front at z = 3
        auto* m = Make<CharacterController>(w, "mover", {0, 1, 0});
        // Sixty moves add up to 6 units in z. The low step, which reaches from z = 3 to 7, is
        // climbed and the mover ends on top of it at y = 1.2. The high one stops it one radius
        // before the front, at 2.5. The small downward part keeps it pressed to the ground.
        for (int i = 0; i < 60; ++i) m->Move(glm::vec3(0, -0.05f, 0.1f));
        glm::vec3 p = m->transform().Position();
        if (c.climbs) {
            EXPECT_GT(p.z, 5.5f) << c.height;
            EXPECT_NEAR(p.y, 1.0f + c.height, 0.02f) << c.height;
            EXPECT_TRUE(m->IsGrounded());
        } else {
            EXPECT_NEAR(p.z, 2.5f, 0.01f) << c.height;
            EXPECT_NEAR(p.y, 1.0f, 0.01f) << c.height;
        }
    }
}

TEST_F(MoverTest, SwitchedOffMoverStaysAndOwnCollidersAreIgnored) {
    // A body box on the mover's own child does not block it.
    GameObject* body = world.CreateObject("body", &mover->gameObject());
    // The box surrounds the mover's capsule and reaches 1.5 ahead of it, so counting it as an
    // obstacle would block the mover from the start.
    body->AddComponent<BoxCollider>()->size = {2, 1, 3};
    mover->Move({0, 0, 2});
    EXPECT_NEAR(mover->transform().Position().z, 2.0f, 1e-4f);

    mover->SetEnabled(false);
    EXPECT_EQ(mover->Move({0, 0, 2}), CharacterController::None);
    EXPECT_NEAR(mover->transform().Position().z, 2.0f, 1e-4f);
    mover->SetEnabled(true);

    // Other movers are solid.
    auto* other = Make<CharacterController>(world, "other", {0, 1, 5});
    mover->Move({0, 0, 5});
    // Two radii of 0.5 between the centres leave z = 5 - 1 = 4. The body box on the child does not
    // hold the mover back earlier, which shows that only the capsule is moved against obstacles.
    EXPECT_NEAR(mover->transform().Position().z, 4.0f, 0.01f);
    EXPECT_NEAR(other->transform().Position().z, 5.0f, 1e-6f) << "kinematic: never pushed";
}

TEST_F(MoverTest, VelocityIsTheLastMovePerSecond) {
    // A frame is run first so that there is a frame time to divide by: one unit in 1/60 s is 60
    // units per second.
    world.Frame(FRAME);
    mover->Move({0, 0, 1});
    EXPECT_NEAR(mover->Velocity().z, 60.0f, 0.01f);
}

TEST_F(TriggerTest, TriggerCarriedByTheMoverIsPartOfIt) {
    GameObject* sensor = world.CreateObject("sensor", &mover->gameObject());
    auto* own = sensor->AddComponent<SphereCollider>();
    own->isTrigger = true;
    // The zone is four units away, so an entry in the log could only come from the sensor meeting
    // its own mover.
    world.Frame(FRAME * 2);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(MoverTest, WalksUpGentleRampsButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (Case c : {Case{20, true}, Case{60, false}}) {
        World w;
        MakeBox(w, "floor", {0, -0.5f, 0}, {100, 1, 100});
        // A long slab tilted about x so that it rises towards +z, its low edge near z = 3.
        BoxCollider* ramp = MakeBox(w, "ramp", {0, 0, 0}, {10, 1, 40});
        ramp->transform().SetEulerAngles({-c.degrees, 0, 0});
        float s = std::sin(glm::radians(c.degrees)), k = std::cos(glm::radians(c.degrees));
        // Places the slab by its lower top edge. From the centre, that edge is 20 back along the
        // slope and 0.5 up along its normal, and the terms cancel to y = 0 and z = 3 for any
        // angle, so no lip is left to climb. For 20 degrees the centre is at about y = 6.37, z =
        // 21.96.
        ramp->transform().SetPosition({0, 20 * s - 0.5f * k, 3 + 20 * k + 0.5f * s});
        auto* m = Make<CharacterController>(w, "mover", {0, 1, 0});
        for (int i = 0; i < 240; ++i) {
            glm::vec3 v(0, -1900.0f * FRAME, 0);
            // Forward speed is given only while grounded, so a slope that does not count as ground
            // also stops the drive up it.
            if (m->IsGrounded()) v.z = 4.0f;
            m->Move(v * FRAME);
        }
        glm::vec3 p = m->transform().Position();
        if (c.climbs) {
            // In 240 frames the mover can go at most 16 units forward, of which 13 lie on the
            // ramp. The limits leave room for losses on the slope but cannot be met on the flat
            // floor.
            EXPECT_GT(p.y, 3.0f) << c.degrees;
            EXPECT_GT(p.z, 10.0f) << c.degrees;
            EXPECT_TRUE(m->IsGrounded()) << c.degrees;
        } else {
            EXPECT_LT(p.y, 1.5f) << c.degrees;
            EXPECT_LT(p.z, 3.5f) << c.degrees;
        }
    }
}
