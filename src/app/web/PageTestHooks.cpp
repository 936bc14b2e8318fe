#include "app/web/PageTestHooks.h"

#include <emscripten/emscripten.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/BattleBot.h"
#include "battle/ObjectClicker.h"
#include "battle/StageController.h"
#include "battle/TutorialController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LayoutProbe.h"
#include "engine/World.h"
#include "field/FieldCell.h"
#include "field/PlayerField.h"
#include "platform/web/WebPlatform.h"

namespace {

engine::World* g_world = nullptr;
const platform::WebPlatform* g_platform = nullptr;
int g_cellClicks = 0;
// The top of the heap: malloc grows it and never gives it back, so it is the
// peak of what the page's heap ever held (allocator overhead included).
double HeapPeak() {
    return double(reinterpret_cast<uintptr_t>(sbrk(0)));
}

// The page's audio context as "state buffers": its state ("running",
// "suspended", "closed", or "none" before it is made) and how many buffers were
// queued on it since it was made.
EM_JS(char*, AudioState, (), {
    var audio = Module.krovelaAudio;
    return allocateUTF8(audio ? audio.context.state + ' ' + audio.buffers : 'none 0');
});

}  // namespace

namespace PageTestHooks {

void Install(engine::World& world, const platform::WebPlatform& platform) {
    g_world = &world;
    g_platform = &platform;
    // Taps that reached the battle's picking on a cell: one tap, one pick.
    ObjectClicker::OnClick.Add([](engine::GameObject* picked) {
        if (picked && picked->GetComponent<FieldCell>()) ++g_cellClicks;
    });
}

void ReportMemory() {
    const struct mallinfo info = mallinfo();
    std::fprintf(stderr, "krovela: wasm memory %.1f MB, heap top (peak) %.1f MB, heap in use %.1f MB\n",
                 double(__builtin_wasm_memory_size(0)) * 65536.0 / 1e6, HeapPeak() / 1e6,
                 double(info.uordblks) / 1e6);
}

}  // namespace PageTestHooks

// "x,y" in the page's CSS pixels of the soldier's cell a player would tap now, or
// "" when the battle takes no tap (not a battle, a turn running, the stage over).
extern "C" EMSCRIPTEN_KEEPALIVE const char* KrovelaBotTarget() {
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

// The heap's peak so far, in bytes.
extern "C" EMSCRIPTEN_KEEPALIVE double KrovelaHeapPeak() {
    return HeapPeak();
}

// How many taps the battle's picking took on a field cell since the page opened.
extern "C" EMSCRIPTEN_KEEPALIVE int KrovelaCellClicks() {
    return g_cellClicks;
}

// See AudioState.
extern "C" EMSCRIPTEN_KEEPALIVE const char* KrovelaAudio() {
    static std::string answer;
    char* state = AudioState();
    answer = state;
    std::free(state);
    return answer.c_str();
}

// The interface as laid out now (engine::LayoutProbe, one JSON line per target or
// text; rectangles in drawable pixels, origin at the bottom left).
extern "C" EMSCRIPTEN_KEEPALIVE const char* KrovelaLayout() {
    static std::string answer;
    answer = g_world ? engine::LayoutProbe::ToJson(engine::LayoutProbe::Read(*g_world)) : "";
    return answer.c_str();
}
