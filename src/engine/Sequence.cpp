/*
 * Plays child tweens and callbacks along one timeline. The building methods give items a start
 * time and keep _end as the total duration; once the sequence has started they change nothing.
 * During play, Apply turns eased progress into a timeline position and PlaceAt moves the children
 * there, comparing it with _time to choose the direction and the callbacks that were crossed.
 */
#include "engine/Sequence.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

SequencePtr Sequence::Self() {
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

// Runs before the span is read, so loops and speed mode are settled first; an endless child would
// have no finite span. The _sequence pointer also makes the building methods refuse a tween that
// already belongs to a sequence.
void Sequence::Adopt(const TweenPtr& tween) {
    // The sequence drives it from now on; the manager drops it from its own list.
    tween->_sequence = this;
    if (tween->_loops < 0) {
        Log::Warning("an endless tween inside a sequence plays one cycle");
        tween->_loops = 1;
    }
    if (tween->_speedBased) {
        Log::Warning("a speed-based tween inside a sequence takes its speed as its duration");
        tween->_speedBased = false;
    }
}

void Sequence::Place(float start, TweenPtr tween) {
    // The end only grows: with _end at 2, a span of 1 placed at 1.5 moves it to 2.5, while one
    // placed at 0.5 leaves it at 2.
    _end = std::max(_end, start + tween->SequencedSpan());
    _items.push_back({start, std::move(tween), {}});
    SetDurationValue(_end);
}

SequencePtr Sequence::Append(TweenPtr tween) {
    if (!tween || tween.get() == this || tween->_sequence || HasStarted()) return Self();
    Adopt(tween);
    // Recorded before Place moves _end. After appending 2 s and then 1 s, the second starts at 2,
    // the end is 3, and a Join also starts at 2.
    _lastItemStart = _end;
    Place(_end, std::move(tween));
    return Self();
}

SequencePtr Sequence::Join(TweenPtr tween) {
    if (!tween || tween.get() == this || tween->_sequence || HasStarted()) return Self();
    Adopt(tween);
    Place(_lastItemStart, std::move(tween));
    return Self();
}

SequencePtr Sequence::Insert(float at, TweenPtr tween) {
    if (!tween || tween.get() == this || tween->_sequence || HasStarted()) return Self();
    Adopt(tween);
    Place(std::max(0.0f, at), std::move(tween));
    return Self();
}

SequencePtr Sequence::Prepend(TweenPtr tween) {
    if (!tween || tween.get() == this || tween->_sequence || HasStarted()) return Self();
    Adopt(tween);
    const float span = tween->SequencedSpan();
    for (auto& item : _items) item.start += span;
    // Shifted with the items so that a later Join still lines up with the same one.
    _lastItemStart += span;
    _end += span;
    _items.insert(_items.begin(), Item{0.0f, std::move(tween), {}});
    SetDurationValue(_end);
    return Self();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    if (HasStarted()) return Self();
    // No item is added, but a following Join starts together with the interval.
    _lastItemStart = _end;
    _end += std::max(0.0f, seconds);
    SetDurationValue(_end);
    return Self();
}

SequencePtr Sequence::PrependInterval(float seconds) {
    if (HasStarted()) return Self();
    seconds = std::max(0.0f, seconds);
    for (auto& item : _items) item.start += seconds;
    _lastItemStart += seconds;
    _end += seconds;
    SetDurationValue(_end);
    return Self();
}

SequencePtr Sequence::AppendCallback(std::function<void()> callback) {
    if (HasStarted()) return Self();
    // Takes no time and leaves the Join position alone.
    _items.push_back({_end, nullptr, std::move(callback)});
    return Self();
}

SequencePtr Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (HasStarted()) return Self();
    at = std::max(0.0f, at);
    _items.push_back({at, nullptr, std::move(callback)});
    // A callback placed beyond the end lengthens the sequence.
    _end = std::max(_end, at);
    SetDurationValue(_end);
    return Self();
}

float Sequence::Startup() {
    return 0.0f;
}

void Sequence::Apply(float eased, int cycle) {
    const bool fire = Firing();
    const bool yoyo = GetLoopType() == LoopType::Yoyo;
    if (cycle != _cycle) {
        // Play out the cycle that was running, so its callbacks and end values are
        // not skipped; a cycle that starts over then puts every child back first.
        const bool wasBackward = yoyo && (_cycle % 2) == 1;
        // Odd yoyo cycles run backward and so finish at 0; the others finish at _end.
        PlaceAt(wasBackward ? 0.0f : _end, fire);
        if (!yoyo) {
            // Rewinds from last to first without callbacks, so where several children drive the
            // same value, the earliest one has the final say.
            for (size_t i = _items.size(); i-- > 0;) {
                const TweenPtr tween = _items[i].tween;
                if (tween && tween->HasStarted()) tween->GotoSequenced(0.0f, false);
            }
            // Back before the start, so callbacks at time 0 fire again in the new cycle.
            _time = -1.0f;
        }
        _cycle = cycle;
    }
    PlaceAt(eased * _end, fire);
}

void Sequence::PlaceAt(float time, bool fire) {
    // Indexes, not iterators: callbacks run in here.
    if (time >= _time) {
        // A callback fires when its start lies after _time and up to time: moving from 1 to 2
        // fires one at 2 but not one at 1. IsActive is tested each round because a callback may
        // kill the sequence.
        for (size_t i = 0; i < _items.size() && IsActive(); ++i) {
            const float start = _items[i].start;
            if (const TweenPtr tween = _items[i].tween) {
                if (time >= start || tween->HasStarted()) tween->GotoSequenced(time - start, fire);
            } else if (fire && _time < start && start <= time && _items[i].callback) {
                _items[i].callback();
            }
        }
    } else {
        // Going backward fires none of the sequence's own callbacks and visits children last to
        // first, holding those not yet reached at their beginning.
        for (size_t i = _items.size(); i-- > 0 && IsActive();) {
            const TweenPtr tween = _items[i].tween;
            if (tween && tween->HasStarted())
                tween->GotoSequenced(std::max(0.0f, time - _items[i].start), fire);
        }
    }
    _time = time;
}

void Sequence::OnKilled(bool runCallbacks) {
    for (size_t i = 0; i < _items.size(); ++i)
        if (const TweenPtr tween = _items[i].tween) tween->FinishKill(runCallbacks);
}

void Sequence::Dispose() {
    Tween::Dispose();
    for (auto& item : _items) {
        if (item.tween) item.tween->Dispose();
        // Releases whatever the callback captured, which breaks the reference cycle if it holds
        // this sequence.
        item.callback = nullptr;
    }
}

}  // namespace engine
