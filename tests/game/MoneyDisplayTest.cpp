/*
 * Raises the static MoneyController events by hand and checks what two displays make of them: the
 * number in the text and whether the panel is active. A change puts the old amount in the text at
 * once, and the following frames carry it to the new amount over one second. UIMoney also shows
 * its panel on a change and hides it half a second after the count, while UISquadMoney leaves
 * visibility to its caller. The subscriptions to the shared events last as long as the display's
 * own world.
 */
#include <gtest/gtest.h>

#include "squad/MoneyController.h"
#include "squad/UIMoney.h"
#include "squad/UISquadMoney.h"
#include "support/UiFixture.h"

using ui_fixture::Ui;

namespace {

template <class T>
struct Display {
    Ui ui;
    T* display = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Text* text = nullptr;
    Display() {
        engine::World::BuildScope scope(ui.world);
        engine::GameObject* root = ui.Object("Money");
        display = root->AddComponent<T>();
        panel = ui.Object("Panel", root);
        text = ui.Text("Amount", panel);
        display->_moneyPanel = panel;
        display->_amountText = text;
    }
    // std::stoi throws when the text does not start with a number, so call this only after an
    // event has filled the text.
    int Shown() const { return std::stoi(text->text); }
};

}  // namespace

TEST(UIMoneyTest, CountsUpOverASecondThenHidesHalfASecondLater) {
    Display<UIMoney> d;
    d.ui.Frame();
    EXPECT_FALSE(d.panel->ActiveSelf()) << "hidden before the first change";
    MoneyController::OnAmountChanged.Raise(1000, 1100);
    EXPECT_TRUE(d.panel->ActiveSelf());
    EXPECT_EQ(d.Shown(), 1000);

    // A frame is 1/60 s, so 100 coins move by 1.67 each: frame 1 shows 1001 and frame 59 shows
    // 1098, still short of the end.
    std::vector<int> values;
    for (int f = 0; f < 59; ++f) {
        d.ui.Frame();
        values.push_back(d.Shown());
    }
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_GT(values.front(), 1000);
    EXPECT_LT(values.back(), 1100);
    d.ui.Frames(2);
    EXPECT_EQ(d.Shown(), 1100);
    EXPECT_TRUE(d.panel->ActiveSelf());
    // 61 frames have passed; 0.45 s more is 1.47 s, just before the hide at 1.5 s.
    d.ui.Seconds(0.45);
    EXPECT_TRUE(d.panel->ActiveSelf());
    d.ui.Seconds(0.1);
    EXPECT_FALSE(d.panel->ActiveSelf());
}

TEST(UIMoneyTest, FallingBalanceTruncatesTowardZero) {
    Display<UIMoney> d;
    d.ui.Frame();
    MoneyController::OnAmountChanged.Raise(500, 300);
    int firstBelow = 500;
    for (int f = 0; f < 70 && firstBelow == 500; ++f) {
        d.ui.Frame();
        firstBelow = d.Shown();
    }
    EXPECT_EQ(firstBelow, 496) << "200 * 1/60 = 3.33 off: 496.67 truncates to 496";
    d.ui.Seconds(1.0);
    EXPECT_EQ(d.Shown(), 300);
}

TEST(UIMoneyTest, SecondChangeRestartsFromItsOldValueForAFullSecond) {
    Display<UIMoney> d;
    d.ui.Frame();
    MoneyController::OnAmountChanged.Raise(0, 100);
    d.ui.Seconds(0.3);
    // The text stands near 30 here, so a restart from the shown number would give 30 and not 100.
    MoneyController::OnAmountChanged.Raise(100, 200);
    EXPECT_EQ(d.Shown(), 100) << "jumps to the last true balance";
    d.ui.Seconds(0.9);
    EXPECT_LT(d.Shown(), 200);
    EXPECT_GT(d.Shown(), 150);
    d.ui.Seconds(0.15);
    EXPECT_EQ(d.Shown(), 200);
    // 1.45 s after the second change. The first change's hide was due 1.2 s after it, so the panel
    // would be gone had that hide not been dropped.
    d.ui.Seconds(0.4);
    EXPECT_TRUE(d.panel->ActiveSelf()) << "the first change's hide never comes";
    d.ui.Seconds(0.15);
    EXPECT_FALSE(d.panel->ActiveSelf());
}

TEST(UIMoneyTest, InitialAmountDoesNotShowThePanelAndAZeroChangeDoes) {
    Display<UIMoney> d;
    d.ui.Frame();
    MoneyController::OnInitialized.Raise(750);
    EXPECT_EQ(d.Shown(), 750);
    EXPECT_FALSE(d.panel->ActiveSelf());

    // Nothing has to be counted, yet the panel keeps the full 1 s plus 0.5 s.
    MoneyController::OnAmountChanged.Raise(750, 750);
    EXPECT_TRUE(d.panel->ActiveSelf());
    d.ui.Seconds(1.45);
    EXPECT_TRUE(d.panel->ActiveSelf());
    d.ui.Seconds(0.1);
    EXPECT_FALSE(d.panel->ActiveSelf());
    EXPECT_EQ(d.Shown(), 750);
}

TEST(UISquadMoneyTest, CountsWhetherShownOrNotAndVisibilityIsSetFromOutside) {
    Display<UISquadMoney> d;
    d.ui.Frame();
    EXPECT_TRUE(d.display->IsVisible());
    d.display->SetVisible(false);
    EXPECT_FALSE(d.display->IsVisible());
    MoneyController::OnAmountChanged.Raise(1000, 1100);
    EXPECT_FALSE(d.display->IsVisible()) << "a change does not show it";
    d.ui.Seconds(0.5);
    EXPECT_GT(d.Shown(), 1000);
    d.display->SetVisible(true);
    d.ui.Seconds(0.55);
    EXPECT_EQ(d.Shown(), 1100);
    // More than 2 s after the change, well past the moment UIMoney would hide.
    d.ui.Seconds(1.0);
    EXPECT_TRUE(d.display->IsVisible()) << "once shown it stays";
}

TEST(MoneyDisplayTest, SubscriptionsEndWithTheDisplays) {
    // The event is static and may already have handlers, so only the difference counts. No frame
    // is run: the displays subscribe while they are built.
    const size_t before = MoneyController::OnAmountChanged.Count();
    {
        Display<UIMoney> a;
        Display<UISquadMoney> b;
        EXPECT_EQ(MoneyController::OnAmountChanged.Count(), before + 2);
    }
    EXPECT_EQ(MoneyController::OnAmountChanged.Count(), before);
}
