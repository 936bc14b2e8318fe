/*
 * Runs a state machine by name: each step first tries the transitions, then adds time, then moves
 * on from states that have run out. Play, transitions and finished states all change state through
 * Enter, which restarts the time and counts the entry. States are looked up by name at each use,
 * so replacing one takes effect at the next lookup.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

void Animator::Awake() {
    // A state chosen by Play before Awake is kept.
    if (_current.empty()) Enter(defaultState);
}

void Animator::Update() {
    Advance(world().clock.deltaTime);
}

void Animator::AddState(State state) {
    auto it =
        std::find_if(_states.begin(), _states.end(), [&](const State& s) { return s.name == state.name; });
    if (it != _states.end())
        *it = std::move(state);
    else
        _states.push_back(std::move(state));
}

void Animator::AddTransition(Transition transition) {
    _transitions.push_back(std::move(transition));
}

bool Animator::HasState(const std::string& name) const {
    return Find(name) != nullptr;
}

const Animator::State* Animator::Find(const std::string& name) const {
    for (const State& s : _states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Play(const std::string& state) {
    if (!Find(state)) {
        Log::Warning("Animator.Play: no state '" + state + "' on '" + gameObject().Name() + "'");
        return;
    }
    Enter(state);
}

void Animator::Enter(const std::string& name) {
    _current = name;
    _time = 0.0f;
    ++_playCount;
}

float Animator::NormalizedTime() const {
    const State* s = Find(_current);
    // An unknown or zero-length state reads as finished, which also avoids dividing by zero.
    if (!s || s->length <= 0.0f) return 1.0f;
    return _time / s->length;
}

void Animator::SetBool(const std::string& name, bool value) {
    _bools[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetFloat(const std::string& name, float value) {
    _floats[name] = value;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it != _floats.end() ? it->second : 0.0f;
}

void Animator::ApplyTransitions() {
    for (const Transition& t : _transitions) {
        if (!t.from.empty() && t.from != _current) continue;
        // Skipping the current state keeps a parameter that stays set from restarting it each
        // step. A parameter never set counts as false, so a transition waiting for false can fire
        // at once.
        if (t.to == _current || GetBool(t.parameter) != t.value || !Find(t.to)) continue;
        Enter(t.to);
        // At most one transition per step; the one added first wins.
        return;
    }
}

void Animator::Advance(float dt) {
    ApplyTransitions();
    _time += std::max(0.0f, dt) * speed;
    // A long step may finish several short states; a few hops are plenty.
    for (int hop = 0; hop < 8; ++hop) {
        const State* s = Find(_current);
        if (!s || s->loop || _time < s->length) return;
        if (s->hold) {
            _time = s->length;
            return;
        }
        // Time left over carries into the next state: at 0.7 s in a 0.5 s state, the next one
        // starts at 0.2 s. It is saved first because Enter resets the time.
        float rest = _time - s->length;
        std::string next = s->next.empty() ? defaultState : s->next;
        if (!Find(next)) next = defaultState;
        Enter(next);
        _time = rest;
    }
}

}  // namespace engine
