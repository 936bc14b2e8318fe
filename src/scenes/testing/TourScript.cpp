/*
 * Reads a text script into steps and plays them in order on a running world. Parse does the
 * checking of argument counts and number formats, so Run converts the words without testing them
 * again and expects steps that came from Parse. Run echoes each step before doing it and returns 1
 * at the first that fails, which leaves the failing step and its reason last in the output. Time
 * given in seconds is turned into whole frames, and the steps share one harness, so a held
 * joystick carries over from one step to the next.
 */
#include "scenes/testing/TourScript.h"

#include <cmath>
#include <sstream>

#include "battle/BattleBot.h"
#include "battle/StageController.h"
#include "battle/TutorialController.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/testing/Harness.h"
#include "field/FieldCell.h"
#include "field/PlayerField.h"
#include "scenes/Autoplay.h"
#include "squad/MoneyController.h"
#include "squad/SquadEditorController.h"
#include "units/AllUnitSettings.h"
#include "units/UnitSettings.h"

namespace {

// The whole word must be a number: "1.5x" leaves the stream short of its end and is refused, as
// are infinities and an empty text.
bool Number(const std::string& text, double& out) {
    std::istringstream in(text);
    in >> out;
    return in && in.eof() && std::isfinite(out);
}

// An unknown command gets the largest size_t, which no argument list can match, so the count check
// in Parse refuses it. The joystick command is absent because it takes one or two arguments.
size_t Arity(const std::string& command) {
    if (command == "wait" || command == "frames" || command == "tapon" || command == "expect-scene") return 1;
    if (command == "tap" || command == "until-scene") return 2;
    if (command == "bot" || command == "buy") return 0;
    return static_cast<size_t>(-1);
}

}  // namespace

std::optional<std::vector<TourScript::Step>> TourScript::Parse(const std::string& text, std::string& error) {
    std::vector<Step> steps;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Cuts at the first '#' even inside a word, so an object name with that character cannot
        // be written in a script.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Step step;
        step.line = number;
        // Blank and comment lines give no step but are still counted, because the loop raises the
        // number on continue too. Messages therefore match the lines of the text.
        if (!(words >> step.command)) continue;
        for (std::string w; words >> w;) step.args.push_back(w);
        bool ok = true;
        if (step.command == "joystick") {
            ok = step.args == std::vector<std::string>{"off"} || step.args.size() == 2;
        } else {
            ok = Arity(step.command) == step.args.size();
        }
        // Keeps the last number read, which the checks after the loop rely on. The bound of a
        // million keeps a wait within int once it is in frames: at 60 a second it is 60 million.
        double value = 0;
        if (ok && (step.command == "wait" || step.command == "frames" || step.command == "tap" ||
                   (step.command == "joystick" && step.args.size() == 2)))
            for (const std::string& a : step.args)
                ok = ok && Number(a, value) && value >= -1e6 && value <= 1e6;
        if (ok && step.command == "until-scene") ok = Number(step.args[1], value) && value >= 0;
        // Frames are counted in whole numbers and time runs forward only.
        if (ok && step.command == "frames")
            ok = step.args[0].find_first_not_of("0123456789") == std::string::npos;
        // A wait has a single argument, so value is its seconds here.
        if (ok && step.command == "wait") ok = value >= 0;
        if (!ok) {
            error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    // A script without any steps is valid and gives an empty list, which is not the same as
    // nullopt.
    return steps;
}

int TourScript::Run(engine::World& world, const std::vector<Step>& steps, std::ostream& out) {
    engine::testing::Harness harness(world);
    // Rounds to the nearest frame: at 60 frames a second 0.5 gives 30, and a time under half a
    // frame gives 0.
    auto frames = [&](double seconds) {
        return static_cast<int>(std::lround(seconds / Autoplay::FRAME_TIME));
    };
    for (const Step& s : steps) {
        out << "step " << s.line << ": " << s.command;
        for (const auto& a : s.args) out << " " << a;
        out << "\n";
        if (s.command == "wait") {
            harness.Step(frames(std::stod(s.args[0])));
        } else if (s.command == "frames") {
            // Digits only, as Parse has made sure: stoi would read "1e3" as 1.
            harness.Step(std::stoi(s.args[0]));
        } else if (s.command == "joystick") {
            if (s.args[0] == "off")
                harness.ClearJoystick();
            else
                harness.SetJoystick(glm::vec2(std::stof(s.args[0]), std::stof(s.args[1])));
        } else if (s.command == "tap") {
            glm::vec2 size = world.input().ScreenSize();
            // Scripts measure y from the top and the harness from the bottom, so on a screen 1080
            // high a y of 100 becomes 980.
            harness.TapAt(glm::vec2(std::stof(s.args[0]), size.y - std::stof(s.args[1])));
        } else if (s.command == "tapon") {
            engine::GameObject* target = world.Find(s.args[0]);
            if (!target) {
                out << "  no active object called " << s.args[0] << " in scene " << world.ActiveSceneName()
                    << "\n";
                return 1;
            }
            harness.TapOn(*target);
        } else if (s.command == "bot") {
            auto* stage = world.FindObjectOfType<StageController>();
            auto* field = world.FindObjectOfType<PlayerField>();
            // With no battle on show, or no turn able to start, the step does nothing and still
            // counts as held.
            if (stage && field) {
                BattleBot bot(*stage, *field, world.FindObjectOfType<TutorialController>());
                engine::Camera* camera = engine::Camera::Main();
                if (FieldCell* cell = bot.CanTap() ? bot.ChooseCell() : nullptr; cell && camera)
                    harness.TapAt(glm::vec2(camera->WorldToScreenPoint(cell->TapPoint())));
            }
        } else if (s.command == "buy") {
            // A player who spends everything, with taps: the card of the cheapest
            // affordable upgrade, its upgrade button, the close button; until none is left.
            harness.Step(1);  // the editor loads the squad before its first frame
            auto* editor = world.FindObjectOfType<SquadEditorController>();
            int bought = 0;
            // Money and squad are read again each round, since the taps change both. Outside the
            // editor the loop does not run, and the step reports 0 bought without failing.
            while (editor && editor->_allUnitSettings && MoneyController::Instance()) {
                const SquadData* cheapest = SquadEditorController::CheapestAffordable(
                    editor->Squads(), *editor->_allUnitSettings, MoneyController::Instance()->Amount());
                const UnitSettings* unit =
                    cheapest ? editor->_allUnitSettings->GetUnitSettingsByType(cheapest->UnitType) : nullptr;
                if (!unit) break;
                // A copy is needed: cheapest points into the editor's own list, where the purchase
                // raises the level in place, so comparing through the pointer would show no
                // change.
                const SquadData before = *cheapest;
                for (const std::string& name :
                     {"Item" + unit->Name, std::string("UpgradeButton"), std::string("CloseButton")}) {
                    engine::GameObject* target = world.Find(name);
                    // Looked up after the previous tap and its 30 frames, because the upgrade and
                    // close buttons may not be active until the card's tap has opened the details.
                    if (!target) {
                        out << "  no active object called " << name << " in scene " << world.ActiveSceneName()
                            << "\n";
                        return 1;
                    }
                    harness.TapOn(*target);
                    harness.Step(30);
                }
                const SquadData* after = nullptr;
                for (const SquadData& e : editor->Squads())
                    if (e.UnitType == before.UnitType) after = &e;
                // Without this stop a purchase that did not happen would be tried again for ever,
                // as the same entry would still be the cheapest.
                if (!after || after->Upgrade == before.Upgrade) {
                    out << "  the upgrade of " << unit->Name << " was not bought\n";
                    return 1;
                }
                ++bought;
            }
            out << "  bought " << bought << "\n";
        } else if (s.command == "until-scene") {
            int limit = frames(std::stod(s.args[1]));
            // The limit is in frames. A scene that is already active satisfies the condition.
            if (!harness.StepUntil([&] { return world.ActiveSceneName() == s.args[0]; }, limit)) {
                out << "  scene " << s.args[0] << " did not load; still in " << world.ActiveSceneName()
                    << "\n";
                return 1;
            }
        } else if (s.command == "expect-scene") {
            // Runs no frames, so a scene change still under way needs an until-scene step before
            // it.
            if (world.ActiveSceneName() != s.args[0]) {
                out << "  expected scene " << s.args[0] << ", found " << world.ActiveSceneName() << "\n";
                return 1;
            }
        }
    }
    out << "tour done in scene " << world.ActiveSceneName() << "\n";
    return 0;
}
