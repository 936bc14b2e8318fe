#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Tween.h"

namespace engine {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

// Tweens, intervals and callbacks laid out on one timeline that plays as a
// single tween (linear easing unless another is set). A tween placed in a
// sequence is driven by it and leaves the manager's list.
class Sequence : public Tween {
public:
    // At the current end of the timeline.
    SequencePtr Append(TweenPtr tween);
    // At the start time of the previously appended or joined item.
    SequencePtr Join(TweenPtr tween);
    // At an absolute time; does not change where Join places.
    SequencePtr Insert(float at, TweenPtr tween);
    // At the start; everything else moves back by its span.
    SequencePtr Prepend(TweenPtr tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr PrependInterval(float seconds);
    SequencePtr AppendCallback(std::function<void()> callback);
    SequencePtr InsertCallback(float at, std::function<void()> callback);

    int ItemCount() const { return static_cast<int>(_items.size()); }

protected:
    float Startup() override;
    void Apply(float eased, int cycle) override;
    void OnKilled(bool runCallbacks) override;
    void Dispose() override;
    bool CanBeSpeedBased() const override { return false; }
    Ease DefaultEase() const override { return Ease::Linear; }

private:
    struct Item {
        float start = 0.0f;
        TweenPtr tween;                  // or none for a callback
        std::function<void()> callback;  // fired when the timeline passes start
    };
    void Adopt(const TweenPtr& tween);
    void Place(float start, TweenPtr tween);
    void PlaceAt(float time, bool fire);
    SequencePtr Self();

    std::vector<Item> _items;
    float _end = 0.0f;
    float _lastItemStart = 0.0f;
    float _time = -1.0f;  // timeline position last applied (-1: before the start)
    int _cycle = 0;
};

}  // namespace engine
