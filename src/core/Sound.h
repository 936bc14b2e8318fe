#pragma once

// The saved on/off switch of the game's sound effects, kept like the vibration's.
class Sound {
public:
    static constexpr const char* SOUND_ENABLED = "sound_enabled";

    // Reads the saved switch (on when nothing is saved). Runs once per launch,
    // right after the first scene has been loaded, before its first frame.
    static void Initialize();
    static bool IsEnabled() { return _isEnabled; }
    // Switches sound on or off and saves the choice; switching off silences what
    // is sounding at once.
    static void SetEnabled(bool enabled);

private:
    static inline bool _isEnabled = true;
};
