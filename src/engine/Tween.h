#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Ease.h"
#include "engine/Object.h"
#include "engine/Scheduler.h"
#include "engine/Task.h"

namespace engine {

class GameObject;
class Sequence;
class TweenManager;

enum class LoopType {
    Restart,     // each cycle starts again from the start value
    Yoyo,        // every other cycle runs backwards
    Incremental  // each cycle continues from where the last one ended
};

enum class RotateMode {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // Euler angles interpolated as given: 0 to 360 is a full turn
    LocalAxisAdd    // the angles are added about the object's own axes
};

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

// A value animated over a duration with an easing curve, an optional delay and
// loops. Made by the Tweens factories; the world's TweenManager advances it in
// the tween phase of each frame. Start values are read when the tween starts
// (after its delay). Setters chain: Tweens::Move(...)->SetEase(...)->SetDelay(...).
class Tween : public std::enable_shared_from_this<Tween> {
public:
    Tween() = default;
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    TweenPtr SetEase(Ease ease);
    TweenPtr SetDelay(float seconds);
    // loops: number of cycles, -1 forever.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advances by real time, ignoring the clock's time scale.
    TweenPtr SetUpdate(bool ignoreTimeScale);
    TweenPtr SetId(const void* id);
    TweenPtr SetId(std::string id);
    TweenPtr SetId(const char* id) { return SetId(std::string(id)); }
    TweenPtr SetTarget(const void* target);
    // Killed (not completed, no callbacks) when that object is destroyed; the
    // tween never touches it afterwards.
    TweenPtr SetLink(GameObject& object);
    // The duration argument is a speed (units or degrees per second): the real
    // duration is the distance covered divided by it, known when the tween starts.
    TweenPtr SetSpeedBased(bool speedBased = true);
    // The end value is an offset from the start value.
    TweenPtr SetRelative(bool relative = true);
    // Values are rounded to whole numbers.
    TweenPtr SetSnapping(bool snapping = true);
    // false: the tween stays alive (and can be restarted) after completing.
    TweenPtr SetAutoKill(bool autoKill);
    // A loop that only adorns a screen (a marker bobbing): alone, it asks for no
    // more than this many frames a second (World::SecondsUntilWanted); while
    // anything else moves it plays every frame. 0 (the default): every frame.
    TweenPtr SetIdleFrameRate(float framesPerSecond);
    float IdleFrameRate() const { return _idleFrameRate; }
    TweenPtr OnComplete(std::function<void()> callback);
    TweenPtr OnKill(std::function<void()> callback);
    TweenPtr OnUpdate(std::function<void()> callback);
    TweenPtr OnStart(std::function<void()> callback);

    // Stops the tween; with complete, first jumps to the end values and runs OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end values (OnComplete only withCallbacks); an endless tween
    // cannot complete and is left alone.
    void Complete(bool withCallbacks = true);
    void Pause();
    void Play();
    // From the beginning again, delay included, with the start values read the first time.
    void Restart();

    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && !_paused && !_complete; }
    bool IsComplete() const { return _complete; }
    bool IsInSequence() const { return _sequence != nullptr; }
    // Seconds of one cycle (or of all cycles: infinity when endless), delay excluded.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the start, delay excluded, loops included.
    float Elapsed() const { return _position; }
    float Delay() const { return _delay; }
    int Loops() const { return _loops; }
    Ease GetEase() const;
    const void* Target() const { return _target; }
    const void* IdPointer() const { return _idPointer; }
    const std::string& IdString() const { return _idString; }
    bool IgnoresTimeScale() const { return _ignoreTimeScale; }

    // Awaitable in tasks and routines: resumes when the tween completes or is
    // killed (a tween of a destroyed object is killed, so the wait always ends).
    struct CompletionAwaiter {
        TweenPtr tween;
        std::coroutine_handle<> registered;
        bool await_ready() const noexcept { return !tween || tween->_killed || tween->_complete; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            detail::RoutinePromiseBase* routine = nullptr;
            if constexpr (detail::IS_ROUTINE_PROMISE<P>) routine = &h.promise();
            tween->AddWaiter(h, detail::OwnerOf(h), routine);
            registered = h;
        }
        void await_resume() noexcept { registered = {}; }
        explicit CompletionAwaiter(TweenPtr t) : tween(std::move(t)) {}
        CompletionAwaiter(CompletionAwaiter&& other) noexcept
            : tween(std::move(other.tween)), registered(std::exchange(other.registered, {})) {}
        CompletionAwaiter& operator=(CompletionAwaiter&&) = delete;
        ~CompletionAwaiter() {
            // The awaiting coroutine was ended while it waited: forget it.
            if (registered && tween) tween->RemoveWaiter(registered);
        }
    };
    CompletionAwaiter AwaitCompletion() { return CompletionAwaiter(shared_from_this()); }

    // --- Driving (the manager and sequences) ------------------------------------
    // Advances by dt seconds: first through the delay, then through the cycles.
    void Advance(float dt);
    // Places a tween that sits in a sequence at `local` seconds of its own time
    // (delay included).
    void GotoSequenced(float local, bool fireCallbacks);
    // Delay plus all cycles: the span the tween takes inside a sequence.
    float SequencedSpan() const;
    // Ends the tween silently (no values, no callbacks) and releases its awaiters.
    void Abandon();
    // The link's object is gone.
    bool IsLinkDead() const { return _hasLink && !_link->alive; }

protected:
    // Reads the start values (and, when speed-based, returns the distance covered;
    // otherwise the return value is ignored).
    virtual float Startup() { return 0.0f; }
    // Applies the value at eased progress `eased` of cycle `cycle` (0-based).
    virtual void Apply(float eased, int cycle) {
        (void)eased;
        (void)cycle;
    }
    // Sequences end their children with them.
    virtual void OnKilled(bool runCallbacks) { (void)runCallbacks; }
    // Drops the callbacks (and what they hold) once the tween is gone from the manager.
    virtual void Dispose();
    virtual bool CanBeSpeedBased() const { return true; }
    // Linear for sequences, the project default for the rest.
    virtual Ease DefaultEase() const;

    void SetDurationValue(float seconds) { _duration = seconds; }
    bool IsSnapping() const { return _snapping; }
    bool IsRelative() const { return _relative; }
    LoopType GetLoopType() const { return _loopType; }
    // Uneased progress through the current cycle (0..1), for shapes that run on plain time.
    float Progress() const { return _progress; }
    // Whether the placement being applied runs callbacks (Complete(false) does not).
    bool Firing() const { return _firing; }
    bool HasStarted() const { return _started; }

private:
    friend class Sequence;
    friend class TweenManager;

    void Goto(float position, bool fireCallbacks);
    void Begin(bool fireCallbacks);
    void FinishKill(bool runCallbacks);
    void ReleaseWaiters();
    void AddWaiter(std::coroutine_handle<> h, LifeToken owner, detail::RoutinePromiseBase* routine);
    void RemoveWaiter(std::coroutine_handle<> h);
    void Fire(const std::function<void()>& callback);

    struct Waiter {
        std::coroutine_handle<> handle;
        LifeToken owner;
        detail::RoutinePromiseBase* routine;
    };

    float _duration = 0.0f;
    float _delay = 0.0f;
    float _delayElapsed = 0.0f;
    float _idleFrameRate = 0.0f;
    float _position = 0.0f;
    float _progress = 0.0f;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::Unset;
    bool _ignoreTimeScale = false;
    bool _speedBased = false;
    bool _relative = false;
    bool _snapping = false;
    bool _autoKill = true;
    bool _paused = false;
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    bool _hasLink = false;
    bool _firing = true;
    const void* _target = nullptr;
    const void* _idPointer = nullptr;
    std::string _idString;
    LifeToken _link;
    Sequence* _sequence = nullptr;  // the sequence that owns this tween, if any
    std::function<void()> _onComplete;
    std::function<void()> _onKill;
    std::function<void()> _onUpdate;
    std::function<void()> _onStart;
    std::vector<Waiter> _waiters;
};

}  // namespace engine
