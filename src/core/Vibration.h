#pragma once

// Short haptic pulses for taps and hits, behind one saved on/off switch.
class Vibration {
public:
    static constexpr const char* VIBRATION_ENABLED = "vibration_enabled";
    // Pulse lengths in milliseconds.
    static constexpr float DURATION_SHORT = 20.0f;
    static constexpr float DURATION_MEDIUM = 40.0f;
    static constexpr float DURATION_LONG = 60.0f;

    // Reads the saved switch (on when nothing is saved). Runs once per launch,
    // right after the first scene has been loaded. Until then the switch is on.
    static void Initialize();
    static bool IsEnabled() { return _isEnabled; }
    // Switches pulses on or off and saves the choice.
    static void SetEnabled(bool enabled);

    static void Vibrate(float milliseconds);
    // Amplitude and frequency in 0..1 (values outside are clamped). Does nothing
    // while switched off, for a non-positive length, or with no world running.
    static void Vibrate(float amplitude, float frequency, float milliseconds);

private:
    static inline bool _isEnabled = true;
};
