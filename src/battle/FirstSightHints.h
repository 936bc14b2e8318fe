#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class BattleController;
class GameContent;
class GameManager;
class LevelSettings;
class PlayerField;
class StageController;

// One line about each thing the campaign brings in, on the first level that has it:
// that enemies strike back, each attacking enemy kind, walls and chests (found in the
// levels' formations), and the squad's knights on the first battle they fight in. A
// line shows while the player picks a tap and goes with the tap; a level that brings
// in several things shows them one turn after another. Each is shown once: the save
// remembers it. The tutorial level keeps its own guided lines and shows none of these.
class FirstSightHints : public engine::Component {
public:
    // Authored in the scene or template.
    const GameContent* _content = nullptr;
    const GameManager* _manager = nullptr;
    const BattleController* _battle = nullptr;
    const StageController* _stage = nullptr;
    const PlayerField* _playerField = nullptr;
    engine::GameObject* _panel = nullptr;
    engine::Text* _text = nullptr;

    // The things, in the order a level shows them; each names its line
    // ("first_sight_<thing>") and its mark in the save ("FIRST_SIGHT_<thing>").
    static const std::vector<std::string>& Things();
    static std::string TextKey(const std::string& thing) { return "first_sight_" + thing; }
    static std::string SaveKey(const std::string& thing) { return "FIRST_SIGHT_" + thing; }

    // The things of a level's formations (every stage), in the order of Things();
    // knights belong to the squad and are never among them.
    static std::vector<std::string> ThingsIn(const LevelSettings& level, const GameContent& content);
    // The first authored level, tutorials aside, whose formations hold the thing; -1
    // when none does (a thing only the generated levels bring is new on the first of
    // them that has it).
    static int FirstLevelOf(const std::string& thing, const GameContent& content);
    static bool Seen(const std::string& thing);

    // The thing whose line is on show (empty when none) and those still to come.
    const std::string& Shown() const { return _shown; }
    const std::vector<std::string>& Pending() const { return _pending; }

protected:
    void Update() override;

private:
    void Plan();
    void Hide();

    bool _planned = false;
    std::vector<std::string> _pending;
    std::string _shown;
};
