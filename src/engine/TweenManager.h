#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Tween.h"

namespace engine {

// Runs every live tween once per frame, in the tween phase: game-time tweens by
// the scaled frame time, real-time ones by the unscaled one. A tween added during
// a frame first advances in the next tween phase that begins after it was added.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Add(TweenPtr tween);
    void Update(float deltaTime, float unscaledDeltaTime);

    // Each returns how many tweens it affected.
    int Kill(const void* targetOrId, bool complete = false);
    int Kill(const std::string& id, bool complete = false);
    int Complete(const void* targetOrId, bool withCallbacks = true);
    int Complete(const std::string& id, bool withCallbacks = true);
    int KillAll(bool complete = false);
    // Live tweens that are neither paused nor complete.
    int PlayingCount() const;
    int ActiveCount() const;
    // Seconds until the tweens want a frame: 0 while any plays every frame, the
    // shortest period of those with an idle frame rate, infinity when none is active.
    double SecondsUntilWanted() const;

private:
    template <class Match, class Action>
    int ForEachMatching(Match match, Action action);
    void Merge();

    std::vector<TweenPtr> _tweens;
    std::vector<TweenPtr> _added;
    bool _updating = false;
};

}  // namespace engine
