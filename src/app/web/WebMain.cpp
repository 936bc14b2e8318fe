// Krovela in a browser page: the data folder from IndexedDB, the content from the
// packed data, then the same windowed frame as the desktop's, called once per
// animation frame. Nothing here blocks: the browser calls back.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/PageAnalyticsService.h"
#include "app/GameStart.h"
#include "app/WindowedRun.h"
#include "content/GameContent.h"
#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Texts.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "platform/web/AnimationFrames.h"
#include "platform/web/PageMessage.h"
#include "platform/web/PageQuery.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebPost.h"
#include "platform/web/WebStorage.h"
#include "scenes/GameScenes.h"
#ifdef KROVELA_DEV_TOOLS
#include "app/web/PageTestHooks.h"
#include "platform/web/PageMemory.h"
#endif

namespace {

constexpr const char* DATA_FOLDER = "/krovela";
constexpr const char* FONT_PATH = "/fonts/DejaVuSans-Bold.ttf";

// Everything the page runs on; it lives as long as the page.
struct Page {
    PageQuery query;
    GameContent content;
    std::optional<app::ReadContent> read;  // the content, read while the browser opens the storage
    engine::World world;
    app::WindowOptions options;
    platform::WebPlatform platform;
    platform::WebPost post;
    std::unique_ptr<app::WindowedRun> run;
    double nextFrameDue = 0.0;
};
Page* g_page = nullptr;

void Fail(const std::string& message) {
    std::fprintf(stderr, "krovela: %s\n", message.c_str());
    platform::ShowPageMessage(message);
}

// Frames at the rate the game asks for: a 120 Hz display calls back twice as
// often as a 60 frames-per-second game wants to run.
bool DueNow(Page& page, double nowMs) {
    const int target = page.world.pacing.targetFrameRate;
    if (target <= 0) return true;
    const double period = 1000.0 / double(target);
    if (nowMs + 2.0 < page.nextFrameDue) return false;
    page.nextFrameDue = nowMs - page.nextFrameDue > period ? nowMs + period : page.nextFrameDue + period;
    return true;
}

// One animation frame. While nothing changes the page asks for no animation
// frames; an event of the page or the world's next timed wait brings them back.
double OnAnimationFrame(double nowMs) {
    Page& page = *g_page;
    if (page.platform.ContextLost() || !DueNow(page, nowMs)) return 0.0;
    page.run->Frame();
    if (!page.run->Failure().empty()) platform::ShowPageMessage(page.run->Failure());
    if (!page.run->Done()) {
        const double rest = page.run->RestFor();
        if (rest > 0.0) page.run->Resting();
        return std::max(rest, 0.0);
    }
    page.run->Finish();
#ifdef KROVELA_DEV_TOOLS
    platform::PageMemory::Report();
#endif
    return platform::AnimationFrames::STOP;
}

app::StartOptions StartOptions(const Page& page) {
    app::StartOptions start;
    start.scene = page.query.scene;
    return start;
}

void ReadContent(Page& page) {
    if (!page.read) page.read = app::ReadGameContent(page.content, StartOptions(page));
}

void StartGame(bool storageKept) {
    Page& page = *g_page;
    if (storageKept) {
        engine::AtomicFile::SetChangedHook(
            [](const std::filesystem::path& path) { WebStorage::Changed(path.string()); });
        // A player who has won once has progress worth keeping.
        GameManager::OnGameOver.Add(
            [](bool won) {
                if (won) WebStorage::AskToKeepOnce();
            },
            g_page);
    }
    engine::DataFolder::SetPath(DATA_FOLDER);
    engine::DataFolder::EnsureWritable();
    app::StartOptions start = StartOptions(page);
    // A storage that fails at once answers before the content was read.
    ReadContent(page);
    start.languages = platform::WebPlatform::PreferredLanguages();
    start.reducesMotion = platform::WebPlatform::ReducesMotion();
    start.platformName = "web";
    start.analytics = PageAnalyticsService::Transport(page.post);
    // The collector: ?KROVELA_ANALYTICS_URL=… (the environment's switch), else the content's.
    if (const std::string fault = app::StartGame(page.world, page.content, start, &*page.read);
        !fault.empty()) {
        Fail(fault);
        return;
    }
    platform::PageTextsReady();
    if (!storageKept)
        platform::ShowPageMessage(engine::Texts::Get("storage_refused"), platform::PageMessageKind::Notice);
    page.options.fontPath = FONT_PATH;
    page.options.frames = page.query.frames;

    const app::WindowKnobs knobs = app::WindowKnobs::FromEnvironment();
    page.run = std::make_unique<app::WindowedRun>(page.world, page.options, knobs);
    platform::WebPlatform::Settings settings;
    if (knobs.multisamples) settings.antialias = *knobs.multisamples > 0;
    if (!page.platform.Open(settings)) {
        Fail(page.platform.Error());
        return;
    }
    std::fprintf(stderr, "krovela: drawing with %s, %s\n", page.platform.Renderer().c_str(),
                 page.platform.Antialiased() ? "multisampled" : "without multisampling");
    std::string error;
    if (!page.run->Start(page.platform, true, std::make_unique<platform::WebHaptics>(), error)) {
        Fail(error);
        return;
    }
#ifdef KROVELA_DEV_TOOLS
    PageTestHooks::Install(page.world, page.platform);
#endif
    page.platform.SetWake(platform::AnimationFrames::Wake);
    platform::AnimationFrames::Run(OnAnimationFrame);
}

}  // namespace

int main() {
    g_page = new Page();
    g_page->query = PageQuery::FromLocation();
    // Switches of the desktop's environment come as query values: ?KROVELA_FRAME_STATS=1.
    for (const auto& [name, value] : g_page->query.environment) setenv(name.c_str(), value.c_str(), 1);
    WebStorage::Mount(DATA_FOLDER, StartGame);
    // The content needs nothing saved: it is read while the browser opens the
    // storage, whose answer comes once this returns.
    ReadContent(*g_page);
    return 0;
}
