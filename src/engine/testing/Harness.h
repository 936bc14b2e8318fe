#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/World.h"

namespace engine {

class GameObject;

namespace testing {

// Write engine::testing::Harness in full where `using namespace engine` is in
// force: a bare `testing::` would also name GoogleTest's namespace.
//
// Drives a World the way a player would, for scene and whole-game tests:
// fixed 1/60 s frames, taps and presses at screen points or on objects, and the
// on-screen joystick.
class Harness {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    Harness();                       // owns a fresh World (current while alive)
    explicit Harness(World& world);  // drives an existing one
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    World& world() { return *_world; }

    void RegisterScene(const std::string& name, World::SceneBuilder builder);
    // Loads at once (objects exist on return; Start runs in the next frame).
    void LoadScene(const std::string& name);

    void Step(int frames = 1);
    // As many whole frames as cover the duration (at least one for a positive one).
    void StepSeconds(double seconds);
    // Steps until pred() holds (checked before each frame); false when maxFrames ran out.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 600);

    void SetScreenSize(glm::vec2 size);
    glm::vec2 ScreenSize();

    // Raw pointer feed; seen by the next frame.
    void PressAt(glm::vec2 screen);
    void MoveTo(glm::vec2 screen);
    void ReleaseAt(glm::vec2 screen);
    // Press, one frame, release, one frame.
    void TapAt(glm::vec2 screen);
    // Taps the centre of an interface element's screen rect, or a scene object's
    // position seen through the main camera.
    void TapOn(GameObject& object);
    // The screen point TapOn uses.
    glm::vec2 ScreenPointOf(GameObject& object);

    // Drives every Joystick's test input from now on (also joysticks made later);
    // ClearJoystick hands them back to the pointer.
    void SetJoystick(glm::vec2 direction);
    void ClearJoystick();

private:
    void ApplyJoystick();

    std::unique_ptr<World> _owned;
    World* _world = nullptr;
    std::optional<glm::vec2> _joystick;
};

// Collects log lines while alive and keeps standard error quiet.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    // Some line contains the text.
    bool Contains(const std::string& text) const;
    // How many lines contain the text.
    int Count(const std::string& text) const;
    void Clear() { _lines.clear(); }

private:
    int _sink = 0;
    std::vector<std::string> _lines;
};

}  // namespace testing
}  // namespace engine
