/*
 * Runs tweens on canvas components and checks the values they leave behind. The fixture builds one
 * canvas with a 200x20 image on it, a test creates tweens on a component, and the harness then
 * steps the world past their duration. Several end values are compared exactly, because a finished
 * tween has to land on its target and not just near it.
 */
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "engine/CanvasGroup.h"
#include "engine/CanvasTweens.h"
#include "engine/Tweens.h"
#include "engine/testing/Harness.h"

using namespace engine;
using namespace canvas_test;

namespace {

class CanvasTweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.SetScreenSize({1080, 1920});
        canvas = MakeCanvas(h.world());
        image = MakeImage(h.world(), "Bar", canvas->gameObject(), {0, 0}, {200, 20});
    }

    engine::testing::Harness h;
    Canvas* canvas = nullptr;
    Image* image = nullptr;
};

TEST_F(CanvasTweensTest, ValuesReachTheirEnds) {
    auto* group = image->gameObject().AddComponent<CanvasGroup>();
    RectTransform* rect = image->Rect();
    CanvasTweens::Fade(*image, 0.0f, 0.5f)->SetEase(Ease::Linear);
    CanvasTweens::Fade(*group, 0.25f, 0.5f);
    Image* icon = MakeImage(h.world(), "Icon", canvas->gameObject(), {0, 0}, {20, 20});
    CanvasTweens::Color(*icon, {0, 1, 0, 0.5f}, 0.5f);
    CanvasTweens::AnchorPos(*rect, {100, -40}, 0.5f);
    CanvasTweens::SizeDelta(*rect, {300.4f, 10.6f}, 0.5f, true);

    // Half of the 0.5 s has passed, so the linear fade from 1 to 0 should read about 0.5. The next
    // step brings the total to 0.55 s, past the end of the five tweens.
    h.StepSeconds(0.25);
    EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
    h.StepSeconds(0.3);
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_EQ(icon->color, glm::vec4(0, 1, 0, 0.5f));
    EXPECT_NEAR(group->alpha, 0.25f, 1e-6f);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(100, -40));
    EXPECT_EQ(glm::vec2(rect->transform().Position()), glm::vec2(640, 920));  // the Transform follows
    // The last argument of SizeDelta asked for whole units, so 300.4 becomes 300 and 10.6 becomes
    // 11.
    EXPECT_EQ(rect->sizeDelta, glm::vec2(300, 11));

    // Both tweens run at once on the same vector, so each must write its own axis and leave the
    // other's progress alone.
    CanvasTweens::AnchorPosX(*rect, 0, 0.1f);
    CanvasTweens::AnchorPosY(*rect, 5, 0.2f);
    h.StepSeconds(0.25);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 5));
}

TEST_F(CanvasTweensTest, FillOvershootStaysWithinTheBar) {
    image->SetFillAmount(0.2f);
    // OutBack runs past its target before settling, so the raw value exceeds 1 on the way. The
    // highest reading being exactly 1 shows that the fill amount is clamped.
    CanvasTweens::FillAmount(*image, 1.0f, 0.3f)->SetEase(Ease::OutBack);
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        h.Step();
        highest = std::max(highest, image->FillAmount());
    }
    EXPECT_EQ(highest, 1.0f);
}

TEST_F(CanvasTweensTest, ShakeReturnsToWhereItStarted) {
    RectTransform* rect = image->Rect();
    rect->SetAnchoredPosition({10, 20});
    CanvasTweens::ShakeAnchorPos(*rect, 0.25f, 4.5f, 20, 70, true, false);
    bool moved = false;
    // Twenty frames are 0.33 s, which outlasts the 0.25 s shake, so the final position is read
    // after it has ended.
    for (int i = 0; i < 20; ++i) {
        h.Step();
        glm::vec2 p = rect->anchoredPosition;
        moved = moved || p != glm::vec2(10, 20);
        EXPECT_EQ(p, glm::round(p));  // snapping keeps whole units
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(10, 20));
}

TEST_F(CanvasTweensTest, TweensTargetTheirComponentAndDieWithItsObject) {
    TweenPtr fill = CanvasTweens::FillAmount(*image, 0.0f, 1.0f);
    // Killing by the component's pointer finds the tween, which shows that the image itself is the
    // target, and the count of 1 is the number of tweens ended.
    EXPECT_EQ(Tweens::Kill(image), 1);
    EXPECT_FALSE(fill->IsActive());

    TweenPtr fade = CanvasTweens::Fade(*image, 0.0f, 1.0f);
    h.Step(5);
    h.world().Destroy(&image->gameObject());
    h.Step(5);  // the tween must not touch the freed image
    EXPECT_FALSE(fade->IsActive());
}

}  // namespace
