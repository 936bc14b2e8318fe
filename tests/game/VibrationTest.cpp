/*
 * Checks the vibration switch and the pulses it lets through. The world records what is played,
 * and the temporary data folder holds the saved switch, which Initialize reads back.
 */
#include <gtest/gtest.h>

#include "core/Vibration.h"
#include "engine/Haptics.h"
#include "engine/SaveFile.h"
#include "engine/World.h"
#include "game/TempDataFolder.h"

namespace {

class VibrationTest : public ::testing::Test {
protected:
    // The switch is static and outlives a test, so it is turned on again while the temporary
    // folder still exists.
    void TearDown() override { Vibration::SetEnabled(true); }  // as a fresh install has it
    TempDataFolder data;
    engine::World world;
};

}  // namespace

TEST_F(VibrationTest, OnByDefaultAndPlaysOneConstantPulse) {
    Vibration::Initialize();
    EXPECT_TRUE(Vibration::IsEnabled());
    Vibration::Vibrate(Vibration::DURATION_SHORT);
    Vibration::Vibrate(0.5f, 2.0f, 60.0f);  // frequency clamped into 0..1
    const auto& played = world.haptics().Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_FLOAT_EQ(played[0].amplitude, 1.0f);
    EXPECT_FLOAT_EQ(played[0].frequency, 1.0f);
    // Durations are given in milliseconds and played in seconds, so 60 becomes 0.06.
    EXPECT_FLOAT_EQ(played[0].seconds, 0.02f);
    EXPECT_FLOAT_EQ(played[1].amplitude, 0.5f);
    EXPECT_FLOAT_EQ(played[1].frequency, 1.0f);
    EXPECT_FLOAT_EQ(played[1].seconds, 0.06f);
}

TEST_F(VibrationTest, SwitchedOffItPlaysNothingAndTheChoiceIsSaved) {
    Vibration::SetEnabled(false);
    Vibration::Vibrate(Vibration::DURATION_LONG);
    EXPECT_TRUE(world.haptics().Played().empty());

    TempDataFolder::Restart();
    // The fallback is true, so false can only come from a stored value.
    EXPECT_FALSE(engine::SaveFile::GetBool(Vibration::VIBRATION_ENABLED, true));
    Vibration::SetEnabled(true);
    TempDataFolder::Restart();
    Vibration::Initialize();
    EXPECT_TRUE(Vibration::IsEnabled());
}

TEST_F(VibrationTest, InitializeReadsTheSavedSwitch) {
    engine::SaveFile::SetBool("vibration_enabled", false);
    TempDataFolder::Restart();
    Vibration::Initialize();
    EXPECT_FALSE(Vibration::IsEnabled());
}
