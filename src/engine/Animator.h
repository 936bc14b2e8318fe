#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace engine {

// A model's animation controller: named states, each a clip of some length, and
// named boolean and float parameters. It keeps the current state and the time in
// it; the renderer turns these into motion. A state that does not loop moves on
// to its `next` state (the default state when `next` is empty) once it has run
// its length, unless it holds its last pose. Transitions on a boolean parameter
// move from one state to another when the parameter takes the given value.
class Animator : public Component {
public:
    struct State {
        State() = default;
        State(std::string name_, float length_ = 0.5f, bool loop_ = false, std::string next_ = {},
              bool hold_ = false)
            : name(std::move(name_)), length(length_), loop(loop_), next(std::move(next_)), hold(hold_) {}

        std::string name;
        float length = 0.5f;  // seconds at speed 1
        bool loop = false;
        std::string next;   // where a finished state goes; empty = defaultState
        bool hold = false;  // stay on the last pose instead of moving on
    };
    struct Transition {
        Transition() = default;
        Transition(std::string from_, std::string to_, std::string parameter_, bool value_ = true)
            : from(std::move(from_)), to(std::move(to_)), parameter(std::move(parameter_)), value(value_) {}

        std::string from;  // empty = any state
        std::string to;
        std::string parameter;
        bool value = true;
    };

    std::string defaultState = "Idle";
    float speed = 1.0f;

    void AddState(State state);  // replaces a state of the same name
    void AddTransition(Transition transition);
    bool HasState(const std::string& name) const;
    // Switches to the state from its start (also when it is the current one). An
    // unknown state is refused with a log line and the current state stays.
    void Play(const std::string& state);
    const std::string& CurrentState() const { return _current; }
    float StateTime() const { return _time; }
    // Time in the state over its length: grows past 1 in a looping state.
    float NormalizedTime() const;
    // Times a state was entered, for tests and effects.
    int PlayCount() const { return _playCount; }

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;  // false when never set
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;  // 0 when never set

    // Advances by dt seconds; Update calls this with the frame's game time.
    void Advance(float dt);

protected:
    void Awake() override;
    void Update() override;

private:
    const State* Find(const std::string& name) const;
    void Enter(const std::string& name);
    void ApplyTransitions();

    std::vector<State> _states;
    std::vector<Transition> _transitions;
    std::map<std::string, bool> _bools;
    std::map<std::string, float> _floats;
    std::string _current;
    float _time = 0.0f;
    int _playCount = 0;
};

}  // namespace engine
