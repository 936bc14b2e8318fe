#pragma once

namespace engine {

class Input;

// Delivers pointer presses, releases and clicks to interface elements.
class EventSystem {
public:
    void Process(Input& input);
    bool IsPointerOverInterface() const { return false; }
};

}  // namespace engine
