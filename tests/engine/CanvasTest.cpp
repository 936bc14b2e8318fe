/*
 * Builds small canvas hierarchies in a World and compares the rects, scales, alphas and text runs
 * they give with values worked out by hand. A typical test makes a canvas, hangs rects under it,
 * writes anchors, pivot and size straight into their fields and reads the result back, so the
 * answers have to follow the current fields. Canvas coordinates start at the bottom left with y
 * going up, and the scale factor turns them into screen pixels. The screen size lives in the
 * world's input, so a test that needs another one sets it there before reading. Layout is run
 * either by calling Arrange or by stepping World::Frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CanvasTestSupport.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Input.h"
#include "engine/LayoutGroup.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "engine/Transform.h"

using namespace engine;
using namespace canvas_test;

namespace {

// GoogleTest builds a new fixture object for each test, so the world starts fresh. The screen set
// here matches the canvases' 1080 x 1920 reference, which makes canvas units and pixels the same
// until a test changes the screen.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { world.input().SetScreenSize({1080, 1920}); }

    // The tolerance is absolute, a thousandth of a unit. EXPECT rather than ASSERT, so one failure
    // still reports the other edges.
    static void ExpectRect(const RectTransform::Rect& r, glm::vec2 min, glm::vec2 max) {
        EXPECT_NEAR(r.min.x, min.x, 1e-3f);
        EXPECT_NEAR(r.min.y, min.y, 1e-3f);
        EXPECT_NEAR(r.max.x, max.x, 1e-3f);
        EXPECT_NEAR(r.max.y, max.y, 1e-3f);
    }

    World world;
};

// The inputs are in the order RectTransform combines them; min and max are the expected corners on
// the 1080 x 1920 canvas.
struct RectCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    glm::vec2 min, max;
};

// Size is the anchor span times the parent size, plus sizeDelta. The pivot lands at the same
// fraction between the anchors, plus position. For the right column: 0 + 100 wide, 1920 - 10 =
// 1910 high, pivot at (1080 - 5, 1920 - 5) = (1075, 1915), so min is (975, 5).
TEST_F(CanvasTest, RectsFollowAnchorsPivotAndSize) {
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100}, {540, 960}, {740, 1060}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -200},
         {50, 100},
         {1030, 1820}},
        {"stretched and shifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, -20}, {0, 0}, {10, -20}, {1090, 1900}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20}, {40, 60}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1770}, {1080, 1920}},
        {"right column, pivot top right",
         {1, 0},
         {1, 1},
         {1, 1},
         {-5, -5},
         {100, -10},
         {975, 5},
         {1075, 1915}},
    };
    Canvas* canvas = MakeCanvas(world);
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rects pile up as siblings under one canvas. With no layout group there, they don't
        // affect each other.
        RectTransform* r = MakeRect(world, c.what, canvas->gameObject(), c.position, c.sizeDelta);
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        ExpectRect(r->CanvasRect(), c.min, c.max);
        ExpectRect(r->ScreenRect(), c.min, c.max);  // scale factor 1 on this screen
    }
}

// The panel is 1080 - 80 by 1920 - 120, with its corner at (40, 60). The bar takes its width from
// the panel, 1000 - 20 = 980, and its pivot sits at (40 + 500, 60 + 10), so it starts at x 540 -
// 490 = 50.
TEST_F(CanvasTest, NestedStretchedRectsUseTheirParentsSize) {
    Canvas* canvas = MakeCanvas(world);
    RectTransform* panel = MakeRect(world, "Panel", canvas->gameObject(), {0, 0}, {-80, -120});
    panel->anchorMin = {0, 0};
    panel->anchorMax = {1, 1};
    RectTransform* bar = MakeRect(world, "Bar", panel->gameObject(), {0, 10}, {-20, 50});
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    EXPECT_EQ(panel->Size(), glm::vec2(1000, 1800));
    EXPECT_EQ(bar->Size(), glm::vec2(980, 50));
    ExpectRect(bar->CanvasRect(), {50, 70}, {1030, 120});

    // With the pivot in its corner the stretched panel keeps its size and starts
    // at the anchors' corner; the child stays on the panel's bottom edge.
    panel->pivot = {0, 0};
    // The corner moves from (40, 60) to (0, 0), and the bar moves by the same (-40, -60) without
    // being touched itself.
    ExpectRect(panel->CanvasRect(), {0, 0}, {1000, 1800});
    ExpectRect(bar->CanvasRect(), {10, 10}, {990, 60});
}

// The blend is geometric, not a plain average: on 1080 x 1080 the width ratio is 1 and the height
// ratio 0.5625, and halfway gives sqrt(1 x 0.5625) = 0.75, where averaging would give 0.78125.
TEST_F(CanvasTest, ScaleFactorBlendsWidthAndHeight) {
    Canvas* canvas = MakeCanvas(world);
    struct {
        glm::vec2 screen;
        float match, scale;
    } cases[] = {
        {{540, 960}, 0.5f, 0.5f},    {{1080, 1080}, 0, 1}, {{1080, 1080}, 1, 0.5625f},
        {{1080, 1080}, 0.5f, 0.75f}, {{0, 0}, 0.5f, 1},  // a window not yet sized: no division by zero
    };
    for (auto& c : cases) {
        world.input().SetScreenSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

// Expand keeps the whole reference rect on screen: the tighter side sets the scale.
TEST_F(CanvasTest, ExpandFitsTheReferenceInsideEveryScreenShape) {
    Canvas* canvas = MakeCanvas(world);
    canvas->scaleMode = Canvas::ScaleMode::Expand;
    struct {
        glm::vec2 screen;
        float scale;
    } cases[] = {
        {{540, 960}, 0.5f},
        {{390, 844}, 390.0f / 1080},  // a tall phone: the width decides
        {{820, 1180}, 1180.0f / 1920},
        {{844, 390}, 390.0f / 1920},  // a tablet, landscape: the height
    };
    for (auto& c : cases) {
        world.input().SetScreenSize(c.screen);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        // The canvas's own size is read after the sync so that it belongs to this case's screen.
        // At 390 x 844 it is 1080 wide and about 2337 high: one side matches the reference and the
        // other may exceed it, hence lower bounds only, with a little slack for rounding.
        canvas->SyncLayout();
        const glm::vec2 size = canvas->gameObject().GetComponent<RectTransform>()->Size();
        EXPECT_GE(size.x, 1080 - 1e-2f);
        EXPECT_GE(size.y, 1920 - 1e-2f);
    }
}

// At half scale the box's pivot is at canvas (640, 960), which is pixel (320, 480), and its 200 x
// 100 units cover 100 x 50 pixels.
TEST_F(CanvasTest, ScreenRectScalesWithTheScreenAndTheTransform) {
    world.input().SetScreenSize({540, 960});
    Canvas* canvas = MakeCanvas(world);
    RectTransform* r = MakeRect(world, "Box", canvas->gameObject(), {100, 0}, {200, 100});
    ExpectRect(r->CanvasRect(), {540, 910}, {740, 1010});
    ExpectRect(r->ScreenRect(), {270, 455}, {370, 505});
    // Element world positions are screen pixels on a screen-space canvas.
    EXPECT_NEAR(r->transform().Position().x, 320, 1e-3f);
    EXPECT_NEAR(r->transform().Position().y, 480, 1e-3f);

    r->transform().SetLocalScale({2, 2, 1});  // a punch or pop-in grows it about its pivot
    ExpectRect(r->ScreenRect(), {220, 430}, {420, 530});
    // This point is inside only because of the doubled scale; the unscaled rect ended at (370,
    // 505).
    EXPECT_TRUE(r->ContainsScreenPoint({410, 520}));
    // At zero scale the rect shrinks to its pivot, and even that exact point must not count as a
    // hit.
    r->transform().SetLocalScale({0, 0, 0});
    EXPECT_FALSE(r->ContainsScreenPoint({320, 480}));
}

TEST_F(CanvasTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas(world);
    RectTransform* r = MakeRect(world, "Box", canvas->gameObject(), {0, 0}, {100, 100});
    r->anchorMin = r->anchorMax = {0, 0};
    // With both anchors in the bottom-left corner and a scale factor of 1, the world position and
    // the anchored position are the same numbers, so the write must come back unchanged in
    // anchoredPosition.
    r->transform().SetPosition({300, 400, 0});
    ExpectRect(r->CanvasRect(), {250, 350}, {350, 450});
    EXPECT_EQ(r->anchoredPosition, glm::vec2(300, 400));

    // The other direction: the transform has to show the new anchored position at once, with no
    // frame in between.
    r->SetAnchoredPosition({10, 10});
    EXPECT_EQ(glm::vec2(r->transform().Position()), glm::vec2(10, 10));
}

TEST_F(CanvasTest, InstantiatedAtAPositionTheTransformWins) {
    Canvas* canvas = MakeCanvas(world);
    RectTransform* r;
    {
        // Both positions are written while the scope is open and checked after it has closed, so
        // closing it must not bring the anchored (999, 999) back over the transform's position.
        World::BuildScope scope(world);
        r = MakeRect(world, "FlyOut", canvas->gameObject(), {999, 999}, {10, 10});
        r->transform().SetPosition({200, 300, 0});
    }
    EXPECT_EQ(glm::vec2(r->transform().Position()), glm::vec2(200, 300));
    EXPECT_EQ(r->CanvasRect().Center(), glm::vec2(200, 300));
}

// 0.8 x 0.5 x 0.5 = 0.2 with both groups, and 0.8 x 0.5 = 0.4 once the inner one is disabled. Only
// alpha is scaled; red, green and blue stay exact.
TEST_F(CanvasTest, GroupAlphasMultiplyDownTheHierarchy) {
    Canvas* canvas = MakeCanvas(world);
    RectTransform* outer = MakeRect(world, "Outer", canvas->gameObject(), {0, 0}, {100, 100});
    RectTransform* inner = MakeRect(world, "Inner", outer->gameObject(), {0, 0}, {100, 100});
    Image* image = MakeImage(world, "Image", inner->gameObject(), {0, 0}, {10, 10});
    image->color = {1, 0, 0, 0.8f};
    outer->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    EXPECT_NEAR(image->EffectiveAlpha(), 0.2f, 1e-6f);
    EXPECT_NEAR(image->EffectiveColor().a, 0.2f, 1e-6f);
    EXPECT_EQ(glm::vec3(image->EffectiveColor()), glm::vec3(1, 0, 0));

    innerGroup->SetEnabled(false);  // a disabled group has no say
    EXPECT_NEAR(image->EffectiveAlpha(), 0.4f, 1e-6f);
}

TEST_F(CanvasTest, FillAmountStaysWithinZeroAndOne) {
    Image image;
    // NAN needs its own handling: comparisons with it are false, so an ordinary clamp would let it
    // through, and it would then never equal the expected 0.
    for (auto [in, out] : {std::pair{0.5f, 0.5f}, {-0.35f, 0.0f}, {1.25f, 1.0f}, {NAN, 0.0f}}) {
        image.SetFillAmount(in);
        EXPECT_EQ(image.FillAmount(), out) << in;
    }
}

// A run is a piece of text and its fixed character width, 0 when outside a tag. Empty pairs give
// no run, and text on both sides of a dropped close tag joins into one run. Signs, leading spaces,
// hex and inf are refused although strtof would take them, and 1e99 because it doesn't fit a
// float.
TEST(RichTextTest, ParsesMonospacedRuns) {
    using Run = RichText::Run;
    struct {
        const char* text;
        std::vector<Run> runs;
    } cases[] = {
        {"<mspace=0.6em>12</mspace>,<mspace=0.6em>3</mspace>K",
         {{"12", 0.6f}, {",", 0}, {"3", 0.6f}, {"K", 0}}},
        {"<mspace=0.6em>5</mspace> <mspace=0.6em>000</mspace>", {{"5", 0.6f}, {" ", 0}, {"000", 0.6f}}},
        {"<mspace=0.6em></mspace>", {}},
        {"plain", {{"plain", 0}}},
        {"<mspace=1>ab", {{"ab", 1}}},                // unclosed: to the end
        {"a</mspace>b", {{"ab", 0}}},                 // stray close dropped
        {"<b>x</b>", {{"<b>x</b>", 0}}},              // unknown tags stay literal
        {"<mspace=wide>x", {{"<mspace=wide>x", 0}}},  // so does a value we can't read
        // Only plain decimal numbers are widths.
        {"<mspace=.5em>x", {{"x", 0.5f}}},
        {"<mspace=1e0>x", {{"x", 1}}},
        {"<mspace=+1>x", {{"<mspace=+1>x", 0}}},
        {"<mspace= 1>x", {{"<mspace= 1>x", 0}}},
        {"<mspace=0x1p1>x", {{"<mspace=0x1p1>x", 0}}},
        {"<mspace=inf>x", {{"<mspace=inf>x", 0}}},
        {"<mspace=-1>x", {{"<mspace=-1>x", 0}}},
        {"<mspace=1e99>x", {{"<mspace=1e99>x", 0}}},
        {"1 < 2", {{"1 < 2", 0}}},
    };
    for (auto& c : cases) EXPECT_EQ(RichText::Parse(c.text), c.runs) << c.text;
    EXPECT_EQ(RichText::PlainText("<mspace=0.6em>12</mspace>,<mspace=0.6em>3</mspace>K"), "12,3K");

    Text text;
    text.text = "<mspace=0.6em>950</mspace>";
    EXPECT_EQ(text.PlainText(), "950");
    // With rich text off the tags are ordinary characters, so the plain text is the source
    // unchanged.
    text.richText = false;
    EXPECT_EQ(text.PlainText(), "<mspace=0.6em>950</mspace>");
}

}  // namespace

namespace {

TEST_F(CanvasTest, LayoutGroupLinesUpActiveChildrenAndClosesGaps) {
    Canvas* canvas = MakeCanvas(world);
    RectTransform* row = MakeRect(world, "Row", canvas->gameObject(), {0, 0}, {400, 100});
    auto* layout = row->gameObject().AddComponent<LayoutGroup>();
    layout->spacing = 10;
    RectTransform* a = MakeRect(world, "A", row->gameObject(), {0, 0}, {100, 50});
    RectTransform* b = MakeRect(world, "B", row->gameObject(), {0, 0}, {60, 80});
    RectTransform* c = MakeRect(world, "C", row->gameObject(), {0, 0}, {100, 50});
    // A different pivot must not shift the child: the layout places edges, so C ends up at the
    // same height as A, whose size it shares.
    c->pivot = {0, 1};
    layout->Arrange();
    // 100 + 10 + 60 + 10 + 100 = 280 wide, centred in 400 starting at canvas x 340.
    ExpectRect(a->CanvasRect(), {400, 935}, {500, 985});
    ExpectRect(b->CanvasRect(), {510, 920}, {570, 1000});
    ExpectRect(c->CanvasRect(), {580, 935}, {680, 985});

    // A hidden child gives up both its width and its spacing, while an active child of zero width
    // still keeps the spacing after it.
    b->gameObject().SetActive(false);
    a->sizeDelta = {0, 50};  // shrunk away
    layout->alignment = LayoutGroup::Alignment::Start;
    layout->padding = {5, 0, 0, 0};
    layout->Arrange();
    ExpectRect(c->CanvasRect(), {355, 935}, {455, 985});  // 340 + padding 5 + A (0) + spacing 10

    // The padding leaves x 345 to 740, whose centre is 542.5, so a 100 wide child starts at 492.5.
    // A hangs from the top edge at 1010 and C follows 10 below it, running past the row's bottom
    // edge at 910 because the layout doesn't shrink children to fit.
    layout->axis = LayoutGroup::Axis::Vertical;
    a->sizeDelta = {100, 50};
    layout->Arrange();                                           // top down from the row's top edge
    ExpectRect(a->CanvasRect(), {492.5f, 960}, {592.5f, 1010});  // centred inside the padding
    ExpectRect(c->CanvasRect(), {492.5f, 900}, {592.5f, 950});
}

}  // namespace

namespace {

// The frame lays a row out again only when something it reads moved: each kind
// of change is seen at the next frame, and frames without one leave it be.
TEST_F(CanvasTest, LayoutGroupFollowsEveryChangeAndRestsWithoutOne) {
    struct Change {
        const char* what;
        std::function<void(LayoutGroup&, RectTransform& row, RectTransform& a, RectTransform& b)> apply;
        float bCentre;  // B's centre on the row after the change (spacing 10)
    };
    // Before a change the children take 100 + 10 + 100 = 210, so they start at -105 from the row's
    // centre and B is centred at 55. When A grows to 200 the total is 310, the start -155, and B's
    // centre -155 + 200 + 10 + 50 = 105.
    const std::vector<Change> changes = {
        {"a child grows",
         [](LayoutGroup&, RectTransform&, RectTransform& a, RectTransform&) {
             a.sizeDelta = {200, 50};
         },
         105},
        {"a child hides",
         [](LayoutGroup&, RectTransform&, RectTransform& a, RectTransform&) {
             a.gameObject().SetActive(false);
         },
         0},
        {"a child comes",
         [](LayoutGroup&, RectTransform& row, RectTransform&, RectTransform&) {
             // The callback gets no world, so this relies on the current one being the case's own
             // rather than the fixture's.
             auto* c = World::Current().CreateObject("C", &row.gameObject());
             c->AddComponent<RectTransform>()->sizeDelta = {100, 50};
         },
         0},
        {"a child is moved by hand",
         [](LayoutGroup&, RectTransform&, RectTransform&, RectTransform& b) {
             // Nothing the layout is computed from changes here, yet the row must notice and put B
             // back where it was.
             b.transform().SetLocalPosition({-300, 0, 0});
         },
         55},
        {"a child's pivot",
         [](LayoutGroup&, RectTransform&, RectTransform&, RectTransform& b) {
             // B's left edge stays at 5, but the local position follows the pivot, which is now on
             // that edge.
             b.pivot = {0, 0.5f};
         },
         5},
        {"a stretched child's row narrows",
         [](LayoutGroup&, RectTransform& row, RectTransform& a, RectTransform&) {
             a.anchorMin = {0, 0};
             a.anchorMax = {0.25f, 0};  // a quarter of the row: 100, then 50
             a.sizeDelta = {0, 50};
             // The new anchors alone would leave A 100 wide. Halving the row makes it 50, so the
             // total is 160, the start -80 and B's centre -80 + 50 + 10 + 50 = 30.
             row.sizeDelta = {200, 100};
         },
         30},
        {"the spacing",
         [](LayoutGroup& layout, RectTransform&, RectTransform&, RectTransform&) { layout.spacing = 30; },
         65},
        {"the alignment",
         [](LayoutGroup& layout, RectTransform&, RectTransform&, RectTransform&) {
             layout.alignment = LayoutGroup::Alignment::Start;
         },
         -40},
    };
    for (const Change& change : changes) {
        // A world for each case, so one change can't leak into the next.
        World local;
        local.input().SetScreenSize({1080, 1920});
        Canvas* canvas = MakeCanvas(local);
        RectTransform* row = MakeRect(local, "Row", canvas->gameObject(), {0, 0}, {400, 100});
        auto* layout = row->gameObject().AddComponent<LayoutGroup>();
        layout->spacing = 10;
        RectTransform* a = MakeRect(local, "A", row->gameObject(), {0, 0}, {100, 50});
        RectTransform* b = MakeRect(local, "B", row->gameObject(), {0, 0}, {100, 50});
        local.Frame(0.02f);
        local.Frame(0.02f);
        // ASSERT, because the later checks mean nothing if the row hasn't settled at its starting
        // layout. The count is taken only after that, so the first arranging isn't held against
        // the idle frames.
        ASSERT_FLOAT_EQ(b->transform().LocalPosition().x, 55.0f) << change.what;
        const int arranged = layout->ArrangeCount();
        local.Frame(0.02f);
        local.Frame(0.02f);
        EXPECT_EQ(layout->ArrangeCount(), arranged) << change.what << ": laid out with nothing changed";
        change.apply(*layout, *row, *a, *b);
        // A single frame must be enough to pick the change up.
        local.Frame(0.02f);
        EXPECT_FLOAT_EQ(b->transform().LocalPosition().x, change.bCentre) << change.what;
    }
}

TEST_F(CanvasTest, WorldSpaceCanvasRidesItsObjectAndProjectsThroughTheCamera) {
    world.input().SetScreenSize({1000, 1000});
    GameObject* unit = world.CreateObject("Unit");
    unit->transform().SetPosition({2, 0, 0});
    Canvas* bar = MakeCanvas(world, 0, "BarCanvas");
    bar->renderMode = Canvas::RenderMode::WorldSpace;
    // Passing false keeps the local values instead of the world pose; position and scale are then
    // set relative to the unit, which puts the bar's centre at (2, 0, 0) + (0, 1, 0).
    bar->transform().SetParent(&unit->transform(), false);
    bar->transform().SetLocalPosition({0, 1, 0});
    bar->transform().SetLocalScale(glm::vec3(0.01f));
    bar->gameObject().GetComponent<RectTransform>()->sizeDelta = {200, 40};
    RectTransform* fill = MakeRect(world, "Fill", bar->gameObject(), {0, 0}, {0, 0});
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};

    // In world space the screen size has no part in the scale, and the 0.01 on the transform
    // doesn't show in canvas units: the rect stays 200 x 40.
    EXPECT_EQ(bar->ScaleFactor(), 1.0f);
    ExpectRect(fill->CanvasRect(), {0, 0}, {200, 40});
    EXPECT_NEAR(glm::distance(fill->transform().Position(), glm::vec3(2, 1, 0)), 0.0f, 1e-5f);

    // The camera stands level with the bar and 10 in front of it, looking along +z. A field of
    // view of 90 degrees shows 20 units over 1000 pixels, so 50 pixels a unit.
    GameObject* eye = world.CreateObject("Camera");
    eye->transform().SetPosition({2, 1, -10});
    eye->AddComponent<Camera>()->fieldOfView = 90;
    // 2 x 0.4 world units at distance 10 with a half-height of 10: 100 x 20 pixels, centred.
    ExpectRect(fill->ScreenRect(), {450, 490}, {550, 510});
}

}  // namespace
