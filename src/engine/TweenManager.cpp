/*
 * Owns the tweens that run on their own and steps them once per Update. New tweens collect in
 * _added and Merge moves them to _tweens at the start of an update, so callbacks can add tweens
 * without disturbing the loop. Killed tweens stay listed until the compaction at the end of
 * Update. Tweens owned by a sequence are skipped throughout, since the sequence drives them.
 */
#include "engine/TweenManager.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace engine {

TweenManager::~TweenManager() {
    // World shutdown: no values, no callbacks (their objects are gone); waiting
    // coroutines are handed back to be ended.
    Merge();
    for (size_t i = 0; i < _tweens.size(); ++i) {
        TweenPtr t = _tweens[i];
        t->Abandon();
        t->Dispose();
    }
    // Merge emptied _added, so this loop handles what arrived while the first one was ending
    // tweens and their waiting coroutines.
    for (size_t i = 0; i < _added.size(); ++i) {
        TweenPtr t = _added[i];
        t->Abandon();
        t->Dispose();
    }
}

// A null tween is ignored, which lets the other methods dereference entries of both lists without
// a test.
void TweenManager::Add(TweenPtr tween) {
    if (tween) _added.push_back(std::move(tween));
}

void TweenManager::Merge() {
    for (auto& t : _added) {
        // A tween put into a sequence after being added loses its entry here, when _added is
        // cleared.
        if (t->_sequence) continue;
        if (t->_killed)
            t->Dispose();
        else
            _tweens.push_back(std::move(t));
    }
    _added.clear();
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // A nested call from a callback would merge and compact _tweens under the running loop, so it
    // does nothing.
    if (_updating) return;
    _updating = true;
    Merge();
    // Tweens added from here on (by callbacks) wait in _added for the next frame.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = _tweens[i].get();
        // An earlier callback in this same pass may have killed this tween or moved it into a
        // sequence.
        if (t->_killed || t->_sequence) continue;
        t->Advance(t->_ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    }
    // Compacts in place and keeps the order: of five entries with 1 and 3 killed, 0, 2 and 4 move
    // to slots 0, 1 and 2 and the size becomes 3. Dispose waits until this point so that a tween
    // killed by its own callback does not destroy that function while it runs.
    size_t w = 0;
    for (size_t r = 0; r < _tweens.size(); ++r) {
        Tween* t = _tweens[r].get();
        if (t->_killed || t->_sequence) {
            if (t->_killed && !t->_sequence) t->Dispose();
            continue;
        }
        if (w != r) _tweens[w] = std::move(_tweens[r]);
        ++w;
    }
    _tweens.resize(w);
    _updating = false;
}

// Counts the tweens for which the action returns true. _added is visited second, so a matching
// tween added by a callback during the first visit is also acted on.
template <class Match, class Action>
int TweenManager::ForEachMatching(Match match, Action action) {
    int affected = 0;
    auto visit = [&](std::vector<TweenPtr>& list) {
        // Indexes: actions run callbacks, which may add tweens.
        for (size_t i = 0; i < list.size(); ++i) {
            // The copied pointer keeps the tween alive and stays valid if a callback makes the
            // vector reallocate.
            TweenPtr t = list[i];
            if (!t || t->_killed || t->_sequence || !match(*t)) continue;
            if (action(*t)) ++affected;
        }
    };
    visit(_tweens);
    visit(_added);
    return affected;
}

int TweenManager::Kill(const void* targetOrId, bool complete) {
    // Target and pointer id default to null, so a null key would match tweens that never had one
    // set.
    if (!targetOrId) return 0;
    return ForEachMatching(
        [&](const Tween& t) { return t._target == targetOrId || t._idPointer == targetOrId; },
        [&](Tween& t) {
            t.Kill(complete);
            return true;
        });
}

int TweenManager::Kill(const std::string& id, bool complete) {
    // Tweens without a string id hold an empty one, so an empty key would match them all.
    if (id.empty()) return 0;
    return ForEachMatching([&](const Tween& t) { return t._idString == id; },
                           [&](Tween& t) {
                               t.Kill(complete);
                               return true;
                           });
}

int TweenManager::Complete(const void* targetOrId, bool withCallbacks) {
    if (!targetOrId) return 0;
    return ForEachMatching(
        [&](const Tween& t) { return t._target == targetOrId || t._idPointer == targetOrId; },
        [&](Tween& t) {
            // Endless tweens cannot complete and finished ones have nothing left to do, so neither
            // is counted as affected.
            if (t._loops < 0 || t._complete) return false;
            t.Complete(withCallbacks);
            return true;
        });
}

int TweenManager::Complete(const std::string& id, bool withCallbacks) {
    if (id.empty()) return 0;
    return ForEachMatching([&](const Tween& t) { return t._idString == id; },
                           [&](Tween& t) {
                               if (t._loops < 0 || t._complete) return false;
                               t.Complete(withCallbacks);
                               return true;
                           });
}

int TweenManager::KillAll(bool complete) {
    return ForEachMatching([](const Tween&) { return true; },
                           [&](Tween& t) {
                               t.Kill(complete);
                               return true;
                           });
}

int TweenManager::PlayingCount() const {
    int n = 0;
    for (const auto& t : _tweens)
        if (!t->_sequence && t->IsPlaying()) ++n;
    for (const auto& t : _added)
        if (!t->_sequence && t->IsPlaying()) ++n;
    return n;
}

// The shortest period wins: idle rates of 10 and 20 give 0.1 and 0.05, so the result is 0.05. A
// single tween without an idle rate makes it 0 at once.
double TweenManager::SecondsUntilWanted() const {
    double wanted = std::numeric_limits<double>::infinity();
    for (const auto* list : {&_tweens, &_added})
        for (const auto& t : *list) {
            if (t->_sequence || !t->IsActive()) continue;
            if (t->_idleFrameRate <= 0.0f) return 0.0;
            wanted = std::min(wanted, 1.0 / double(t->_idleFrameRate));
        }
    return wanted;
}

// Includes paused tweens and completed ones kept alive, which PlayingCount leaves out.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (const auto& t : _tweens)
        if (!t->_sequence && t->IsActive()) ++n;
    for (const auto& t : _added)
        if (!t->_sequence && t->IsActive()) ++n;
    return n;
}

}  // namespace engine
