/*
 * Runs a World by hand for tests. Pointer calls only feed its Input, and the game reacts when Step
 * runs the next frame. A joystick direction is kept here and pushed to the joysticks again before
 * each frame. LogCapture works apart from the harness, and its instances share one depth counter
 * that decides when standard error is muted.
 */
#include "engine/testing/Harness.h"

#include <cmath>
#include <stdexcept>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Joystick.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace engine::testing {

// _owned is declared before _world, so the new world already exists when its pointer is taken.
Harness::Harness() : _owned(std::make_unique<World>()), _world(_owned.get()) {}

Harness::Harness(World& world) : _world(&world) {}

Harness::~Harness() = default;

void Harness::RegisterScene(const std::string& name, World::SceneBuilder builder) {
    _world->RegisterScene(name, std::move(builder));
}

void Harness::LoadScene(const std::string& name) {
    _world->LoadSceneNow(name);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        ApplyJoystick();  // joysticks of a freshly loaded scene follow too
        _world->Frame(FRAME);
    }
}

void Harness::StepSeconds(double seconds) {
    // The negated test also turns NaN away, not just zero and negatives. Below, 0.51 s gives 30.6
    // and so 31 frames; the max covers a duration so tiny that the tolerance takes it below zero.
    if (!(seconds > 0.0)) return;
    // A hair of tolerance so that 0.5 s is 30 frames, not 31 through rounding.
    Step(std::max(1, static_cast<int>(std::ceil(seconds * 60.0 - 1e-6))));
}

bool Harness::StepUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Step(1);
    }
    // Judges the state left by the last frame, which the loop has not checked yet.
    return pred();
}

void Harness::SetScreenSize(glm::vec2 size) {
    _world->input().SetScreenSize(size);
}

glm::vec2 Harness::ScreenSize() {
    return _world->input().ScreenSize();
}

void Harness::PressAt(glm::vec2 screen) {
    _world->input().PressPointer(screen);
}

void Harness::MoveTo(glm::vec2 screen) {
    _world->input().MovePointer(screen);
}

void Harness::ReleaseAt(glm::vec2 screen) {
    _world->input().ReleasePointer(screen);
}

void Harness::TapAt(glm::vec2 screen) {
    // Press and release each get a frame of their own, so the game never meets both in one.
    PressAt(screen);
    Step(1);
    ReleaseAt(screen);
    Step(1);
}

glm::vec2 Harness::ScreenPointOf(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return rect->ScreenRect().Center();
    Camera* camera = Camera::Main();
    if (!camera) throw std::logic_error("no main camera to see '" + object.Name() + "' through");
    return glm::vec2(camera->WorldToScreenPoint(object.transform().Position()));
}

void Harness::TapOn(GameObject& object) {
    TapAt(ScreenPointOf(object));
}

void Harness::SetJoystick(glm::vec2 direction) {
    _joystick = direction;
    ApplyJoystick();
}

void Harness::ClearJoystick() {
    _joystick.reset();
    for (Joystick* j : _world->FindObjectsOfType<Joystick>(true)) j->SetTestInput(std::nullopt);
}

void Harness::ApplyJoystick() {
    if (!_joystick) return;
    for (Joystick* j : _world->FindObjectsOfType<Joystick>(true)) j->SetTestInput(_joystick);
}

namespace {
int& QuietDepth() {
    static int depth = 0;
    return depth;
}
}  // namespace

LogCapture::LogCapture() {
    _sink = Log::AddSink([this](LogLevel, const std::string& line) { _lines.push_back(line); });
    // The first capture mutes standard error and the last one to go restores it: two overlapping
    // captures take the depth through 0, 1, 2, 1, 0.
    if (QuietDepth()++ == 0) Log::SetStderrEnabled(false);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sink);
    if (--QuietDepth() == 0) Log::SetStderrEnabled(true);
}

bool LogCapture::Contains(const std::string& text) const {
    return Count(text) > 0;
}

int LogCapture::Count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : _lines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine::testing
