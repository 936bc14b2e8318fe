#include "app/web/PageTestHooks.h"

#include <string>

#include "battle/BattleBot.h"
#include "battle/ObjectClicker.h"
#include "battle/StageController.h"
#include "battle/TutorialController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LayoutProbe.h"
#include "engine/World.h"
#include "field/FieldCell.h"
#include "field/PlayerField.h"
#include "platform/web/WebAudioOutput.h"
#include "platform/web/WebPlatform.h"

namespace {

engine::World* g_world = nullptr;
const platform::WebPlatform* g_platform = nullptr;
int g_cellClicks = 0;
double g_firstCellClickMs = -1.0;

}  // namespace

namespace PageTestHooks {

void Install(engine::World& world, const platform::WebPlatform& platform) {
    g_world = &world;
    g_platform = &platform;
    // Taps that reached the battle's picking on a cell: one tap, one pick.
    ObjectClicker::OnClick.Add([](engine::GameObject* picked) {
        if (!picked || !picked->GetComponent<FieldCell>()) return;
        if (g_cellClicks++ == 0) g_firstCellClickMs = g_platform->Seconds() * 1000.0;
    });
}

}  // namespace PageTestHooks

// The functions the page's script calls (the build exports them by name).

// "x,y" in the page's CSS pixels of the soldier's cell a player would tap now, or
// "" when the battle takes no tap (not a battle, a turn running, the stage over).
extern "C" const char* KrovelaBotTarget() {
    static std::string answer;
    answer.clear();
    if (!g_world || !g_platform) return answer.c_str();
    auto* stage = g_world->FindObjectOfType<StageController>();
    auto* field = g_world->FindObjectOfType<PlayerField>();
    engine::Camera* camera = engine::Camera::Main();
    if (!stage || !field || !camera) return answer.c_str();
    BattleBot bot(*stage, *field, g_world->FindObjectOfType<TutorialController>());
    if (!bot.CanTap()) return answer.c_str();
    FieldCell* cell = bot.ChooseCell();
    if (!cell) return answer.c_str();
    const glm::vec2 css = g_platform->ScreenToCss(glm::vec2(camera->WorldToScreenPoint(cell->TapPoint())));
    answer = std::to_string(css.x) + "," + std::to_string(css.y);
    return answer.c_str();
}

// How many taps the battle's picking took on a field cell since the page opened.
extern "C" int KrovelaCellClicks() {
    return g_cellClicks;
}

// The page's audio context (platform::WebAudioOutput::ContextState).
extern "C" const char* KrovelaAudio() {
    static std::string answer;
    answer = platform::WebAudioOutput::ContextState();
    return answer.c_str();
}

// The interface as laid out now (engine::LayoutProbe, one JSON line per target or
// text; rectangles in drawable pixels, origin at the bottom left).
extern "C" const char* KrovelaLayout() {
    static std::string answer;
    answer = g_world ? engine::LayoutProbe::ToJson(engine::LayoutProbe::Read(*g_world)) : "";
    return answer.c_str();
}

// When the first of those taps was taken, in the page's milliseconds since it
// opened (performance.now()); -1 before it.
extern "C" double KrovelaFirstCellClickMs() {
    return g_firstCellClickMs;
}

// What breaks the interface's limits as laid out now, one fault a line (empty when
// none), judged in CSS pixels at the given device pixel ratio.
extern "C" const char* KrovelaLayoutFaults(double devicePixelRatio) {
    static std::string answer;
    answer.clear();
    if (!g_world) return answer.c_str();
    engine::LayoutProbe::Limits limits;
    limits.pixelsPerPoint = float(devicePixelRatio);
    for (const std::string& fault : engine::LayoutProbe::Faults(engine::LayoutProbe::Read(*g_world),
                                                                g_world->input().ScreenSize(), limits))
        answer += fault + "\n";
    return answer.c_str();
}
