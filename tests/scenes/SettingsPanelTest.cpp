// The settings panel in the real map and battle scenes, tapped as a player would:
// its gear buttons, its switches, what they save and what they silence.
#include <gtest/gtest.h>

#include <string>

#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsSharing.h"
#include "core/Accessibility.h"
#include "core/Sound.h"
#include "core/Vibration.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Haptics.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SaveFile.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/BattleSpeedStorage.h"
#include "scenes/SettingsPanel.h"
#include "scenes/sound/CarEngineSound.h"
#include "support/BattleFixture.h"
#include "ui/battle/UIBattleSpeed.h"
#include "ui/settings/UISettingsPanel.h"

namespace {

// Drives the built scenes through a harness and compares four things after each tap: the panel's
// own fields, the global switches, the save file, and what the audio and haptics devices recorded.
// A test opens the map or starts a battle, finds the panel in that world, taps its buttons, then
// resets the save store so the next read comes from disk. The sound, vibration and sharing
// settings are process-wide state, so they are put back after each test. Tests that expect silence
// first show that the same action can be heard or felt.
class SettingsPanelTest : public BattleFixture {
protected:
    // These switches are static and outlive the world, so a test that ends with one off would
    // otherwise hand that state to the next test. The base teardown runs last.
    void TearDown() override {
        Sound::SetEnabled(true);
        Vibration::SetEnabled(true);
        AnalyticsSharing::SetCollectorConfigured(false);
        BattleFixture::TearDown();
    }

    // Content is loaded before the harness is made because Register is handed a reference to it,
    // and the scene is built from what was registered. The single step lets the new scene run a
    // frame before anything is tapped.
    void OpenMap() {
        content = std::make_unique<GameContent>(GameScenes::LoadContent(ContentDir().string()));
        harness = std::make_unique<engine::testing::Harness>();
        harness->SetScreenSize(glm::vec2(1080.0f, 1920.0f));
        GameScenes::Register(harness->world(), *content);
        harness->LoadScene("Map");
        harness->Step(1);
    }

    UISettingsPanel* Panel() { return World().FindObjectOfType<UISettingsPanel>(); }

    // The named button inside the object of the given name (the first one found).
    engine::GameObject& Find(const std::string& name) {
        engine::GameObject* g = World().Find(name);
        EXPECT_NE(g, nullptr) << name;
        return *g;
    }
    void Tap(engine::GameObject& g) { harness->TapOn(g); }
    void Tap(engine::Button* b) { harness->TapOn(b->gameObject()); }

    // A finger has to fit both ways, so the smaller side decides: a 300 by 120 button gives 120
    // and fails against FINGER, which works out at 144 canvas units.
    static float ShortSide(engine::Button* b) {
        const glm::vec2 size = b->gameObject().GetComponent<engine::RectTransform>()->sizeDelta;
        return std::min(size.x, size.y);
    }
};

// 48 dp on a phone 360 dp wide, in the canvas's 1080-unit width.
constexpr float FINGER = 48.0f * 1080.0f / 360.0f;

TEST_F(SettingsPanelTest, TheMapsGearOpensSwitchesThatSaveAndSurviveARestart) {
    OpenMap();
    UISettingsPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsOpen());
    // Stops the test here unless there is exactly one gear, which also guards the index 0 used
    // below.
    ASSERT_EQ(panel->_openButtons.size(), 1u);
    EXPECT_GE(ShortSide(panel->_openButtons[0]), FINGER);
    EXPECT_GE(ShortSide(panel->_sound.button), FINGER);
    EXPECT_GE(ShortSide(panel->_vibration.button), FINGER);
    EXPECT_GE(ShortSide(panel->_closeButton), FINGER);

    Tap(panel->_openButtons[0]);
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->_sound.state->text, "ON");
    Tap(panel->_sound.button);
    Tap(panel->_vibration.button);
    EXPECT_FALSE(Sound::IsEnabled());
    EXPECT_FALSE(Vibration::IsEnabled());
    EXPECT_EQ(panel->_sound.state->text, "OFF");
    EXPECT_EQ(panel->_vibration.state->text, "OFF");
    EXPECT_EQ(World().audio().Mixer().ActiveVoices(), 0) << "the car's engine fell silent";
    Tap(panel->_closeButton);
    EXPECT_FALSE(panel->IsOpen());

    // A restart: the switches are read back from the saved file.
    engine::SaveFile::Reset();
    Sound::SetEnabled(true);  // what a fresh process starts with ...
    Vibration::SetEnabled(true);
    // Written after the two SetEnabled calls, so that nothing those calls may store can be what
    // Initialize reads back.
    engine::SaveFile::SetBool(Sound::SOUND_ENABLED, false);  // ... and what the player had saved
    engine::SaveFile::SetBool(Vibration::VIBRATION_ENABLED, false);
    engine::SaveFile::Reset();
    // The live flags are true at this point, so the false values checked next can only have come
    // from the saved file.
    Sound::Initialize();
    Vibration::Initialize();
    EXPECT_FALSE(Sound::IsEnabled());
    EXPECT_FALSE(Vibration::IsEnabled());
}

TEST_F(SettingsPanelTest, TheSwitchesSaveUnderTheirKeys) {
    OpenMap();
    UISettingsPanel* panel = Panel();
    Tap(panel->_openButtons[0]);
    Tap(panel->_sound.button);
    Tap(panel->_vibration.button);
    // What is on disk, read by a fresh store.
    engine::SaveFile::Reset();
    // The keys are spelled out instead of using the constants, so renaming a constant's value,
    // which would orphan players' saved choices, fails here. The default passed is the opposite of
    // the expected value: a key that was never written returns true and fails too.
    EXPECT_FALSE(engine::SaveFile::GetBool("sound_enabled", true));
    EXPECT_FALSE(engine::SaveFile::GetBool("vibration_enabled", true));
    // And back on.
    Tap(panel->_sound.button);
    Tap(panel->_vibration.button);
    engine::SaveFile::Reset();
    EXPECT_TRUE(engine::SaveFile::GetBool("sound_enabled", false));
    EXPECT_TRUE(engine::SaveFile::GetBool("vibration_enabled", false));
}

// Sharing is on by default only where a collector is configured; off empties the
// outbox at once and keeps nothing after, until it is turned on again.
TEST_F(SettingsPanelTest, ShareSwitchDefaultsToTheCollectorAndOffEmptiesTheOutbox) {
    OpenMap();
    UISettingsPanel* panel = Panel();
    Tap(panel->_openButtons[0]);
    EXPECT_GE(ShortSide(panel->_sharing.button), FINGER);
    EXPECT_EQ(panel->_sharing.state->text, "OFF") << "no collector configured";

    // The sharing switch has not been tapped yet, so it is the default that moves from OFF to ON.
    // Refresh is called to bring the open panel's text up to date with it.
    AnalyticsSharing::SetCollectorConfigured(true);
    panel->Refresh();
    EXPECT_EQ(panel->_sharing.state->text, "ON");
    const auto outbox = DataDir() / "analytics" / "events.jsonl";
    AnalyticsEvents::SendEventLevelStart(0);
    // The outbox must hold something first, or its absence after the switch goes off would prove
    // nothing.
    ASSERT_GT(std::filesystem::file_size(outbox), 0u);

    Tap(panel->_sharing.button);
    EXPECT_EQ(panel->_sharing.state->text, "OFF");
    EXPECT_FALSE(std::filesystem::exists(outbox)) << "what waited to be sent is gone";
    AnalyticsEvents::SendEventLevelStart(1);
    EXPECT_FALSE(std::filesystem::exists(outbox)) << "and nothing new is kept";
    engine::SaveFile::Reset();
    EXPECT_FALSE(engine::SaveFile::GetBool(AnalyticsSharing::SHARING_KEY, true)) << "the choice is saved";

    Tap(panel->_sharing.button);
    EXPECT_EQ(panel->_sharing.state->text, "ON");
    AnalyticsEvents::SendEventLevelStart(2);
    EXPECT_GT(std::filesystem::file_size(outbox), 0u);
}

TEST_F(SettingsPanelTest, EachSwitchShowsItsStateInWordAndColourSavesItAndActs) {
    OpenMap();
    UISettingsPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    Tap(panel->_openButtons[0]);
    // With equal colours, every colour check below would pass whatever the panel did.
    ASSERT_NE(panel->_onColor, panel->_offColor);
    struct Row {
        const char* what;
        // A pointer to member, so one loop can reach each row's Toggle through panel->*row.toggle.
        UISettingsPanel::Toggle UISettingsPanel::*toggle;
        const char* key;
        // A function rather than a stored bool, because the state is asked for again after every
        // tap.
        bool (*isOn)();
    };
    const Row rows[] = {
        {"sound", &UISettingsPanel::_sound, "sound_enabled", [] { return Sound::IsEnabled(); }},
        {"vibration", &UISettingsPanel::_vibration, "vibration_enabled",
         [] { return Vibration::IsEnabled(); }},
        {"sharing", &UISettingsPanel::_sharing, AnalyticsSharing::SHARING_KEY,
         [] { return AnalyticsSharing::IsEnabled(); }},
        {"reduced motion", &UISettingsPanel::_reducedMotion, Accessibility::REDUCED_MOTION,
         [] { return Accessibility::ReducedMotion(); }},
        {"larger text", &UISettingsPanel::_largerText, Accessibility::LARGER_TEXT,
         [] { return Accessibility::LargerText(); }}};
    for (const Row& row : rows) {
        const UISettingsPanel::Toggle& toggle = panel->*row.toggle;
        const bool first = row.isOn();
        EXPECT_EQ(toggle.image->color, first ? panel->_onColor : panel->_offColor) << row.what;
        // Each row is flipped and then flipped back: one that starts ON goes OFF, ON, and one that
        // starts OFF goes ON, OFF. Ending where it began keeps sound and vibration on for the rows
        // after it.
        for (bool on : {!first, first}) {
            SCOPED_TRACE(std::string(row.what) + (on ? " on" : " off"));
            // The haptics record is cleared before the tap, because the pulse that confirms
            // vibration may come during it. The audio record is cleared after the tap, so a sound
            // made by the tap itself does not count against the silence expected later.
            World().haptics().ClearRecord();
            Tap(toggle.button);
            World().audio().ClearRecord();
            EXPECT_EQ(row.isOn(), on);
            EXPECT_EQ(toggle.state->text, on ? "ON" : "OFF");
            EXPECT_EQ(toggle.image->color, on ? panel->_onColor : panel->_offColor);
            engine::SaveFile::Reset();
            // The fallback is !on, so a missing key gives the wrong answer instead of passing by
            // luck.
            EXPECT_EQ(engine::SaveFile::GetBool(row.key, !on), on) << "saved at once";
            EXPECT_TRUE(Sound::IsEnabled() || Vibration::IsEnabled()) << "the other switch is left alone";
            // A few frames pass so that the scene can react to the new setting before sound and
            // haptics are examined.
            harness->Step(3);
            if (toggle.button == panel->_sound.button) {
                // Off, nothing more is heard; on again, the car's engine starts once more.
                if (!on) {
                    EXPECT_TRUE(World().audio().PlayedSounds().empty());
                }
                EXPECT_EQ(World().FindObjectOfType<CarEngineSound>()->Voice() != 0, on);
                EXPECT_EQ(World().audio().Mixer().ActiveVoices() > 0, on);
            } else if (toggle.button == panel->_vibration.button) {
                // Vibration just turned on says so in the hand; turned off, nothing.
                ASSERT_EQ(World().haptics().Played().size(), on ? 1u : 0u);
                if (on) {
                    // The constant is divided by 1000 to compare it with a record kept in seconds.
                    EXPECT_FLOAT_EQ(World().haptics().Played()[0].seconds,
                                    Vibration::DURATION_SHORT / 1000.0f);
                }
            }
        }
    }
    // The battle speed and language rows are no on/off switches: they keep their own colour.
    EXPECT_EQ(panel->_battleSpeed.image->color, panel->_speedColor);
    Tap(panel->_battleSpeed.button);
    EXPECT_EQ(panel->_battleSpeed.image->color, panel->_speedColor);
    EXPECT_EQ(panel->_language.image->color, panel->_speedColor);
}

const char* SCARECROWS =
    "{\"FieldSize\": [3, 3], \"Stages\": [{\"HasWall\": false, \"Formation\": [[\"Scarecrow\", "
    "\"Scarecrow\", \"Scarecrow\"], [\"Scarecrow\", \"Scarecrow\", \"Scarecrow\"], [\"Scarecrow\", "
    "\"Scarecrow\", \"Scarecrow\"]]}]}";
// Four entries of four units each, sixteen in all, none upgraded.
const char* MIXED_SQUAD =
    "{\"list\":[{\"UnitType\":1,\"Count\":4,\"Upgrade\":0},{\"UnitType\":2,\"Count\":4,\"Upgrade\":0},"
    "{\"UnitType\":3,\"Count\":4,\"Upgrade\":0},{\"UnitType\":4,\"Count\":4,\"Upgrade\":0}]}";

TEST_F(SettingsPanelTest, TheLeaveDialogsGearOpensThePanelAndWithVibrationOffATapPulsesNothing) {
    UseLevels({SCARECROWS});
    SetSquad(MIXED_SQUAD);
    StartBattle();
    UISettingsPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // Used before and after vibration is turned off, so both halves of the test do the same thing.
    // An ASSERT inside leaves only this lambda, not the whole test, and requires it to return
    // void.
    auto tapASoldier = [&] {
        World().haptics().ClearRecord();
        World().audio().ClearRecord();
        // Taps the first filled cell of row 0, looking from x = 0 to 2, since an earlier turn may
        // have left some of them empty.
        for (int x = 0; x < 3; ++x)
            if (!PlayerCell(x, 0)->IsEmpty()) {
                TapCell(PlayerCell(x, 0));
                break;
            }
        ASSERT_TRUE(WaitForTurnEnd());
        // Sound stays on throughout, so it serves as evidence that the tap did something. Without
        // this, a tap that missed would also give the empty haptics record expected at the end.
        ASSERT_FALSE(World().audio().PlayedSounds().empty()) << "the tap started an attack";
    };
    tapASoldier();
    EXPECT_FALSE(World().haptics().Played().empty()) << "switched on, a tap is felt";

    Tap(Find("LeaveButton"));
    harness->StepSeconds(1.0);
    ASSERT_TRUE(Find("MenuPanel").ActiveSelf());
    ASSERT_EQ(panel->_openButtons.size(), 1u);
    EXPECT_GE(ShortSide(panel->_openButtons[0]), FINGER);
    Tap(panel->_openButtons[0]);
    ASSERT_TRUE(panel->IsOpen());
    Tap(panel->_vibration.button);
    EXPECT_FALSE(Vibration::IsEnabled());
    // The backdrop closes the panel; the leave dialog is still there beneath it.
    harness->TapAt(glm::vec2(20.0f, 20.0f));
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(Find("MenuPanel").ActiveSelf());
    // The dialog is dismissed and given half a second before the next tap is aimed at a soldier.
    Tap(Find("ContinueButton"));
    harness->StepSeconds(0.5);

    tapASoldier();
    EXPECT_TRUE(World().haptics().Played().empty()) << "no pulse reaches the device";
}

TEST_F(SettingsPanelTest, TheDefaultBattleSpeedIsSavedAndTheRunningBattleFollowsIt) {
    StartBattle();
    UISettingsPanel* panel = Panel();
    UIBattleSpeed* speed = World().FindObjectOfType<UIBattleSpeed>();
    ASSERT_TRUE(panel && speed);
    ASSERT_NE(panel->_battleSpeed.button, nullptr);
    EXPECT_GE(ShortSide(panel->_battleSpeed.button), FINGER);
    ASSERT_EQ(speed->Speed(), BattleSpeedStorage::NORMAL);
    panel->Open();
    EXPECT_EQ(panel->_battleSpeed.state->text, UIBattleSpeed::LabelFor(BattleSpeedStorage::NORMAL));
    Tap(panel->_battleSpeed.button);
    // One tap is checked in three places: the stored default, the running battle and the row's
    // label.
    EXPECT_EQ(BattleSpeedStorage::Load(), BattleSpeedStorage::FAST);
    EXPECT_EQ(speed->Speed(), BattleSpeedStorage::FAST);
    EXPECT_EQ(panel->_battleSpeed.state->text, UIBattleSpeed::LabelFor(BattleSpeedStorage::FAST));
    // The third speed, then round to the first; the battle follows every step.
    Tap(panel->_battleSpeed.button);
    EXPECT_EQ(speed->Speed(), BattleSpeedStorage::FASTEST);
    Tap(panel->_battleSpeed.button);
    EXPECT_EQ(speed->Speed(), BattleSpeedStorage::NORMAL);
    // And the other way: the battle's own button shows in the panel when it opens.
    panel->Close();
    // The panel is closed while the battle's button steps the speed from NORMAL to FAST, so the
    // label below shows what Open picks up.
    speed->Toggle();
    panel->Open();
    EXPECT_EQ(panel->_battleSpeed.state->text, UIBattleSpeed::LabelFor(BattleSpeedStorage::FAST));
}

}  // namespace
