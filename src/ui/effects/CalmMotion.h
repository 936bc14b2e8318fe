#pragma once
#include <memory>

namespace engine {
class GameObject;
class Tween;
}  // namespace engine

// What the interface's motion becomes for a player who asked for less of it: a
// shake, punch or pop turns into a short fade of the element in place, over the
// same time, so that nothing the game waits for comes sooner or later.
namespace CalmMotion {

// The player's reduced-motion switch.
bool On();
// A dip of the object's opacity and back, in place of a shake or a punch.
std::shared_ptr<engine::Tween> Blink(engine::GameObject& object, float duration);
// The object faded in from nothing, in place of a pop or a bounce into view.
std::shared_ptr<engine::Tween> FadeIn(engine::GameObject& object, float duration, float delay = 0.0f);

}  // namespace CalmMotion
