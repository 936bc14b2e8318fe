/*
 * Checks the order and timing of component callbacks, tasks, references and the index of
 * components in effect, by stepping a bare world with fixed frames of 1/60 s. Probe components
 * append each callback to one shared list that the fixture clears before every test, and the tests
 * compare the list with the expected sequence. Creation is collected in a build scope and
 * destruction is put off to the end of a frame, so much depends on which side of a Frame call
 * something is read. The last test makes the start and destroy queues refill themselves to reach
 * their limits per frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Task.h"
#include "engine/World.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Shared by the probes of a test. It lives outside the world, so callbacks made during destruction
// can still be read afterwards.
std::vector<std::string> g_calls;

class Probe : public Component {
public:
    std::string tag;

protected:
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

// Creates a probe without a build scope, so its Awake entry is logged with an empty tag. Tests
// that compare the call list set the tag inside a scope instead.
Probe* MakeProbe(World& w, const std::string& tag, bool active = true) {
    GameObject* g = w.CreateObject(tag);
    g->SetActive(active);
    auto* p = g->AddComponent<Probe>();
    p->tag = tag;  // set after Awake here: this object is created outside a build scope
    return p;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    World world;
};

}  // namespace

TEST_F(LifecycleTest, CreateDeactivateReactivateDestroy) {
    GameObject* g = nullptr;
    {
        World::BuildScope scope(world);
        g = world.CreateObject("a");
        g->AddComponent<Probe>()->tag = "a";
        EXPECT_TRUE(g_calls.empty()) << "lifecycle waits for the build to finish";
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);
    g->SetActive(false);
    world.Frame(1.0f / 60);
    g->SetActive(true);
    // Destroyed before the next frame: that frame brings OnDisable and OnDestroy but no further
    // Update. Switching the object off and on repeats OnEnable, while Awake and Start happen once.
    world.Destroy(g);
    world.Frame(1.0f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update",
                                                 "a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, CreatedInactiveAwakesOnFirstActivationAndDestroyedBeforeFirstFrame) {
    GameObject* g = nullptr;
    {
        World::BuildScope scope(world);
        g = world.CreateObject("b");
        g->SetActive(false);
        g->AddComponent<Probe>()->tag = "b";
    }
    // A frame passes with the object inactive and nothing is called. Awake is not lost, though: it
    // comes with the first activation.
    world.Frame(1.0f / 60);
    EXPECT_TRUE(g_calls.empty());
    g->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
    // No frame ran between activation and destruction, so Start and Update are missing from the
    // expected list, while OnDisable and OnDestroy still answer the earlier calls.
    world.Destroy(g);
    world.Frame(1.0f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.OnDisable", "b.OnDestroy"}));

    g_calls.clear();
    GameObject* never = nullptr;
    {
        World::BuildScope scope(world);
        never = world.CreateObject("c");
        never->SetActive(false);
        never->AddComponent<Probe>()->tag = "c";
    }
    world.Destroy(never);
    world.Frame(1.0f / 60);
    EXPECT_TRUE(g_calls.empty()) << "a component that never woke gets no OnDestroy";
}

TEST_F(LifecycleTest, DestroyedObjectReadableUntilFrameEndThenRefsReadNone) {
    Probe* p = MakeProbe(world, "d");
    Ref<Probe> ref(p);
    Ref<GameObject> objRef(&p->gameObject());
    // Destroy marks the object for the end of the frame. Until then references resolve and its
    // data can be read; afterwards they test false, and using one throws instead of reaching freed
    // memory.
    world.Destroy(&p->gameObject());
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref->tag, "d");
    world.Frame(1.0f / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_THROW((void)ref->tag, MissingReferenceError);
}

namespace {
class Walker : public Component {
public:
    int steps = 0;
    Task<> Walk() {
        ++steps;  // before the first suspension: visible to the caller at once
        co_await NextFrame();
        ++steps;
        co_await Delay(100);
        ++steps;
    }
};

// The exception is thrown after a suspension, so it surfaces from inside a later frame and has to
// be stored in the task until the awaiter picks it up.
Task<int> Fails() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

Task<int> Outer(bool& caught) {
    try {
        co_return co_await Fails();
    } catch (const std::runtime_error&) {
        caught = true;
    }
    co_return 7;
}
}  // namespace

TEST_F(LifecycleTest, TasksStartEagerlyResumeLaterAndPropagateFailures) {
    auto* w = world.CreateObject("w")->AddComponent<Walker>();
    Task<> t = w->Walk();
    EXPECT_EQ(w->steps, 1);
    world.Frame(1.0f / 60);
    EXPECT_EQ(w->steps, 2);
    // Six frames of 1/60 s add up to the 100 ms of the delay, which began when the previous frame
    // resumed the task.
    for (int i = 0; i < 6; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(w->steps, 3);
    EXPECT_TRUE(t.IsDone());

    bool caught = false;
    Task<int> o = Outer(caught);
    // One frame is enough for the whole chain: the inner task resumes and throws, and the awaiting
    // one catches it and returns 7.
    world.Frame(1.0f / 60);
    ASSERT_TRUE(o.IsDone());
    EXPECT_TRUE(caught);
    EXPECT_EQ(o.Result(), 7);
}

TEST_F(LifecycleTest, TaskOfDestroyedOwnerEndsAndAwaiterSeesCancellation) {
    auto* w = world.CreateObject("w")->AddComponent<Walker>();
    Task<> t = w->Walk();
    // The task is suspended at its first wait when its owner goes. It must end rather than resume
    // on a freed component, and asking for its result reports the cancellation.
    world.Destroy(&w->gameObject());
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);
    ASSERT_TRUE(t.IsDone());
    EXPECT_THROW(t.Result(), TaskCancelledError);
}

TEST_F(LifecycleTest, WhenAllWaitsForEveryTask) {
    auto* a = world.CreateObject("a")->AddComponent<Walker>();
    auto* b = world.CreateObject("b")->AddComponent<Walker>();
    Task<> all = WhenAll(a->Walk(), b->Walk());
    EXPECT_FALSE(all.IsDone());
    for (int i = 0; i < 8; ++i) world.Frame(1.0f / 60);
    EXPECT_TRUE(all.IsDone());
    // Three steps for each of the two walkers. They need one frame for the first wait and six for
    // the delay, so eight frames leave one to spare.
    EXPECT_EQ(a->steps + b->steps, 6);
}

// The renderer draws what the in-effect index lists, so a component must leave it
// whenever it stops being in effect, or a frame would draw a freed object.
TEST_F(LifecycleTest, InEffectIndexFollowsEnableDisableAndDestruction) {
    auto listed = [&] {
        std::vector<std::string> names;
        for (MeshRenderer* r : world.inEffect().Of<MeshRenderer>()) names.push_back(r->gameObject().Name());
        return names;
    };
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b");
    GameObject* child = world.CreateObject("child");
    child->transform().SetParent(&b->transform());
    MeshRenderer* ra = a->AddComponent<MeshRenderer>();
    b->AddComponent<MeshRenderer>();
    child->AddComponent<MeshRenderer>();
    EXPECT_EQ(listed(), (std::vector<std::string>{"a", "b", "child"}));

    ra->SetEnabled(false);
    b->SetActive(false);  // takes the child with it
    EXPECT_TRUE(listed().empty());
    b->SetActive(true);
    ra->SetEnabled(true);
    // Components are listed in the order they came into effect, not in creation order, so the
    // renderer that was enabled last moves to the end.
    EXPECT_EQ(listed(), (std::vector<std::string>{"b", "child", "a"}));

    world.Destroy(b);
    EXPECT_EQ(listed().size(), 3u) << "destruction waits for the end of the frame";
    world.Frame(1.0f / 60);
    EXPECT_EQ(listed(), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(world.inEffect().Of<Camera>().empty()) << "kinds have lists of their own";
}

namespace {

// Each Start adds the next one: a chain longer than a frame's passes over the queue.
class Spawner : public Component {
public:
    // Static because every link of the chain is a separate component. The test resets it before
    // use, since it outlives a world.
    static inline int started = 0;
    int left = 0;

protected:
    void Start() override {
        ++started;
        // The component is added while the start queue is being worked through, and it is started
        // in a later pass of the same frame as long as the limit allows.
        if (left > 0) gameObject().AddComponent<Spawner>()->left = left - 1;
    }
};

// Each OnDestroy destroys the next object of a chain.
class Domino : public Component {
public:
    static inline int fallen = 0;
    GameObject* next = nullptr;

protected:
    void OnDestroy() override {
        ++fallen;
        if (next) gameObject().world().Destroy(next);
    }
};

}  // namespace

TEST_F(LifecycleTest, QueuesThatKeepRefillingStopForTheFrameAndSaySo) {
    engine::testing::LogCapture log;
    Spawner::started = 0;
    // 99 left plus the first one makes a chain of 100. The first frame stops at 64 starts and logs
    // once; the other 36 fit in the second, so no further message appears.
    world.CreateObject("spawner")->AddComponent<Spawner>()->left = 99;
    world.Frame(1.0f / 60);
    EXPECT_EQ(Spawner::started, 64);
    EXPECT_EQ(log.Count("Start calls kept creating components"), 1);
    world.Frame(1.0f / 60);
    EXPECT_EQ(Spawner::started, 100) << "the rest start in the next frame";
    EXPECT_EQ(log.Count("Start calls kept creating components"), 1);

    Domino::fallen = 0;
    std::vector<GameObject*> chain;
    // All objects are created before any link is set, because each one points to its successor in
    // the list.
    for (int i = 0; i < 100; ++i) chain.push_back(world.CreateObject("domino"));
    for (int i = 0; i < 100; ++i)
        chain[i]->AddComponent<Domino>()->next = i + 1 < 100 ? chain[i + 1] : nullptr;
    world.Destroy(chain[0]);
    world.Frame(1.0f / 60);
    // The same limit holds for destruction: 64 objects fall in this frame, and the remaining 36
    // stay queued for the next.
    EXPECT_EQ(Domino::fallen, 64);
    EXPECT_EQ(log.Count("OnDestroy handlers kept destroying more"), 1);
    world.Frame(1.0f / 60);
    EXPECT_EQ(Domino::fallen, 100);
}
