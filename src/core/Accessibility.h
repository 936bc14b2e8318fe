#pragma once

// The player's comfort switches, saved like the sound's: reduced motion (shakes,
// bounces and pulsations become short fades; the battle's rules and timings stay)
// and larger text (the interface's texts a quarter larger where their boxes have
// room, never smaller than usual).
class Accessibility {
public:
    static constexpr const char* REDUCED_MOTION = "reduced_motion";
    static constexpr const char* LARGER_TEXT = "larger_text";
    static constexpr float LARGER_TEXT_SCALE = 1.25f;

    // What the device asks for when the player has not chosen (the page's
    // prefers-reduced-motion); told by the platform before the world is built.
    static void SetDeviceReducesMotion(bool reduces) { _deviceReducesMotion = reduces; }
    // Reads the saved switches. Runs before the first scene is built.
    static void Initialize();

    static bool ReducedMotion() { return _reducedMotion; }
    static void SetReducedMotion(bool on);
    static bool LargerText() { return _largerText; }
    static void SetLargerText(bool on);

private:
    static inline bool _deviceReducesMotion = false;
    static inline bool _reducedMotion = false;
    static inline bool _largerText = false;
};
