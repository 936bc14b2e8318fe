#pragma once

namespace engine {
class GameObject;
}
class Cheats;
class GameContent;

// The developer's cheat buttons on a scene's canvas: a show/hide button and a panel
// with "+1000" and "SKIP LEVEL". All of it is hidden before the first frame.
class CheatsPanel {
public:
    static Cheats* Build(engine::GameObject& canvas, const GameContent& content);
};
