/*
 * Feeds pointer presses into a small 3D scene with a canvas on top and records which objects
 * ObjectClicker reports. Picking builds the camera, a cell on the clickable layer, a box outside
 * it and a button that starts inactive, and collects the objects raised by the static OnClick
 * event. Screen points are computed through the camera, so the tests do not depend on pixel
 * numbers for the objects they hit. Press and Release each run one frame, in which the clicker
 * sees the input.
 */
#include <gtest/gtest.h>

#include "battle/ObjectClicker.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "support/UiFixture.h"

using ui_fixture::Ui;

namespace {

constexpr int CELL_LAYER = 8;

struct Picking {
    Ui ui;
    engine::Camera* camera = nullptr;
    engine::GameObject* cell = nullptr;
    engine::GameObject* other = nullptr;
    engine::Image* button = nullptr;
    std::vector<engine::GameObject*> clicks;

    Picking() {
        ui.world.input().SetScreenSize({1080.0f, 1920.0f});
        engine::World::BuildScope scope(ui.world);
        engine::GameObject* cam = ui.world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        // Ten up and ten back with a tilt of 45 degrees: the view passes straight through the
        // world origin.
        cam->transform().SetPosition({0.0f, 10.0f, -10.0f});
        cam->transform().SetEulerAngles({45.0f, 0.0f, 0.0f});

        cell = ui.world.CreateObject("Cell");
        cell->SetLayer(CELL_LAYER);
        cell->AddComponent<engine::BoxCollider>();
        other = ui.world.CreateObject("Scenery");
        other->transform().SetPosition({2.0f, 0.0f, 0.0f});
        other->AddComponent<engine::BoxCollider>();

        button = ui.Image("Button", nullptr, {0.0f, 0.0f}, {200.0f, 200.0f});
        button->gameObject().SetActive(false);

        // A mask and not a layer number: 1 << 8 sets only bit 8, so the scenery is left out.
        ui.world.CreateObject("Clicker")->AddComponent<ObjectClicker>()->_clickableLayers = 1 << CELL_LAYER;
        ObjectClicker::OnClick.Add([this](engine::GameObject* go) { clicks.push_back(go); }, this);
    }
    // The handler captures this and sits in a static event, so it must be removed before the
    // object goes; the owner passed to Add is the key.
    ~Picking() { ObjectClicker::OnClick.Remove(static_cast<const void*>(this)); }

    glm::vec2 ScreenOf(engine::GameObject& go) const {
        return glm::vec2(camera->WorldToScreenPoint(go.transform().Position()));
    }
    void Press(glm::vec2 at) {
        ui.world.input().PressPointer(at);
        ui.Frame();
    }
    void Release(glm::vec2 at) {
        ui.world.input().ReleasePointer(at);
        ui.Frame();
    }
};

}  // namespace

TEST(ObjectClickerTest, PressOnAPickableObjectRaisesItOncePerPress) {
    Picking p;
    p.ui.Frame();
    const glm::vec2 at = p.ScreenOf(*p.cell);
    p.Press(at);
    p.ui.Frames(5);
    p.Release(at);
    ASSERT_EQ(p.clicks.size(), 1u) << "held over several frames: one click, in the frame of the press";
    EXPECT_EQ(p.clicks[0], p.cell);
    p.Press(at);
    EXPECT_EQ(p.clicks.size(), 2u);
}

TEST(ObjectClickerTest, GroundAndObjectsOutsideTheLayersRaiseNothing) {
    Picking p;
    p.ui.Frame();
    p.Press(p.ScreenOf(*p.other));
    p.Release(p.ScreenOf(*p.other));
    // Near a corner of the 1080 x 1920 screen, away from both boxes: the press hits no object at
    // all.
    p.Press({20.0f, 1900.0f});
    EXPECT_TRUE(p.clicks.empty());
}

TEST(ObjectClickerTest, TapOnTheInterfaceStaysThereEvenWithACellBehind) {
    Picking p;
    const glm::vec2 at = p.ScreenOf(*p.cell);
    auto* rect = p.button->gameObject().GetComponent<engine::RectTransform>();
    p.button->gameObject().SetActive(true);
    p.ui.Frame();
    // Put the button right over the cell's screen point.
    const glm::vec2 centre = rect->ScreenRect().Center();
    // The offset is in pixels and anchoredPosition in canvas units, so it is divided by the scale:
    // at a factor of 2, 100 pixels are 50 units.
    rect->SetAnchoredPosition(rect->anchoredPosition + (at - centre) / rect->OwningCanvas()->ScaleFactor());
    p.ui.Frame();
    // If the button missed the point, the test would say nothing about the interface taking the
    // tap.
    ASSERT_TRUE(rect->ContainsScreenPoint(at));
    p.Press(at);
    EXPECT_TRUE(p.clicks.empty());
}
