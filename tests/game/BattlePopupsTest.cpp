/*
 * Puts three battle pop-ups, the combo message, the leave dialog and the game over panel, on a
 * simulated clock and checks text, overlay alpha and scale at chosen moments. Each fixture owns
 * its own Ui, adds the component to an object in that world and assigns its fields by hand. The
 * tests then call the component and move time on with Frame or Seconds. Scale is read as x alone:
 * 0 means hidden, 1 means fully shown. The waits add up within a test, so changing one shifts
 * every later check in it.
 */
#include <gtest/gtest.h>

#include "support/UiFixture.h"
#include "ui/battle/UIComboMessage.h"
#include "ui/battle/UIGameOverPanel.h"
#include "ui/battle/UILeaveDialog.h"
#include "ui/battle/UITrophyPanel.h"
#include "units/UnitSettings.h"

using ui_fixture::ScaleX;
using ui_fixture::Ui;

namespace {

struct Combo {
    Ui ui;
    UIComboMessage* message = nullptr;
    Combo() {
        // The scope stays open until the constructor returns, so both labels are assigned before
        // it closes.
        engine::World::BuildScope scope(ui.world);
        engine::GameObject* root = ui.Object("Combo");
        message = root->AddComponent<UIComboMessage>();
        message->_textMultiplyer = ui.Text("Multiplier", root);
        message->_textPrecent = ui.Text("Percent", root);
    }
    float Scale() const { return ScaleX(message->gameObject()); }
};

}  // namespace

TEST(UIComboMessageTest, SingleSoldierShowsNothing) {
    Combo c;
    c.ui.Frame();
    c.message->ShowComboMessage(1, 0);
    // Half a second is longer than the 0.35 s pop-up and shorter than the 1.4 s before the shrink,
    // so a scale of 0 here means that nothing started.
    c.ui.Seconds(0.5);
    EXPECT_FLOAT_EQ(c.Scale(), 0.0f);
    EXPECT_EQ(c.message->_textMultiplyer->text, "");
}

TEST(UIComboMessageTest, PopsUpCountsTheBonusAndShrinksAfterItsOwnTime) {
    Combo c;
    c.ui.Frame();
    EXPECT_FLOAT_EQ(c.Scale(), 0.0f) << "hidden from the first frame";
    c.message->ShowComboMessage(2, 20);
    EXPECT_EQ(c.message->_textMultiplyer->text, "2x Combo");

    // A text is stored only when it differs from the last one stored, so the size counts the
    // changes of the label, not the frames. The peak scale is kept as well, because the overshoot
    // is over again when the loop ends.
    std::vector<std::string> shown;
    float high = 0.0f;
    for (int f = 0; f < 21; ++f) {  // 0.35 s
        c.ui.Frame();
        const std::string& t = c.message->_textPrecent->text;
        if (shown.empty() || shown.back() != t) shown.push_back(t);
        high = std::max(high, c.Scale());
    }
    EXPECT_EQ(shown.back(), "+20%");
    EXPECT_GT(shown.size(), 5u) << "counts up through the values";
    EXPECT_NE(shown.front(), "+20%");
    EXPECT_GT(high, 1.0f) << "OutBack overshoot";
    EXPECT_NEAR(c.Scale(), 1.0f, 1e-4f);

    // This waits 1.03 s and so lands at 1.38 s after the call. The next 0.25 s ends at 1.63 s,
    // when the shrink has to be complete.
    c.ui.Seconds(1.4 - 0.35 - 0.02);
    EXPECT_NEAR(c.Scale(), 1.0f, 1e-4f) << "still fully shown just before 1.4 s";
    c.ui.Seconds(0.25);
    EXPECT_NEAR(c.Scale(), 0.0f, 1e-4f);
}

TEST(UIComboMessageTest, ZeroBonusStillShowsTheCombo) {
    Combo c;
    c.ui.Frame();
    c.message->ShowComboMessage(5, 0);
    // At 0.4 s the pop-up has finished and the shrink at 1.4 s is still far off, so the scale must
    // rest at 1.
    c.ui.Seconds(0.4);
    EXPECT_EQ(c.message->_textMultiplyer->text, "5x Combo");
    EXPECT_EQ(c.message->_textPrecent->text, "+0%");
    EXPECT_NEAR(c.Scale(), 1.0f, 1e-4f);
}

TEST(UIComboMessageTest, EachCallShrinksOnItsOwnClock) {
    Combo c;
    c.ui.Frame();
    c.message->ShowComboMessage(2, 10);
    c.ui.Seconds(1.0);
    // The second call comes at 1.0 s and does not put off the shrink that the first call set for
    // 1.4 s. At 1.7 s the scale is therefore below one half, although the newer text is only 0.7 s
    // old and stays in place.
    c.message->ShowComboMessage(3, 25);
    c.ui.Seconds(0.7);  // the first call's shrink has run, the second pop-up is not due yet
    EXPECT_LT(c.Scale(), 0.5f);
    EXPECT_EQ(c.message->_textMultiplyer->text, "3x Combo");
}

namespace {

// The dialog component sits on the root while the menu panel below it is what gets switched on and
// off, so the component's own object stays active when the menu is hidden.
struct Leave {
    Ui ui;
    UILeaveDialog* dialog = nullptr;
    Leave() {
        engine::World::BuildScope scope(ui.world);
        engine::GameObject* root = ui.Object("Dialog");
        dialog = root->AddComponent<UILeaveDialog>();
        engine::GameObject* panel = ui.Object("Menu", root);
        dialog->_menuPanel = panel;
        dialog->_overlay = ui.Image("Overlay", panel);
        dialog->_leaveButton = ui.Button("Leave", panel);
        dialog->_continueButton = ui.Button("Continue", panel);
        // The menu starts hidden, which is the state the tests expect before the first Show().
        panel->SetActive(false);
    }
    float Overlay() const { return dialog->_overlay->color.a; }
    float LeaveScale() const { return ScaleX(dialog->_leaveButton->gameObject()); }
    float ContinueScale() const { return ScaleX(dialog->_continueButton->gameObject()); }
};

}  // namespace

TEST(UILeaveDialogTest, ShowPlaysOverlayThenLeaveThenContinue) {
    Leave l;
    l.ui.Frame();
    EXPECT_FALSE(l.dialog->IsActive());
    l.dialog->Show();
    EXPECT_TRUE(l.dialog->IsActive());
    EXPECT_FLOAT_EQ(l.Overlay(), 0.0f);
    EXPECT_FLOAT_EQ(l.LeaveScale(), 0.0f);
    EXPECT_FLOAT_EQ(l.ContinueScale(), 0.0f);

    // The overlay is on its way from 0 to 0.8 here, so the check takes a range and not an exact
    // value.
    l.ui.Seconds(0.2);
    EXPECT_GT(l.Overlay(), 0.1f);
    EXPECT_LT(l.Overlay(), 0.8f);
    EXPECT_FLOAT_EQ(l.LeaveScale(), 0.0f);

    l.ui.Seconds(0.3);  // 0.5 s
    EXPECT_NEAR(l.Overlay(), 0.8f, 1e-4f);
    EXPECT_GT(l.LeaveScale(), 0.0f);
    EXPECT_FLOAT_EQ(l.ContinueScale(), 0.0f) << "continue waits until 0.55 s";

    l.ui.Seconds(0.15);  // 0.65 s
    EXPECT_GT(l.ContinueScale(), 0.0f);
    l.ui.Seconds(0.25);  // 0.9 s
    EXPECT_NEAR(l.LeaveScale(), 1.0f, 1e-4f);
    EXPECT_NEAR(l.ContinueScale(), 1.0f, 1e-4f);

    l.dialog->Hide();
    EXPECT_FALSE(l.dialog->IsActive());
}

TEST(UILeaveDialogTest, ShowingAgainRestartsFromNothing) {
    Leave l;
    l.ui.Frame();
    l.dialog->Show();
    l.ui.Seconds(0.6);
    l.dialog->Show();
    EXPECT_FLOAT_EQ(l.Overlay(), 0.0f);
    EXPECT_FLOAT_EQ(l.LeaveScale(), 0.0f);
    // This is 0.9 s after the first Show() but only 0.3 s after the second. A first sequence still
    // running would have the leave button at full size by now.
    l.ui.Seconds(0.3);
    EXPECT_FLOAT_EQ(l.LeaveScale(), 0.0f) << "the first showing no longer drives the buttons";
    l.ui.Seconds(0.7);
    EXPECT_NEAR(l.ContinueScale(), 1.0f, 1e-4f);
}

TEST(UILeaveDialogTest, ButtonsRaiseTheirEventsAndNoSubscriberIsFine) {
    Leave l;
    l.ui.Frame();
    int leaves = 0;
    l.dialog->OnClickLeave.Add([&] { ++leaves; });
    // No handler was added for this button, so the raise covers an event without subscribers. It
    // must not count as a leave either, since the total has to be 1.
    l.dialog->_continueButton->onClick.Raise();
    l.dialog->_leaveButton->onClick.Raise();
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(l.dialog->IsActive()) << "closing is the subscriber's business";
}

namespace {

struct Result {
    Ui ui;
    UIGameOverPanel* panel = nullptr;
    UnitSettings archer;
    Result() {
        archer.Type = ::UnitType::Archer;
        archer.Icon = "icon_archer";
        engine::World::BuildScope scope(ui.world);
        engine::GameObject* root = ui.Object("Result");
        panel = root->AddComponent<UIGameOverPanel>();
        panel->_overlay = ui.Image("Overlay", root);
        panel->_victoryDialog = ui.Object("Victory", root);
        panel->_defeatDialog = ui.Object("Defeat", root);
        engine::GameObject* trophy = ui.Object("Trophy", panel->_victoryDialog);
        panel->_trophyPanel = trophy->AddComponent<UITrophyPanel>();
        panel->_trophyPanel->_ico = ui.Image("Icon", trophy);
        panel->_trophyPanel->_count = ui.Text("Count", trophy);
        panel->_victoryMoney = ui.Text("VictoryMoney", panel->_victoryDialog);
        panel->_defeatMoney = ui.Text("DefeatMoney", panel->_defeatDialog);
        // The overlay and both dialogs start inactive, so any of them found active later was
        // switched on by the Show call under test.
        panel->_overlay->gameObject().SetActive(false);
        panel->_victoryDialog->SetActive(false);
        panel->_defeatDialog->SetActive(false);
    }
};

}  // namespace

TEST(UIGameOverPanelTest, DefeatShowsTheMoneyGrowingAfterOneSecond) {
    Result r;
    r.panel->ShowDefeat(50);
    EXPECT_TRUE(r.panel->_defeatDialog->ActiveSelf());
    EXPECT_FALSE(r.panel->_victoryDialog->ActiveSelf());
    EXPECT_TRUE(r.panel->_overlay->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(r.panel->_overlay->color.a, 0.0f);
    // The text is complete at once; only the label's scale waits for the first second to pass.
    EXPECT_EQ(r.panel->_defeatMoney->text, "+ $50");

    r.ui.Seconds(0.45);
    EXPECT_NEAR(r.panel->_overlay->color.a, 0.8f, 1e-4f);
    // The clock reads 0.95 s after this wait, then 1.15 s and 1.45 s after the next two: just
    // before the growth, during it and past its end.
    r.ui.Seconds(0.5);
    EXPECT_FLOAT_EQ(ScaleX(r.panel->_defeatMoney->gameObject()), 0.0f) << "still hidden before 1 s";
    r.ui.Seconds(0.2);
    EXPECT_GT(ScaleX(r.panel->_defeatMoney->gameObject()), 0.0f);
    r.ui.Seconds(0.3);
    EXPECT_NEAR(ScaleX(r.panel->_defeatMoney->gameObject()), 1.0f, 1e-4f);
}

TEST(UIGameOverPanelTest, VictoryShowsTheTrophyOnlyWhenThereIsOne) {
    struct Case {
        bool hasKind;
        int count;
        bool shown;
    };
    // A trophy needs both a kind and a count above zero: the second case lacks the count, the
    // third the kind. Each case gets a fresh fixture, so a trophy shown by one cannot carry over
    // to the next.
    for (const Case& c : {Case{true, 2, true}, Case{true, 0, false}, Case{false, 3, false}}) {
        Result r;
        r.panel->ShowVictory(c.hasKind ? &r.archer : nullptr, c.count, 1234567);
        EXPECT_TRUE(r.panel->_victoryDialog->ActiveSelf());
        EXPECT_EQ(r.panel->_trophyPanel->gameObject().ActiveSelf(), c.shown) << c.count;
        EXPECT_EQ(r.panel->_victoryMoney->text, "+ $1234567") << "plain digits, no grouping";
        if (c.shown) {
            EXPECT_EQ(r.panel->_trophyPanel->_count->text, "+2");
            EXPECT_EQ(r.panel->_trophyPanel->_ico->sprite, "icon_archer");
        }
    }
}
