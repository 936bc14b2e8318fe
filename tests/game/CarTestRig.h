/*
 * Assembles a drivable car in the caller's world and keeps plain pointers to its parts, so that
 * tests can steer, step and measure it. Stick input goes through the police car to the movement
 * and on to the character controller, while the wheels read the same joystick themselves. The rig
 * deletes nothing, and its pointers are useful only while that world lives.
 */
#pragma once
#include <glm/glm.hpp>

#include "engine/BoxCollider.h"
#include "engine/CharacterController.h"
#include "engine/GameObject.h"
#include "engine/Joystick.h"
#include "engine/World.h"
#include "engine/testing/Harness.h"
#include "game/GlobalConstants.h"
#include "map/CarMovement.h"
#include "map/CarWheels.h"
#include "map/PoliceCar.h"

// A map car on flat ground, wired like the map scene: the tagged body with its
// mover, movement, police car input and front wheels, and a joystick.
struct CarTestRig {
    // The default start is 0.05 above the ground, so the car has to settle before it counts as
    // grounded.
    explicit CarTestRig(engine::World& world, glm::vec3 start = glm::vec3(0.0f, 0.05f, 0.0f)) {
        engine::World::BuildScope scope(world);
        engine::GameObject* ground = world.CreateObject("Ground");
        // A box 1 high centred at -0.5 has its top face at y = 0.
        ground->transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        groundCollider = ground->AddComponent<engine::BoxCollider>();
        groundCollider->size = glm::vec3(400.0f, 1.0f, 400.0f);

        joystick = world.CreateObject("Joystick")->AddComponent<engine::Joystick>();

        car = world.CreateObject("PoliceCar");
        car->SetTag(GlobalConstants::MAP_CAR_TAG);
        car->transform().SetPosition(start);
        controller = car->AddComponent<engine::CharacterController>();
        controller->radius = 0.8f;
        controller->height = 1.6f;
        // Half of the height 1.6 is 0.8, so this centre puts the controller's lower end at the
        // car's origin, and Position().y reads as the height above the ground.
        controller->center = glm::vec3(0.0f, 0.8f, 0.0f);
        police = car->AddComponent<PoliceCar>();
        movement = car->AddComponent<CarMovement>();
        movement->_controller = controller;
        police->_joystick = joystick;
        police->_movement = movement;
        wheels = car->AddComponent<CarWheels>();
        wheels->_joystick = joystick;
        wheelLeft = &world.CreateObject("WheelLeft", car)->transform();
        wheelRight = &world.CreateObject("WheelRight", car)->transform();
        wheels->_wheelLeft = wheelLeft;
        wheels->_wheelRight = wheelRight;
    }

    // Heading in degrees from -180 to 180: 0 along +z, 90 along +x, -90 along -x. The sign can
    // flip close to straight back, so compare Forward() there.
    float Yaw() const {
        glm::vec3 f = car->transform().Forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    glm::vec3 Position() const { return car->transform().Position(); }

    engine::GameObject* car = nullptr;
    engine::BoxCollider* groundCollider = nullptr;
    engine::CharacterController* controller = nullptr;
    engine::Joystick* joystick = nullptr;
    PoliceCar* police = nullptr;
    CarMovement* movement = nullptr;
    CarWheels* wheels = nullptr;
    engine::Transform* wheelLeft = nullptr;
    engine::Transform* wheelRight = nullptr;
};
