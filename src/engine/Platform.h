#pragma once

namespace engine {

// Facilities of the window the game runs in. The windowed driver provides one;
// headless runs have none.
class Platform {
public:
    virtual ~Platform() = default;
    virtual bool IsMobile() const { return false; }
};

}  // namespace engine
