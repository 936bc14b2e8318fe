// The map car: the motion step, the front wheels, pausing and the police car's input lock.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "CarTestRig.h"
#include "engine/Transform.h"

namespace {

// Every allocation of this test program is counted, so that a test can assert
// that a stretch of frames allocates nothing.
std::atomic<long> g_allocations{0};

}  // namespace

// These replacements pair malloc with free on purpose; GCC cannot see that new and
// delete are both replaced here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

constexpr float DT = 1.0f / 60.0f;

class CarMovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig = std::make_unique<CarTestRig>(h.world());
        movement().OnWalkStateChanged.Add([this](bool moving) { events.push_back(moving); });
    }

    // Steps the movement by hand: the frame's own Update calls stay out of the way.
    void Manual() {
        rig->movement->SetEnabled(false);
        rig->police->SetEnabled(false);
        movement().Step(DT);  // settles on the ground
        ASSERT_TRUE(rig->controller->IsGrounded());
    }

    CarMovement& movement() { return *rig->movement; }

    engine::testing::Harness h;
    std::unique_ptr<CarTestRig> rig;
    std::vector<bool> events;
};

TEST_F(CarMovementTest, TurnCoversAFixedShareOfTheRemainingAngleEachFrame) {
    Manual();
    movement().Move(glm::vec3(1.0f, 0.0f, 0.0f));  // 90 degrees to the right
    movement().Step(DT);                           // share = DT * 10 = 1/6
    EXPECT_NEAR(rig->Yaw(), 15.0f, 0.05f);
    movement().Step(DT);
    EXPECT_NEAR(rig->Yaw(), 15.0f + 75.0f / 6.0f, 0.05f);

    // A hitch clamps the share to 1: facing the wanted direction at once.
    movement().Move(glm::vec3(-1.0f, 0.0f, 0.0f));
    movement().Step(0.5f);
    EXPECT_NEAR(std::fabs(rig->Yaw()), 90.0f, 0.05f);
    EXPECT_NEAR(rig->car->transform().Forward().x, -1.0f, 1e-4f);
}

TEST_F(CarMovementTest, DirectionStraightBehindTurnsTheCarRound) {
    Manual();
    movement().Move(glm::vec3(0.0f, 0.0f, -1.0f));
    for (int i = 0; i < 120; ++i) movement().Step(DT);
    EXPECT_NEAR(rig->car->transform().Forward().z, -1.0f, 1e-3f);
    EXPECT_NEAR(rig->car->transform().Forward().y, 0.0f, 1e-4f);  // it stays level while turning
}

TEST_F(CarMovementTest, DrivesAtFullSpeedOnTheGroundWhateverTheDeflection) {
    struct Case {
        glm::vec3 input;
        float slowdown;
        float expectedSpeed;
    };
    for (Case c : {Case{{0.0f, 0.0f, 1.0f}, 0.0f, 8.0f}, Case{{0.0f, 0.0f, 0.01f}, 0.0f, 8.0f},
                   Case{{0.0f, 0.0f, 1.0f}, 0.25f, 6.0f}}) {
        rig->movement->SetPosition(glm::vec3(0.0f, 0.0f, 0.0f));
        Manual();
        movement().Slowdown = c.slowdown;
        movement().Move(c.input);
        glm::vec3 before = rig->Position();
        movement().Step(0.1f);
        glm::vec3 moved = rig->Position() - before;
        EXPECT_NEAR(moved.z, c.expectedSpeed * 0.1f, 0.02f)
            << "input z " << c.input.z << " slowdown " << c.slowdown;
        EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
        EXPECT_NEAR(rig->Position().y, 0.0f, 0.05f);  // pressed onto the ground, not into it
        movement().Move(glm::vec3(0.0f));
    }
}

TEST_F(CarMovementTest, InTheAirTheCarOnlyFallsAndTheFallDoesNotAccumulate) {
    rig->movement->SetEnabled(false);
    rig->police->SetEnabled(false);
    movement().SetPosition(glm::vec3(0.0f, 50.0f, 0.0f));
    movement().Move(glm::vec3(0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(movement().IsMoving());
    const float drop = 1900.0f * DT * DT;
    for (int frame = 0; frame < 3; ++frame) {
        glm::vec3 before = rig->Position();
        movement().Step(DT);
        glm::vec3 moved = rig->Position() - before;
        EXPECT_NEAR(moved.y, -drop, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(moved.z, 0.0f, 1e-5f) << "no forward speed without ground";
    }
}

TEST_F(CarMovementTest, StickAtRestStopsTheCarKeepsItsHeadingAndStraightensTheWheels) {
    h.SetJoystick(glm::vec2(1.0f, 0.0f));
    h.Step(60);
    ASSERT_TRUE(movement().IsMoving());
    EXPECT_NEAR(rig->Yaw(), 90.0f, 0.1f);
    EXPECT_GT(rig->Position().x, 5.0f);
    EXPECT_EQ(events, std::vector<bool>{true});

    h.SetJoystick(glm::vec2(0.0f));
    h.Step(1);
    EXPECT_FALSE(movement().IsMoving());
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_EQ(movement().MoveDirection(), glm::vec3(0.0f));
    glm::vec3 stopped = rig->Position();
    h.Step(30);
    EXPECT_NEAR(glm::length(glm::vec2(rig->Position().x - stopped.x, rig->Position().z - stopped.z)), 0.0f,
                1e-4f);
    EXPECT_NEAR(rig->Yaw(), 90.0f, 0.1f);
    EXPECT_NEAR(rig->wheelLeft->LocalEulerAngles().y, 0.0f, 1e-3f);
    EXPECT_EQ(events.size(), 2u);  // no repeated events while at rest
}

TEST_F(CarMovementTest, WheelsTakeTheSignedClampedAngleFromHeadingToStick) {
    struct Case {
        float headingYaw;
        glm::vec2 stick;
        float expected;
    };
    const float small = glm::degrees(std::atan(0.3f));
    for (Case c : {
             Case{0.0f, {0.0f, 1.0f}, 0.0f},     // straight ahead
             Case{0.0f, {0.3f, 1.0f}, small},    // a little to the right
             Case{0.0f, {-0.3f, 1.0f}, -small},  // a little to the left
             Case{0.0f, {1.0f, 0.0f}, 50.0f},    // hard right: clamped to the limit
             Case{0.0f, {-1.0f, 0.0f}, -50.0f},  // hard left
             Case{0.0f, {0.0f, -1.0f}, 50.0f},   // straight behind: full lock to the right
             Case{0.0f, {0.0f, 0.0f}, 0.0f},     // at rest
             Case{90.0f, {0.0f, 1.0f}, -50.0f},  // heading +x, stick +z: to the left
             Case{90.0f, {1.0f, 0.3f}, -small},  // heading +x, stick a little left of it
         }) {
        rig->car->transform().SetRotation(engine::Transform::Euler(glm::vec3(0.0f, c.headingYaw, 0.0f)));
        EXPECT_NEAR(rig->wheels->SteeringAngle(c.stick.x, c.stick.y), c.expected, 0.01f)
            << "heading " << c.headingYaw << " stick " << c.stick.x << "," << c.stick.y;
    }
    rig->wheels->_maxAngle = 20.0f;
    rig->car->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(rig->wheels->SteeringAngle(1.0f, 1.0f), 20.0f, 1e-4f);
}

TEST_F(CarMovementTest, WheelsYawAboutTheirOwnAxisAndKeepTheirOtherAngles) {
    rig->movement->SetEnabled(false);
    rig->police->SetEnabled(false);
    rig->wheelLeft->SetLocalEulerAngles(glm::vec3(12.0f, 0.0f, 0.0f));
    rig->wheelRight->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 0.0f));
    rig->joystick->SetTestInput(glm::vec2(-0.3f, 1.0f));
    h.Step(1);
    const float expected = -glm::degrees(std::atan(0.3f));
    glm::vec3 left = rig->wheelLeft->LocalEulerAngles();
    EXPECT_NEAR(left.x, 12.0f, 1e-3f);
    EXPECT_NEAR(left.z, 0.0f, 1e-3f);
    // Euler angles come back in 0..360.
    EXPECT_NEAR(std::remainder(left.y - expected, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(std::remainder(rig->wheelRight->LocalEulerAngles().y - expected, 360.0f), 0.0f, 1e-3f);
}

TEST_F(CarMovementTest, PauseStopsTheCarOnceAndIgnoresSteeringUntilItEnds) {
    h.SetJoystick(glm::vec2(0.0f, 1.0f));
    h.Step(10);
    ASSERT_TRUE(movement().IsMoving());

    movement().SetPause(true);
    EXPECT_TRUE(movement().IsPaused());
    EXPECT_FALSE(movement().IsMoving());
    movement().SetPause(true);  // already paused: nothing
    EXPECT_EQ(events, (std::vector<bool>{true, false}));

    h.SetJoystick(glm::vec2(1.0f, 0.0f));
    glm::vec3 paused = rig->Position();
    h.Step(20);  // Move is ignored: no new direction, no driving
    EXPECT_FALSE(movement().IsMoving());
    EXPECT_EQ(movement().MoveDirection(), glm::vec3(0.0f, 0.0f, 1.0f));  // kept from before the pause
    EXPECT_NEAR(rig->Position().z, paused.z, 1e-4f);
    EXPECT_NEAR(rig->Yaw(), 0.0f, 0.01f);

    movement().SetPause(false);
    h.Step(1);
    EXPECT_TRUE(movement().IsMoving());
    EXPECT_EQ(events, (std::vector<bool>{true, false, true}));
}

TEST_F(CarMovementTest, StopKeepsTheWantedDirectionSoTheCarStillTurns) {
    Manual();
    movement().Move(glm::vec3(1.0f, 0.0f, 0.0f));
    movement().Stop();
    movement().Stop();
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    glm::vec3 before = rig->Position();
    movement().Step(DT);
    EXPECT_GT(rig->Yaw(), 1.0f);
    EXPECT_NEAR(rig->Position().x, before.x, 1e-5f);
    EXPECT_NEAR(rig->Position().z, before.z, 1e-5f);
}

TEST_F(CarMovementTest, LockedInputHidesTheStickAndTheCarKeepsWhatItWasDoing) {
    rig->joystick->SetTestInput(glm::vec2(0.0f, 1.0f));
    h.Step(5);
    ASSERT_TRUE(movement().IsMoving());

    rig->police->LockInput(true);
    EXPECT_TRUE(rig->police->IsInputLocked());
    EXPECT_FALSE(rig->joystick->IsVisible());
    float z = rig->Position().z;
    h.Step(10);
    EXPECT_TRUE(rig->police->IsMoving());  // nothing tells it to stop while locked
    EXPECT_GT(rig->Position().z, z + 1.0f);

    rig->police->LockInput(false);
    EXPECT_TRUE(rig->joystick->IsVisible());
    rig->joystick->SetTestInput(glm::vec2(0.0f));
    h.Step(1);
    EXPECT_FALSE(rig->police->IsMoving());

    // A lock while standing keeps the car still even with the stick pushed.
    rig->police->LockInput(true);
    rig->joystick->SetTestInput(glm::vec2(1.0f, 0.0f));
    glm::vec3 still = rig->Position();
    h.Step(10);
    EXPECT_FALSE(rig->police->IsMoving());
    EXPECT_NEAR(glm::length(rig->Position() - still), 0.0f, 1e-4f);
}

TEST_F(CarMovementTest, DrivingFramesAllocateNothing) {
    rig->joystick->SetTestInput(glm::vec2(0.0f, 1.0f));
    h.Step(30);  // warm up: the first frames may size the engine's buffers
    engine::World& world = h.world();
    long before = g_allocations.load();
    for (int frame = 0; frame < 600; ++frame) {
        float a = static_cast<float>(frame) * 0.02f;  // circling: the car turns and the wheels steer
        rig->joystick->SetTestInput(glm::vec2(std::sin(a), std::cos(a)));
        world.Frame(DT);
    }
    long allocations = g_allocations.load() - before;
    EXPECT_EQ(allocations, 0);
    // The counter does see allocations: a lookup that returns a list makes one.
    long probe = g_allocations.load();
    EXPECT_FALSE(world.FindObjectsOfType<engine::Joystick>().empty());
    EXPECT_GT(g_allocations.load(), probe);
    EXPECT_TRUE(movement().IsMoving());
}

}  // namespace
